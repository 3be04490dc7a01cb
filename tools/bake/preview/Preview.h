#pragma once

#include "core/Formats.h"
#include "core/Job.h"
#include "svg/Image.h"

#include <rapidjson/document.h>

namespace bake {

struct PreviewOptions {
    Strings only;
    int cell = 0;  ///< 0 leaves it to the kind of source.
    int frames = 8;
    Strings animations;
    Strings skins;
    std::vector<Members> outfits;  ///< (slot, asset path)
    std::optional<Rect> crop;
    bool marksBones = false;
    bool showsHidden = false;
    bool outlinesNodes = false;
};

/// The files of the source being previewed, and behind them the asset folder.
class BakedFiles {
public:
    BakedFiles(Outputs own, fs::path assets) : own_(std::move(own)), assets_(std::move(assets)) {}

    const Outputs& own() const { return own_; }
    bool has(const std::string& path) const { return own_.contains(path) || fs::exists(assets_ / path); }
    /// These throw `Error` for a missing or malformed file.
    std::string bytes(const std::string& path) const;
    Image image(const std::string& path) const { return Image::fromPng(bytes(path)); }
    rapidjson::Document json(const std::string& path) const;

private:
    Outputs own_;
    fs::path assets_;
};

/// A contact sheet of what a source became.
Image preview(const BakedFiles& files, const PreviewOptions& options);

}  // namespace bake
