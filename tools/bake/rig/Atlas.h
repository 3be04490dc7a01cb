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

    /// The pages of every other group are lazy.
    static constexpr size_t kCommonGroup = 0;

    /// Returns the region's name. Each group has pages of its own; what two groups share becomes common.
    std::string add(const Image& image, Storage storage, size_t group);
    /// `stem`.atlas and its pages: exactly `pageCount` of them, or as few as will do if that is 0.
    Outputs write(const std::string& stem, size_t pageCount) const;

private:
    struct Region {
        Storage storage = Storage::Shared;
        size_t group = 0;
        Rect whole;
        /// What is stored of the whole.
        Rect part;
        /// Stripped of everything: its one stored pixel is never shown.
        bool blank = false;
    };

    struct Page {
        Image image;
        /// What follows the page's name in the atlas.
        std::string text;
    };

    std::vector<Page> pack(int side) const;
    void packGroup(size_t group, int side, std::vector<Page>& pages) const;
    std::string regionText(size_t index, int x, int y) const;

    std::vector<Image> images_;
    std::vector<Region> regions_;  ///< One for each image.
};

}  // namespace bake
