#pragma once

#include "engine/core/Geometry.h"

namespace tavvy {

/// The size that every layout is drawn for.
inline constexpr engine::Size kDesignSize{1363, 768};

/// A shape of window, as so many widths to so many heights.
struct Shape {
    int widths;
    int heights;

    constexpr float ratio() const { return static_cast<float>(widths) / heights; }
};

/// The narrowest and the widest shape that the game's pictures fill; a window beyond them is letterboxed.
inline constexpr Shape kNarrowestShape{4, 3};
inline constexpr Shape kWidestShape{21, 9};

}  // namespace tavvy
