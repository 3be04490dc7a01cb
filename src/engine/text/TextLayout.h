#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextStyle.h"

namespace engine {

/// What laying out needs to know of a font, in points.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    virtual float lineHeight() const = 0;
    /// How far the pen moves over `character` when `next` follows; `next` is 0 at the end.
    virtual float advance(char32_t character, char32_t next) const = 0;
};

struct TextLayout {
    struct Glyph {
        char32_t character = 0;
        /// The top left of the character's cell, from the top left of the box, y down.
        Vec2 pen;
    };

    Size size;
    /// One for every code point, blanks and line feeds included.
    std::vector<Glyph> glyphs;
};

/// Bytes that aren't UTF-8 become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

/// Breaks lines at line feeds, and where the width runs out: after blanks, between ideographs, or else inside the word.
/// Blanks at the end of a line count towards its width, unless it was wrapped there.
TextLayout layOutText(std::string_view text, const FontMetrics& font, const TextBox& box);

}  // namespace engine
