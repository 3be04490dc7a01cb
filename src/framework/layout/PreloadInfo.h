#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/RefVector.h"
#include "framework/Prelude.h"

namespace tavvy {

struct PreloadJsonResourceInfo;

/// A request to the preloader.
struct PreloadInfo {
    using Callback = std::function<void(const std::string& file, void* userData)>;

    /// A layout file, or a skeleton file if there is an atlas file.
    std::string file;
    std::string atlasFile;
    void* userData = nullptr;
    Callback callback;
    /// The layouts that this one is nested in, so that a layout which holds itself comes to an end.
    std::vector<std::string> enclosingFiles;
    /// Set only in the preloader's own request to load that record's skeletons.
    std::unique_ptr<PreloadJsonResourceInfo> record;
};

/// What one request needs. It passes between the threads, and belongs to one at a time.
struct PreloadJsonResourceInfo {
    /// Leaves out a file that doesn't exist.
    void addImage(const std::string& file);
    /// Adds the atlas's pages too. A known skeleton file keeps its first atlas.
    void addSkeleton(const std::string& skeletonFile, const std::string& atlasFile);

    PreloadInfo request;
    std::set<std::string> images;
    /// From skeleton file to atlas file.
    std::map<std::string, std::string> skeletons;
    std::set<std::string> nestedLayouts;
    bool skeletonsLoaded = false;
    /// The loaded images, held so that no purge takes them before the skeletons have been read.
    RefVector<Texture> textures;
};

}  // namespace tavvy
