#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"

namespace engine {

/// A ".fnt" file in text form, with one page.
class BitmapFont : public FontMetrics {
public:
    struct Glyph {
        Rect rect;
        /// From the pen to the picture's top left, y down.
        Vec2 offset;
        float advance = 0;
    };

    /// Shared while anyone holds it. A missing or damaged file or page gives null and a log line.
    static std::shared_ptr<const BitmapFont> load(const std::string& file);

    Texture* getPage() const { return page_; }
    /// Null for a character that the font lacks.
    const Glyph* find(char32_t character) const;

    float lineHeight() const override { return lineHeight_; }
    float advance(char32_t character, char32_t next) const override;

private:
    bool read(const std::string& file);

    RefPtr<Texture> page_;
    float lineHeight_ = 0;
    std::map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kerning_;
};

}  // namespace engine
