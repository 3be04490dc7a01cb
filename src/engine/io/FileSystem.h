#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Finds and reads assets, and writes the player's files. Every function may be called from any thread.
///
/// A path is absolute or relative to one of the search paths. Case and blanks count; the empty path is never found.
class FileSystem {
public:
    FileSystem() = delete;

    /// The folders that relative paths are tried in, first match first.
    static void setSearchPaths(std::vector<std::string> folders);
    static void addSearchPath(std::string folder, bool front = false);
    static std::vector<std::string> getSearchPaths();

    /// Creates the folder if need be.
    static void setWritablePath(std::string folder);
    /// Ends in "/"; empty until it is set.
    static std::string getWritablePath();

    /// Silently empty when there is no such file.
    static std::string fullPath(std::string_view path);
    static bool fileExists(std::string_view path);
    static bool directoryExists(std::string_view path);
    /// No file that the game reads whole, but a picture, comes near it: the largest, a skeleton, is under 1 MiB.
    static constexpr uint64_t kLargestFile = uint64_t{64} << 20;

    /// The file's bytes; silently empty when it can't be read. One longer than `most` is refused unread, and logged.
    static std::string read(std::string_view path, uint64_t most = kLargestFile);
    /// The bytes of a file that a loader needs. One that can't be read goes to `reportMissing`; one longer than
    /// `most` is refused unread, and logged.
    static std::optional<std::string> readAsset(std::string_view path, uint64_t most = kLargestFile);
    /// The sorted names of the files, not the folders, directly inside a folder.
    static std::vector<std::string> listFiles(std::string_view folder);

    /// Replaces the file whole or not at all, even if the process dies meanwhile; what it then leaves behind goes with
    /// the next write to that folder. A failure is logged.
    static bool write(const std::string& path, std::string_view bytes);
    /// Why a file can't be written at this path, in plain words, after a failed `write` to it on this thread: that the
    /// nearest folder on its way that is there is no folder or may not be written, where that is so, or else why that
    /// write failed, as for a full disk.
    static std::string whyNotWritten(const std::string& path);
    /// Creates every missing level; true if the folder is there afterwards.
    static bool createDirectories(const std::string& path);
    static bool remove(const std::string& path);

    /// Loaders call this for an asset they were asked for and didn't find. Each path is logged once.
    static void reportMissing(std::string_view path);
    /// The distinct paths reported so far, sorted.
    static std::vector<std::string> getMissingAssets();
    static void clearMissingAssets();
};

/// A file opened to be read a part at a time, so that its length and its first bytes can be weighed before the rest
/// is read. Only a regular file is opened. Any thread.
class FileReader {
public:
    /// Opens the file that `FileSystem::fullPath` finds; not open when there is none or it can't be opened.
    explicit FileReader(std::string_view path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    /// The length as it was at the opening; what the file gains later is never read.
    uint64_t getLength() const { return length_; }
    /// Reads on until `bytes` holds `size` bytes or the file ends; false when it isn't open or can't be read.
    bool readUpTo(std::string& bytes, uint64_t size);

private:
    int descriptor_ = -1;
    uint64_t length_ = 0;
    /// How far it has read.
    uint64_t offset_ = 0;
};

/// "a/b/c.png" gives "a/b/"; a bare name gives "".
std::string directoryOf(std::string_view path);
/// "a/b/c.png" gives "c.png".
std::string fileNameOf(std::string_view path);
/// "a/b/c.PNG" gives ".png"; a name without a dot gives "".
std::string extensionOf(std::string_view path);

}  // namespace engine
