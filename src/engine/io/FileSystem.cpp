/*
 * Resolves asset names against an ordered list of folders, reads files whole or in parts, and
 * replaces files through a temporary one and a rename. Reads go from `fullPath` through
 * `FileReader` to `readWhole`, which weighs the length before loading; `readAsset` also records
 * what couldn't be read. Search paths, writable path and missing names share one state behind one
 * mutex. It isn't recursive, so code that holds it must not call a function that locks it again;
 * disk work and logging are done outside it. The reason for a failed write is kept per thread.
 */
#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::string> searchPaths;
    std::string writablePath;
    std::set<std::string> missing;
};

// Never destroyed: workers may still look for files while the process exits.
State& state() {
    static auto* instance = new State;
    return *instance;
}

// An empty folder stays empty rather than becoming "/", which would turn a relative path into one
// from the root.
std::string withTrailingSlash(std::string folder) {
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
    return folder;
}

// `stat` follows symbolic links, so a link to a regular file counts as a regular file.
bool hasType(const std::string& path, mode_t type) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == type;
}

std::string resolve(std::string_view path, mode_t type) {
    if (path.empty()) return {};
    // An absolute path is tried once, behind an empty prefix. For the others a copy of the list is
    // walked, so no lock is held while the disk is asked.
    const auto folders = path.starts_with('/') ? std::vector<std::string>{""} : FileSystem::getSearchPaths();
    for (std::string candidate : folders) {
        candidate += path;
        // The type is part of the match: a folder called "a.png" in an earlier search path doesn't
        // hide a file of that name in a later one.
        if (hasType(candidate, type)) return candidate;
    }
    return {};
}

/// The whole file, or nothing when it can't be read or is longer than `most`; the latter is logged, and sets
/// `refused`.
std::optional<std::string> readWhole(std::string_view path, uint64_t most, bool& refused) {
    FileReader file(path);
    refused = file.isOpen() && file.getLength() > most;
    if (refused) {
        logError("Refused the file %s: at %llu bytes it is longer than the %llu that such a file can be",
                 std::string(path).c_str(), static_cast<unsigned long long>(file.getLength()),
                 static_cast<unsigned long long>(most));
        return std::nullopt;
    }
    std::string bytes;
    // A file that has shrunk since it was opened counts as unreadable, so that no caller gets half
    // of it.
    if (!file.readUpTo(bytes, file.getLength()) || bytes.size() < file.getLength()) return std::nullopt;
    return bytes;
}

bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        // `write` may take fewer bytes than it is offered, so the loop goes on with the rest. An
        // interrupted call is repeated; a count of 0 is a failure, or the loop might never end.
        const ssize_t count = ::write(file, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes.remove_prefix(count);
    }
    return true;
}

bool writeDurably(const std::string& path, std::string_view bytes) {
    constexpr mode_t kFileMode = 0644;
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (file < 0) return false;
    // The bytes must reach the disk before the caller renames the file, or a crash could leave the
    // final name on an unfinished file.
    const bool written = writeAll(file, bytes) && fsync(file) == 0;
    // `close` stands first so that it runs even after a failed write; its own failure counts too.
    return close(file) == 0 && written;
}

/// Why the last write on this thread failed.
std::string& lastWriteError() {
    thread_local std::string error;
    return error;
}

/// A file on its way is named after the process that writes it, and a serial number.
constexpr const char* kTemporaryName = ".writing-%d-%u.tmp";

void removeTemporariesOfTheDead(const std::string& folder) {
    for (const std::string& name : FileSystem::listFiles(folder)) {
        pid_t writer = 0;
        unsigned serial = 0;
        const bool isTemporary = std::sscanf(name.c_str(), kTemporaryName, &writer, &serial) == 2;
        // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH means that
        // it is gone: a process of another user gives EPERM, and its file stays, as do those that
        // other threads of this process are writing.
        if (isTemporary && kill(writer, 0) != 0 && errno == ESRCH) unlink((folder + name).c_str());
    }
}

}  // namespace

void FileSystem::setSearchPaths(std::vector<std::string> folders) {
    for (auto& folder : folders) folder = withTrailingSlash(std::move(folder));
    const std::lock_guard lock(state().mutex);
    state().searchPaths = std::move(folders);
}

void FileSystem::addSearchPath(std::string folder, bool front) {
    folder = withTrailingSlash(std::move(folder));
    const std::lock_guard lock(state().mutex);
    auto& paths = state().searchPaths;
    // Adding a folder again moves it instead of listing it twice. The slash has been added by now,
    // so "assets" and "assets/" are the same entry.
    std::erase(paths, folder);
    paths.insert(front ? paths.begin() : paths.end(), std::move(folder));
}

std::vector<std::string> FileSystem::getSearchPaths() {
    const std::lock_guard lock(state().mutex);
    return state().searchPaths;
}

void FileSystem::setWritablePath(std::string folder) {
    if (!folder.empty()) {
        // A relative path would be looked for among the assets when the files are read back.
        std::error_code ignored;
        folder = std::filesystem::absolute(folder, ignored);
        createDirectories(folder);
    }
    const std::lock_guard lock(state().mutex);
    state().writablePath = withTrailingSlash(std::move(folder));
}

std::string FileSystem::getWritablePath() {
    const std::lock_guard lock(state().mutex);
    return state().writablePath;
}

std::string FileSystem::fullPath(std::string_view path) { return resolve(path, S_IFREG); }

bool FileSystem::fileExists(std::string_view path) { return !fullPath(path).empty(); }

bool FileSystem::directoryExists(std::string_view path) { return !resolve(path, S_IFDIR).empty(); }

std::string FileSystem::read(std::string_view path, uint64_t most) {
    bool refused = false;
    // An empty file and an unreadable one look alike here; `readAsset` tells them apart.
    return readWhole(path, most, refused).value_or("");
}

