#include "rig/Atlas.h"

#include "core/Error.h"
#include "svg/Packer.h"

namespace bake {
namespace {

constexpr int kUsualSide = 2048;
constexpr int kLargestSide = 4096;

std::string regionName(size_t index) { return "part" + std::to_string(index); }

std::string regionText(size_t index, const Packing::Place& place, const Image& image) {
    const std::string size = std::to_string(image.width()) + ", " + std::to_string(image.height());
    return regionName(index) + "\n  rotate: false\n  xy: " + std::to_string(place.x) + ", " + std::to_string(place.y) +
           "\n  size: " + size + "\n  orig: " + size + "\n  offset: 0, 0\n  index: -1\n";
}

}  // namespace

std::string Atlas::add(const Image& image, bool exclusive) {
    for (size_t index = 0; index < images_.size() && !exclusive; ++index) {
        if (!isExclusive_[index] && images_[index] == image) {
            return regionName(index);
        }
    }
    images_.push_back(image);
    isExclusive_.push_back(exclusive);
    return regionName(images_.size() - 1);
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
            text += packing.places[index].page == page ? regionText(index, packing.places[index], images_[index]) : "";
        }
    }
    outputs[stem + ".atlas"] = text;
    return outputs;
}

}  // namespace bake
