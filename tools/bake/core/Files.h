#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

namespace fs = std::filesystem;

/// Throws `Error` if the file can't be read.
std::string readFile(const fs::path& path);

/// Makes the folders, and replaces the file in one step: no reader sees half of it.
void writeFile(const fs::path& path, std::string_view bytes);

/// Every file below `folder`, sorted; none if it doesn't exist.
std::vector<fs::path> listFiles(const fs::path& folder);

/// A fresh folder that is removed with its content.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const fs::path& name) const { return path_ / name; }

private:
    fs::path path_;
};

}  // namespace bake
