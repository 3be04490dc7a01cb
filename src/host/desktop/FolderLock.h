#pragma once

#include <string>

namespace tavvy {

/// Holds an exclusive lock on a folder for as long as it lives, so that two copies of the game can't share a save.
/// The lock goes with the process, however it ends.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    /// False when another process holds the folder; a folder that can't be opened counts as held by nobody.
    bool isHeld() const { return held_; }

private:
    int descriptor_ = -1;
    bool held_ = false;
};

}  // namespace tavvy
