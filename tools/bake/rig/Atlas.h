#pragma once

#include "core/Job.h"
#include "svg/Image.h"

namespace bake {

/// The regions of one rig.
class Atlas {
public:
    /// Returns the region's name. Equal images share a region, unless either is `exclusive`.
    std::string add(const Image& image, bool exclusive);
    /// `stem`.atlas and its pages: exactly `pageCount` of them, or as few as will do if that is 0.
    Outputs write(const std::string& stem, size_t pageCount) const;

private:
    std::vector<Image> images_;
    std::vector<bool> isExclusive_;
};

}  // namespace bake