std::optional<std::string> FileSystem::readAsset(std::string_view path, uint64_t most) {
    bool refused = false;
    auto bytes = readWhole(path, most, refused);
    // A refused file is there, and has been told of.
    if (!bytes && !refused) reportMissing(path);
    return bytes;
}

std::vector<std::string> FileSystem::listFiles(std::string_view folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that isn't found resolves to an empty path, which sets `error` and so gives an
    // empty list.
    std::filesystem::directory_iterator entry(resolve(folder, S_IFDIR), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (hasType(entry->path(), S_IFREG)) names.push_back(entry->path().filename());
    }
    // The directory iterator promises no order.
    std::ranges::sort(names);
    return names;
}

bool FileSystem::write(const std::string& path, std::string_view bytes) {
    static std::atomic<unsigned> serial = 0;
    removeTemporariesOfTheDead(directoryOf(path));
    // The temporary file lies in the target's own folder because `rename` replaces a file in one
    // step only within a file system. In process 412 the third write, to "saves/a.json", goes
    // through "saves/.writing-412-2.tmp"; the atomic serial keeps threads from sharing a name.
    const std::string temporary = directoryOf(path) + format(kTemporaryName, getpid(), serial++);
    if (writeDurably(temporary, bytes) && rename(temporary.c_str(), path.c_str()) == 0) {
        lastWriteError().clear();
        return true;
    }
    lastWriteError() = std::strerror(errno);
    logError("Cannot write %s: %s", path.c_str(), lastWriteError().c_str());
    unlink(temporary.c_str());
    return false;
}

std::string FileSystem::whyNotWritten(const std::string& path) {
    const auto lowered = [](std::string text) {
        if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        return text;
    };
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    // Climbs to the nearest level that is there: for "/data/save/a.json" with no "save", that is
    // "/data". The link itself is looked at, not its target, so a dangling link stops the climb
    // and is named as the obstacle.
    while (folder.has_relative_path() && !std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
        folder = folder.parent_path();
    }
    const std::string name = withTrailingSlash(folder.string());
    if (!std::filesystem::is_directory(folder, error)) return name + " is no folder";
    // Making an entry in a folder takes both write and search permission. AT_EACCESS asks for the
    // effective user, as opening a file does.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return "the folder " + name + " can't be written (" + lowered(std::strerror(errno)) + ")";
    }
    return lowered(lastWriteError().empty() ? "it can't be written" : lastWriteError());
}

bool FileSystem::createDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Judged by the outcome, since `create_directories` also returns false when the folder was
    // there already.
    if (hasType(path, S_IFDIR)) return true;
    logError("Cannot create the folder %s: %s", path.c_str(), error.message().c_str());
    return false;
}

bool FileSystem::remove(const std::string& path) { return std::remove(path.c_str()) == 0; }

void FileSystem::reportMissing(std::string_view path) {
    // A file asked for by an empty name is missing too: whatever asked for it should have known that there is none.
    const std::string name(path);
    std::unique_lock lock(state().mutex);
    // `insert` tells whether the name is new, so of several threads that miss the same file just
    // one logs it.
    const bool isNew = state().missing.insert(name).second;
    lock.unlock();
    if (isNew) logError("Missing file: %s", name.empty() ? "one asked for with no name" : name.c_str());
}

std::vector<std::string> FileSystem::getMissingAssets() {
    const std::lock_guard lock(state().mutex);
    return {state().missing.begin(), state().missing.end()};
}

void FileSystem::clearMissingAssets() {
    const std::lock_guard lock(state().mutex);
    state().missing.clear();
}

FileReader::FileReader(std::string_view path) {
    const std::string found = FileSystem::fullPath(path);
    if (found.empty()) return;
    // Something put in the file's place meanwhile, such as a pipe, must not keep the opening waiting.
    descriptor_ = open(found.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    // The check is made on the open descriptor, so it holds for the very file that will be read,
    // whatever happens to the path.
    if (descriptor_ >= 0 && fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode)) {
        length_ = status.st_size;
        return;
    }
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
}

FileReader::~FileReader() {
    if (descriptor_ >= 0) close(descriptor_);
}

bool FileReader::readUpTo(std::string& bytes, uint64_t size) {
    if (!isOpen()) return false;
    // `size` is the total that `bytes` should reach, not an amount to add. With 16 bytes read of a
    // 50-byte file, asking for 100 wants 84 more but gets the remaining 34.
    const uint64_t wanted = size > bytes.size() ? size - bytes.size() : 0;
    size_t filled = bytes.size();
    bytes.resize(filled + std::min(wanted, length_ - offset_));
    while (filled < bytes.size()) {
        const ssize_t count = ::read(descriptor_, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            // Cuts off the unfilled tail, so that `bytes` holds only what was read.
            bytes.resize(filled);
            return false;
        }
        if (count == 0) break;  // It has grown shorter since the opening.
        filled += count;
        offset_ += count;
    }
    bytes.resize(filled);
    return true;
}

// Without a slash `rfind` gives `npos`, and adding 1 wraps it to 0: the folder is empty and, in
// `fileNameOf`, the name is the whole path.
std::string directoryOf(std::string_view path) { return std::string(path.substr(0, path.rfind('/') + 1)); }

std::string fileNameOf(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

std::string extensionOf(std::string_view path) {
    const std::string name = fileNameOf(path);
    // Only the name is searched, so the dot in "a.b/c" doesn't count. The last dot decides:
    // "x.tar.gz" gives ".gz". `min` keeps `substr` from throwing when there is none.
    std::string extension = name.substr(std::min(name.rfind('.'), name.size()));
    for (char& letter : extension) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return extension;
}

}  // namespace engine
