/*
 * Builds file names, copies and deletes files, and lists folders for the game. Folders under
 * kAppDataRoot are read through FileSystem, while others are listed by the host, which answers
 * with one text of names separated by bars. getFolderFiles picks between the two and turns the
 * bare names into paths. The folder getters return paths meant to have a file name appended
 * directly.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"
#include "framework/platform/BridgeText.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

/// Folders outside this one are inside the app's package, which only the host can list.
constexpr std::string_view kAppDataRoot = "/data/data/";

// Compares device and inode, so two spellings of a path or a link to the file count as the same.
// If either file doesn't exist the answer is false.
bool isSameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

std::vector<std::string> listPackagedFolder(const std::string& folder, const std::string& suffix) {
    const std::string answer =
        KXUtils::callaction_retstr(KX_ACTION_LIST_PACKAGED_FOLDER, bridge::join(bridge::kBar, {folder, suffix}));
    std::vector<std::string> names = bridge::fieldsOf(answer, bridge::kBar);
    // The field after the last bar is empty and no name. An empty answer has just that one field,
    // which leaves an empty list.
    names.pop_back();  // Every name is followed by a bar.
    return names;
}

std::vector<std::string> listDataFolder(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names = FileSystem::listFiles(folder);
    // Hidden files go, as do names without the suffix; the comparison is case-sensitive.
    std::erase_if(names, [&](const std::string& name) { return name.starts_with('.') || !name.ends_with(suffix); });
    return names;
}

}  // namespace

bool KXUtils::fileExists(std::string_view path) { return FileSystem::fileExists(path); }

std::vector<std::string> KXUtils::createFileList(const std::string& prefix, int count, int first, int width) {
    std::vector<std::string> files;
    // With `first` 5 and `count` 3 the numbers are 5, 6 and 7. A count of zero or less gives an
    // empty list.
    for (int i = 0; i < count; ++i) files.push_back(createFileName(prefix, first + i, width));
    return files;
}

std::string KXUtils::createFileName(const std::string& prefix, int number, int width, const std::string& extension) {
    return stringAddInt(prefix, number, width) + extension;
}

std::string KXUtils::createFileNameSuffix(const std::string& prefix, int a, int b, int width) {
    // Both numbers get the same width: the prefix and `a` form the part before the dash, `b` the
    // part after it.
    return createFileName(stringAddInt(prefix, a, width) + '-', b, width);
}

// Returns what std::remove does: zero on success, anything else on failure.
int KXUtils::deleteFile(const std::string& path) { return std::remove(path.c_str()); }

bool KXUtils::copyFile(const std::string& source, const std::string& target) {
    // A copy onto itself counts as done without reading anything. Only the source is resolved to a
    // full path; the target must already be one.
    if (isSameFile(FileSystem::fullPath(source), target)) return true;
    // The files copied are pictures, such as screenshots.
    const std::optional<std::string> bytes = FileSystem::readAsset(source, Image::kLargestFile);
    // The whole file is in memory before the target is touched, so a failed read leaves an
    // existing target as it was.
    return bytes && FileSystem::write(target, *bytes);
}

std::string KXUtils::getWritableFolderPath(const std::string& subFolder) {
    if (subFolder.empty()) return FileSystem::getWritablePath();
    // The given folder may end in a slash or not; the result ends in one, and the folder is
    // created on the way.
    std::string path = FileSystem::getWritablePath() + subFolder + (subFolder.ends_with('/') ? "" : "/");
    FileSystem::createDirectories(path);
    return path;
}

std::string KXUtils::getCachesFolderPath(const std::string& subFolder) { return getWritableFolderPath(subFolder); }

std::string KXUtils::getTemporaryFolderPath() { return callaction_retstr(KX_ACTION_GET_TEMPORARY_FOLDER); }

void KXUtils::getFolderFiles(const std::string& folder, std::vector<std::string>& files, const std::string& suffix,
                             FileOrder order) {
    const auto list = folder.starts_with(kAppDataRoot) ? listDataFolder : listPackagedFolder;
    // The slash is added here, so `folder` should come without one at its end.
    for (const std::string& name : list(folder, suffix)) files.push_back(folder + '/' + name);
    // Sorting and reversing cover the whole vector, including paths the caller had in it before.
    // Reversed turns the listing order around and doesn't sort.
    if (order == FileOrder::Ascending) std::ranges::sort(files);
    if (order == FileOrder::Reversed) std::ranges::reverse(files);
}

}  // namespace tavvy
