/*
 * Reads, replaces and lists whole files, and owns temporary folders. Writes go to a partial file
 * that is then renamed, so concurrent readers and writers of one path see either the old content
 * or the new.
 */
#include "core/Files.h"

#include "core/Error.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>

namespace bake {

std::string readFile(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    std::string bytes(error ? 0 : size, '\0');
    // An empty file is a valid read of zero bytes, while one that has shrunk since its size was
    // taken fails.
    if (error || !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw Error("can't read " + path.string());
    }
    return bytes;
}

void writeFile(const fs::path& path, std::string_view bytes) {
    static std::atomic<unsigned> serial;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    // The process id and the serial keep writers in other processes and threads apart. The partial
    // file lies in the target's folder because a rename can't cross file systems.
    const fs::path partial = path.string() + ".part-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    std::ofstream file(partial, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes, so a full disk shows in the stream's state before the
    // rename.
    file.close();
    std::error_code error;
    if (file) {
        fs::rename(partial, path, error);
    }
    if (!file || error) {
        fs::remove(partial, error);
        throw Error("can't write " + path.string());
    }
}

std::vector<fs::path> listFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    // Directory iteration has no fixed order.
    std::ranges::sort(files);
    return files;
}

TempDir::TempDir() {
    // `mkdtemp` overwrites the X's in place, so it needs a string of its own.
    std::string name = fs::temp_directory_path() / "tavvy-bake-XXXXXX";
    if (!mkdtemp(name.data())) {
        throw Error("can't make a temporary folder");
    }
    path_ = name;
}

TempDir::~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace bake
