#pragma once

#include <functional>
#include <vector>

#include "engine/render/Image.h"
#include "framework/Prelude.h"

namespace tavvy::test {

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kPaper{255, 255, 255, 255};
/// The window where nothing is drawn.
inline constexpr Color4B kBackdrop{0, 0, 0, 255};
inline constexpr Color4B kNothing{0, 0, 0, 0};

/// Rows count from the top.
inline RefPtr<Image> paintImage(int width, int height, const std::function<Color4B(int x, int row)>& colorAt) {
    RefPtr<Image> image = Image::blank(width, height);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) image->setPixel(x, row, colorAt(x, row));
    }
    return image;
}

inline RefPtr<Image> paintImage(int width, int height, Color4B color) {
    return paintImage(width, height, [color](int, int) { return color; });
}

/// Where one picture differs from another of its size: a flag a pixel, row by row from the top.
inline std::vector<bool> changedPixels(const Image& picture, const Image& under) {
    std::vector<bool> pixels(static_cast<size_t>(picture.getWidth()) * picture.getHeight());
    for (int row = 0; row < picture.getHeight(); ++row) {
        for (int x = 0; x < picture.getWidth(); ++x) {
            pixels[static_cast<size_t>(row) * picture.getWidth() + x] =
                picture.getPixel(x, row) != under.getPixel(x, row);
        }
    }
    return pixels;
}

}  // namespace tavvy::test
