#pragma once

#include "core/Job.h"
#include "svg/Image.h"

namespace bake {

/// The regions of one rig.
class Atlas {
public:
    enum class Storage {
        Shared,     ///< Equal images have one region.
        Exclusive,  ///< Whole and by itself, to be painted over.
        Stripped,   ///< Without its blank margins.
    };

    /// Returns the region's name.
    std::string add(const Image& image, Storage storage);
    /// `stem`.atlas and its pages: exactly `pageCount` of them, or as few as will do if that is 0.
    Outputs write(const std::string& stem, size_t pageCount) const;

private:
    struct Region {
        Storage storage;
        Rect whole;
        /// What is stored of the whole.
        Rect part;
    };

    std::string regionText(size_t index, int x, int y) const;

    std::vector<Image> images_;
    std::vector<Region> regions_;  ///< One for each image.
};

}  // namespace bake
