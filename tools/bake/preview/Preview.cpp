/*
 * Makes a contact sheet of the files that a source was baked into. `BakedFiles` looks among those
 * outputs first and then in the asset folder, while `preview` walks just the outputs, filters them
 * by the words asked for and picks a way of drawing by their endings.
 */
#include "preview/Preview.h"

#include "core/Error.h"
#include "core/Files.h"
#include "preview/PlistPreview.h"
#include "preview/RigPreview.h"
#include "preview/ScenePreview.h"

#include <algorithm>

namespace bake {
namespace {

constexpr int kPictureCell = 300;

/// The file's name and that of its folder.
std::string shortName(const fs::path& path) { return (path.parent_path().filename() / path.stem()).string(); }

}  // namespace

std::string BakedFiles::bytes(const std::string& path) const {
    return own_.contains(path) ? own_.at(path) : readFile(assets_ / path);
}

rapidjson::Document BakedFiles::json(const std::string& path) const {
    rapidjson::Document document;
    if (document.Parse(bytes(path).c_str()).HasParseError()) {
        throw Error(path + " is not JSON");
    }
    return document;
}

Image preview(const BakedFiles& files, const PreviewOptions& options) {
    Strings paths;
    for (const auto& [path, bytes] : files.own()) {
        const auto isHeld = [&name = path](const std::string& word) { return name.find(word) != name.npos; };
        if (options.only.empty() || std::ranges::any_of(options.only, isHeld)) {
            paths.push_back(path);
        }
    }
    ContactSheet sheet;
    // Judged after filtering: a selected rig or scene suppresses the loose pictures, but asking
    // for just a picture still shows it.
    const bool hasWholes = std::ranges::any_of(paths, [](const std::string& path) { return path.ends_with(".json"); });
    for (const std::string& path : paths) {
        // An atlas beside the JSON marks a rig; without one it is drawn as a scene.
        if (path.ends_with(".json") && files.has(fs::path(path).replace_extension(".atlas"))) {
            previewRig(sheet, files, path, options);
        } else if (path.ends_with(".json")) {
            sheet.add(shortName(path), previewScene(files, path, options));
        } else if (path.ends_with(".plist")) {
            previewPlist(sheet, files, path, options);
        } else if (path.ends_with(".png") && !hasWholes &&
                   !files.own().contains(fs::path(path).replace_extension(".plist"))) {
            // Pictures with a plist of the same name don't get here, as the emitter's sketch shows
            // them.
            const Image image = files.image(path);
            sheet.add(shortName(path) + " " + std::to_string(image.width()) + "x" + std::to_string(image.height()),
                      image, options.cell > 0 ? options.cell : kPictureCell);
        }
    }
    return sheet.compose();
}

}  // namespace bake
