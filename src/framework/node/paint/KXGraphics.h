#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "framework/Prelude.h"

namespace tavvy {

/// Operations on an image's pixels; y counts the rows as they lie in memory.
class KXGraphics {
public:
    KXGraphics() = delete;

    /// Transparent black outside the image.
    static Color4B getImagePointColor(const Image* image, int x, int y);
    static void getImagePointColor(const Image* image, int x, int y, Color4B& color);
    static void setImagePointColor(Image* image, int x, int y, Color4B color);

    /// Multiplies colour by alpha.
    static void blendAlpha(Image* image);
    /// Divides colour by alpha, stopping at 255.
    static void unblendAlpha(Image* image);

    /// Floods from `seed` up to the pixels whose channels differ from a boundary colour by `tolerance` at most in sum.
    /// The flood doesn't spread into the image's outermost rows and columns.
    static void fillColor(Image* image, Vec2 seed, Color4B fill, const std::vector<Color4B>& boundaries, int tolerance);
    static void fillColor(Image* image, Vec2 seed, Color4B fill, Color4B boundary, int tolerance);
    /// Adds a seed for each run of pixels still to be filled in row `y`, from `left` to `right` inclusive.
    static void searchNewSeed(const Image* image, std::vector<Vec2>& seeds, int left, int right, int y, Color4B fill,
                              const std::vector<Color4B>& boundaries, int tolerance);
};

}  // namespace tavvy
