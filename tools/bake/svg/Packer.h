#pragma once

#include "svg/Image.h"

namespace bake {

/// Images laid out on pages, unrotated, with clear pixels between them so that filtering never mixes two.
struct Packing {
    struct Place {
        size_t page = 0;
        int x = 0, y = 0;
    };

    /// A page is at most `side` pixels each way, unless one image is larger.
    static Packing of(const std::vector<Image>& images, int side);

    std::vector<Image> pages;
    std::vector<Place> places;  ///< One for each image.
};

}  // namespace bake
