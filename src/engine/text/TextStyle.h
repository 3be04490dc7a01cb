#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TTFConfig {
    std::string fontFilePath;
    /// The em, in points.
    float fontSize = 12;
};

/// Where text wraps and how it aligns.
struct TextBox {
    Size dimensions;
    float maxLineWidth = 0;
    TextHAlignment horizontal = TextHAlignment::Left;
    TextVAlignment vertical = TextVAlignment::Top;
};

/// How the letters of an outline font are coloured.
struct TextPaint {
    Color4B color{255, 255, 255, 255};
    Color4B outlineColor{0, 0, 0, 0};
    int outlineSize = 0;
    /// Transparent means no shadow.
    Color4B shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset;
};

}  // namespace engine
