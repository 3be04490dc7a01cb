#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/desktop/Box.h"
#include "host/desktop/FolderLock.h"

namespace tavvy {

/// The data folder, held for this copy of the game, with the settings read from it. When the game can't play on it,
/// nothing is held, once a box has said why. When nothing can be saved there a box says so, once, and the game plays
/// on while it shows.
class SaveFolder {
public:
    explicit SaveFolder(const std::string& folder);
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
    ~SaveFolder();

    /// False when the game can't play on the folder.
    bool isHeld() const { return lock_ != nullptr; }

private:
    std::optional<Box> savingBox_;
    std::unique_ptr<FolderLock> lock_;
};

}  // namespace tavvy
