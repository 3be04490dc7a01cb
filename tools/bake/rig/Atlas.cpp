/*
 * Collects a rig's pictures as named regions, packs them into pages and writes those with the text
 * that describes them. The pictures go in through add, and write comes last. A region's name is
 * its index in images_ and regions_, which grow in step, so entries must not be removed or
 * reordered once a name is handed out. Packing leaves both untouched, so write can pack again at
 * another size.
 */
#include "rig/Atlas.h"

#include "core/Error.h"
#include "core/Text.h"
#include "svg/Packer.h"

#include <set>

namespace bake {
namespace {

constexpr int kUsualSide = 2048;
constexpr int kLargestSide = 4096;
constexpr const char* kPageFields = "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";

std::string regionName(size_t index) { return "part" + std::to_string(index); }

std::string pairText(double first, double second) { return toText(first) + ", " + toText(second); }

/// With a blank pixel all round where there is one, so that filtering fades the edge out.
Rect inkedPart(const Image& image) {
    const Rect ink = image.inkRect();
    if (ink.isEmpty()) {
        // A picture without ink still keeps one pixel, so that there is something to pack.
        return {0, 0, 1, 1};
    }
    // Ink from 0 to 10 in a picture 50 wide has no pixel to spare on the left, so the part runs
    // from 0 to 11.
    const Point corner{std::max(ink.x - 1, 0.0), std::max(ink.y - 1, 0.0)};
    return {corner.x, corner.y, std::min(ink.right() + 1, image.rect().width) - corner.x,
            std::min(ink.bottom() + 1, image.rect().height) - corner.y};
}

}  // namespace

std::string Atlas::add(const Image& image, Storage storage, size_t group) {
    // Only shared pictures are looked up; the other kinds get a new region each time, even for
    // equal images.
    for (size_t index = 0; index < images_.size() && storage == Storage::Shared; ++index) {
        if (regions_[index].storage == Storage::Shared && images_[index] == image) {
            // A region of group 2 that group 3 asks for becomes common, and it stays common
            // whoever asks next.
            regions_[index].group = regions_[index].group == group ? group : kCommonGroup;
            return regionName(index);
        }
    }
    const bool stripped = storage == Storage::Stripped;
    const Rect part = stripped ? inkedPart(image) : image.rect();
    images_.push_back(image.cropped(part));
    regions_.push_back({storage, group, image.rect(), part, stripped && image.inkRect().isEmpty()});
    return regionName(images_.size() - 1);
}

std::string Atlas::regionText(size_t index, int x, int y) const {
    const auto& [storage, group, whole, part, blank] = regions_[index];
    return regionName(index) + "\n  rotate: false\n  xy: " + pairText(x, y) +
           "\n  size: " + (blank ? pairText(0, 0) : pairText(part.width, part.height)) +
           "\n  orig: " + pairText(whole.width, whole.height) +
           "\n  offset: " + pairText(part.x, whole.height - part.bottom()) + "\n  index: -1\n";
}

void Atlas::packGroup(size_t group, int side, std::vector<Page>& pages) const {
    std::vector<size_t> members;
    std::vector<Image> images;
    for (size_t index = 0; index < images_.size(); ++index) {
        if (regions_[index].group == group) {
            members.push_back(index);
            images.push_back(images_[index]);
        }
    }
    const Packing packing = Packing::of(images, side);
    // The packing numbers its pages from 0, while earlier groups already have pages here, so its
    // numbers are shifted by this.
    const size_t firstPage = pages.size();
    for (const Image& page : packing.pages) {
        const std::string lazy = group == kCommonGroup ? "" : "lazy: " + pairText(page.width(), page.height()) + "\n";
        pages.push_back({page, kPageFields + lazy});
    }
    for (size_t member = 0; member < members.size(); ++member) {
        const auto [page, x, y] = packing.places[member];
        pages[firstPage + page].text += regionText(members[member], x, y);
    }
}

std::vector<Atlas::Page> Atlas::pack(int side) const {
    // The set is sorted, so the common group's pages, if it has any, come first.
    std::set<size_t> groups;
    for (const Region& region : regions_) {
        groups.insert(region.group);
    }
    std::vector<Page> pages;
    for (const size_t group : groups) {
        packGroup(group, side, pages);
    }
    return pages;
}

Outputs Atlas::write(const std::string& stem, size_t pageCount) const {
    std::vector<Page> pages = pack(kUsualSide);
    // Larger pages are tried only if the usual ones exceed the limit; without a limit the usual
    // side stays.
    if (pageCount > 0 && pages.size() > pageCount) {
        pages = pack(kLargestSide);
    }
    if (pageCount > 0 && pages.size() > pageCount) {
        throw Error("the rig needs " + std::to_string(pages.size()) + " pages");
    }
    // Fills up with empty pages to the count asked for, and to one even without regions. The new
    // size is never below the old, so no page is dropped.
    pages.resize(std::max({pageCount, pages.size(), size_t{1}}), {Image(), kPageFields});

    Outputs outputs;
    std::string text;
    for (size_t page = 0; page < pages.size(); ++page) {
        // The first page has no number: stem.png, then stem2.png, stem3.png.
        const fs::path path = stem + (page == 0 ? "" : std::to_string(page + 1)) + ".png";
        outputs[path] = pages[page].image.toPng();
        text += "\n" + path.filename().string() + "\n" + pages[page].text;
    }
    outputs[stem + ".atlas"] = text;
    return outputs;
}

}  // namespace bake
