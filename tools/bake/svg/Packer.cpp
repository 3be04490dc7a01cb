/*
 * Lays images out on pages and draws them there. tightestSkyline packs them once for each of
 * several page widths, working on sizes alone, and keeps the cheapest result. Only for that one
 * does Packing::of create pages and copy pixels. Places stay in the order of the input, although
 * images are placed by height.
 */
#include "svg/Packer.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace bake {
namespace {

constexpr int kGap = 2;
/// How many page widths are tried, from that of a square which would just hold all the images up to twice that.
constexpr int kWidthSteps = 8;

/// Drops each image, tallest first, to the highest spot of the first page that has room for it.
class Skyline {
public:
    Skyline(const std::vector<Image>& images, int width, int side) : places(images.size()), width_(width), side_(side) {
        std::vector<size_t> tallestFirst(images.size());
        std::iota(tallestFirst.begin(), tallestFirst.end(), 0);
        std::ranges::stable_sort(tallestFirst, std::greater(), [&](size_t index) { return images[index].height(); });
        for (const size_t index : tallestFirst) {
            // The gap is added to the right and below. The one to the left and above comes from
            // the page's margin or from the neighbour there.
            places[index] = take(images[index].width() + kGap, images[index].height() + kGap);
        }
    }

    std::vector<Image> blankPages() const {
        std::vector<Image> pages;
        for (const Depths& page : pages_) {
            // A page is as high as its deepest column, whose depth includes the gap below the last
            // image.
            pages.emplace_back(width_, std::ranges::max(page));
        }
        return pages;
    }

    /// Fewer pages come before less area.
    std::pair<size_t, long> cost() const {
        long area = 0;
        for (const Depths& page : pages_) {
            area += long{width_} * std::ranges::max(page);
        }
        return {pages_.size(), area};
    }

    std::vector<Packing::Place> places;

private:
    /// For each column of a page, the first row that is free.
    using Depths = std::vector<int>;

    Packing::Place take(int width, int height) {
        for (size_t page = 0;; ++page) {
            const bool isNew = page == pages_.size();
            Depths& depths = isNew ? pages_.emplace_back(static_cast<size_t>(width_), kGap) : pages_[page];
            const auto [y, x] = highestSpot(depths, width);
            // A new page takes the image even if it is taller than side; without that, the search
            // for a page would never end.
            if (isNew || y + height <= side_) {
                // All columns take the new bottom, so room left under the image is given up. A 10
                // x 20 image on a blank page asks for 12 x 22 at (2, 2) and sets columns 2 to 13
                // to 24.
                std::fill_n(depths.begin() + x, width, y + height);
                return {page, x, y};
            }
        }
    }

    static std::pair<int, int> highestSpot(const Depths& depths, int width) {
        std::pair best{INT_MAX, 0};
        for (auto column = depths.begin() + kGap; width <= depths.end() - column; ++column) {
            const auto x = static_cast<int>(column - depths.begin());
            // Within a level stretch, one step to the left can't raise the maximum, so it is
            // enough to try the margin and the places where the depth changes. Pairs compare by
            // row first, then by column.
            if (x == kGap || column[0] != column[-1]) {
                best = std::min(best, {*std::max_element(column, column + width), x});
            }
        }
        return best;
    }

    int width_;
    int side_;
    std::vector<Depths> pages_;
};

Skyline tightestSkyline(const std::vector<Image>& images, int side) {
    double area = 0;
    int widest = 2 * kGap;
    for (const Image& image : images) {
        area += (image.width() + kGap) * (image.height() + kGap);
        widest = std::max(widest, image.width() + 2 * kGap);
    }
    // An area of 10000 gives a square of 100 and, if side allows, widths from 100 over 112 and 125
    // up to 200. The widest image plus both margins sets the minimum, even above side, since
    // highestSpot needs a page that the image fits across.
    const int square = std::min(side, static_cast<int>(std::sqrt(area)));
    const int most = std::min(side, 2 * square);
    std::vector<Skyline> tries;
    for (int step = 0; step <= kWidthSteps; ++step) {
        tries.emplace_back(images, std::max(widest, square + (most - square) * step / kWidthSteps), side);
    }
    // On equal cost the first try wins, which is the narrowest.
    return std::ranges::min(tries, {}, &Skyline::cost);
}

}  // namespace

Packing Packing::of(const std::vector<Image>& images, int side) {
    const Skyline skyline = tightestSkyline(images, side);
    Packing packing{skyline.blankPages(), skyline.places};
    for (size_t index = 0; index < images.size(); ++index) {
        const auto [page, x, y] = packing.places[index];
        Canvas(packing.pages[page])
            .draw(images[index], Matrix::translation({static_cast<double>(x), static_cast<double>(y)}));
    }
    return packing;
}

}  // namespace bake
