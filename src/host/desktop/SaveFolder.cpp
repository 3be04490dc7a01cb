#include "host/desktop/SaveFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "framework/Prelude.h"

namespace tavvy {
namespace {

/// Why nothing can be saved in the folder, in plain words: those of the folder's own fault where it has one, as when it
/// is a file or may not be written, or else the settings' reason, as for a full disk.
std::string whyNotSaving(const std::string& folder, const std::string& settingsReason) {
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return settingsReason;
    std::string reason = std::strerror(errno);
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

/// Tells why the game can't go on, and waits until that has been read.
void refuse(engine::HeldErrors& errors, const std::string& why) {
    errors.demote();
    Box(why).awaitClosing();
}

}  // namespace

SaveFolder::SaveFolder(const std::string& dataFolder) {
    // The layers below tell of a fault in their own words, and the box in plain ones; theirs are the developer's.
    engine::HeldErrors errors;
    FileSystem::setWritablePath(dataFolder);
    const std::string folder = FileSystem::getWritablePath();
    auto lock = std::make_unique<FolderLock>(folder);
    if (!lock->isHeld()) {
        refuse(errors,
               "Tavvy's Seaside Day is already running, on the same saved game. Switch to that window to play.");
        return;
    }
    // Said once, and the game plays on: a grown-up may free the disk or mend the folder, and the child is not stopped.
    Settings::instance().setOnSavingFails([this, folder](const std::string& reason) {
        savingBox_.emplace("Tavvy's Seaside Day can't save in " + folder + " (" + whyNotSaving(folder, reason) +
                           "). The game plays on, but what is made and earned now will be lost when it ends.");
    });
    Settings::instance().open(folder + "settings.db");
    if (Settings::instance().isHeldElsewhere()) {
        refuse(errors, "Another program is holding the saved game in " + folder +
                           ", so Tavvy's Seaside Day can't start. Close that program, then start the game again.");
        return;
    }
    if (savingBox_) errors.demote();
    lock_ = std::move(lock);
}

SaveFolder::~SaveFolder() { Settings::instance().setOnSavingFails({}); }

}  // namespace tavvy
