#include "svg/Packer.h"

#include <algorithm>
#include <numeric>

namespace bake {
namespace {

constexpr int kGap = 2;

/// About as wide as a square that holds them all.
int pageWidth(const std::vector<Image>& images, int side) {
    constexpr double kSlack = 1.2;
    double area = 0;
    int widest = 0;
    for (const Image& image : images) {
        area += (image.width() + kGap) * (image.height() + kGap);
        widest = std::max(widest, image.width() + 2 * kGap);
    }
    return std::max(widest, std::min(side, static_cast<int>(std::sqrt(area * kSlack))));
}

}  // namespace

Packing Packing::of(const std::vector<Image>& images, int side) {
    std::vector<size_t> tallestFirst(images.size());
    std::iota(tallestFirst.begin(), tallestFirst.end(), 0);
    std::ranges::stable_sort(tallestFirst, std::greater(), [&](size_t index) { return images[index].height(); });

    // Each image goes on the first shelf with room; a shelf is as tall as its first image.
    const int width = pageWidth(images, side);
    Packing packing{{}, std::vector<Place>(images.size())};
    std::vector<Place> shelfEnds;
    std::vector<int> pageHeights;
    for (const size_t index : tallestFirst) {
        const Image& image = images[index];
        auto shelf =
            std::ranges::find_if(shelfEnds, [&](const Place& end) { return end.x + image.width() + kGap <= width; });
        if (shelf == shelfEnds.end()) {
            if (pageHeights.empty() || pageHeights.back() + image.height() + kGap > side) {
                pageHeights.push_back(kGap);
            }
            shelf = shelfEnds.insert(shelf, {pageHeights.size() - 1, kGap, pageHeights.back()});
            pageHeights.back() += image.height() + kGap;
        }
        packing.places[index] = *shelf;
        shelf->x += image.width() + kGap;
    }

    for (const int height : pageHeights) {
        packing.pages.emplace_back(width, height);
    }
    for (size_t index = 0; index < images.size(); ++index) {
        const auto [page, x, y] = packing.places[index];
        Canvas(packing.pages[page])
            .draw(images[index], Matrix::translation({static_cast<double>(x), static_cast<double>(y)}));
    }
    return packing;
}

}  // namespace bake
