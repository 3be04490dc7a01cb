#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/FileSystem.h"

namespace engine {

/// An empty temporary folder that is first among the search paths for as long as this object lives.
class ScratchFolder {
public:
    ScratchFolder() : path_(std::filesystem::temp_directory_path() / "tavvy-XXXXXX") {
        path_ = std::string(mkdtemp(path_.data())) + "/";
        FileSystem::addSearchPath(path_, true);
    }

    ScratchFolder(const ScratchFolder&) = delete;

    ~ScratchFolder() {
        auto searchPaths = FileSystem::getSearchPaths();
        std::erase(searchPaths, path_);
        FileSystem::setSearchPaths(searchPaths);
        std::filesystem::remove_all(path_);
    }

    std::string path(std::string_view name = {}) const { return path_ + std::string(name); }

    /// Creates the folders on the way, and answers the full path.
    std::string write(std::string_view name, std::string_view bytes) const {
        FileSystem::createDirectories(directoryOf(path(name)));
        FileSystem::write(path(name), bytes);
        return path(name);
    }

private:
    std::string path_;
};

}  // namespace engine
