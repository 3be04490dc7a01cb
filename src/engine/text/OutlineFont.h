#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextLayout.h"

namespace engine {

/// How much of each pixel of a rectangle is inked, row by row from the top.
struct Coverage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

/// A TrueType or OpenType face at one size, backed by the fallback face for the characters it lacks.
/// Fonts stay loaded for the life of the process.
class OutlineFont : public FontMetrics {
public:
    /// A missing or damaged file gives null and a log line.
    static const OutlineFont* load(const std::string& file, float size);
    /// The game's own lettering, or else the fallback face; null only if neither can be read.
    static const OutlineFont* system(float size);

    struct Face;
    OutlineFont(std::unique_ptr<Face> face, float size);
    ~OutlineFont() override;

    float lineHeight() const override;
    float advance(char32_t character, char32_t next) const override;
    /// Placed relative to the pen.
    Coverage rasterize(char32_t character) const;

private:
    const Face& faceFor(char32_t character) const;

    std::unique_ptr<Face> face_;
    float size_;
};

}  // namespace engine
