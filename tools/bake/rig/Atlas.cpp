#include "rig/Atlas.h"

#include "core/Error.h"
#include "core/Text.h"
#include "svg/Packer.h"

namespace bake {
namespace {

constexpr int kUsualSide = 2048;
constexpr int kLargestSide = 4096;

std::string regionName(size_t index) { return "part" + std::to_string(index); }

std::string pairText(double first, double second) { return toText(first) + ", " + toText(second); }

/// With a blank pixel all round where there is one, so that filtering fades the edge out.
Rect inkedPart(const Image& image) {
    const Rect ink = image.inkRect();
    if (ink.isEmpty()) {
        return {0, 0, 1, 1};
    }
    const Point corner{std::max(ink.x - 1, 0.0), std::max(ink.y - 1, 0.0)};
    return {corner.x, corner.y, std::min(ink.right() + 1, image.rect().width) - corner.x,
            std::min(ink.bottom() + 1, image.rect().height) - corner.y};
}

}  // namespace

std::string Atlas::add(const Image& image, Storage storage) {
    for (size_t index = 0; index < images_.size() && storage == Storage::Shared; ++index) {
        if (regions_[index].storage == Storage::Shared && images_[index] == image) {
            return regionName(index);
        }
    }
    const Rect part = storage == Storage::Stripped ? inkedPart(image) : image.rect();
    images_.push_back(image.cropped(part));
    regions_.push_back({storage, image.rect(), part});
    return regionName(images_.size() - 1);
}

std::string Atlas::regionText(size_t index, int x, int y) const {
    const auto& [storage, whole, part] = regions_[index];
    return regionName(index) + "\n  rotate: false\n  xy: " + pairText(x, y) +
           "\n  size: " + pairText(part.width, part.height) + "\n  orig: " + pairText(whole.width, whole.height) +
           "\n  offset: " + pairText(part.x, whole.height - part.bottom()) + "\n  index: -1\n";
}

Outputs Atlas::write(const std::string& stem, size_t pageCount) const {
    Packing packing = Packing::of(images_, kUsualSide);
    if (pageCount > 0 && packing.pages.size() > pageCount) {
        packing = Packing::of(images_, kLargestSide);
    }
    if (pageCount > 0 && packing.pages.size() > pageCount) {
        throw Error("the rig needs " + std::to_string(packing.pages.size()) + " pages");
    }
    packing.pages.resize(std::max({pageCount, packing.pages.size(), size_t{1}}));

    Outputs outputs;
    std::string text;
    for (size_t page = 0; page < packing.pages.size(); ++page) {
        const fs::path path = stem + (page == 0 ? "" : std::to_string(page + 1)) + ".png";
        outputs[path] = packing.pages[page].toPng();
        text += "\n" + path.filename().string() + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
        for (size_t index = 0; index < images_.size(); ++index) {
            const Packing::Place& place = packing.places[index];
            text += place.page == page ? regionText(index, place.x, place.y) : "";
        }
    }
    outputs[stem + ".atlas"] = text;
    return outputs;
}

}  // namespace bake
