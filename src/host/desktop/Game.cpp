#include "host/desktop/Game.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/AppInit.h"
#include "app/VisibleRect.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "engine/render/GpuName.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "framework/platform/KXUtils.h"
#include "host/desktop/Box.h"
#include "host/desktop/FolderLock.h"
#include "host/desktop/LaunchPicture.h"
#include "host/desktop/MainLoop.h"
#include "host/desktop/Options.h"
#include "host/desktop/Window.h"
#include "host/desktop/answers/DesktopHost.h"
#include "host/desktop/answers/DeviceFacts.h"
#include "host/desktop/overlay/Overlay.h"

namespace tavvy {
namespace {

constexpr float kNarrowestShape = 4.0f / 3;
constexpr float kWidestShape = 21.0f / 9;

/// The largest part of the window that has a shape which the game's pictures fill; the rest is letterboxed.
Size playableFrame(Size window) {
    return {std::min(window.width, std::round(window.height * kWidestShape)),
            std::min(window.height, std::round(window.width / kNarrowestShape))};
}

/// Why nothing can be saved in the folder, in plain words: those of the folder's own fault where it has one, as when it
/// is a file or may not be written, or else the settings' reason, as for a full disk.
std::string whyNotSaving(const std::string& folder, const std::string& settingsReason) {
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return settingsReason;
    std::string reason = std::strerror(errno);
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

/// Tells why the game can't go on, and waits until that has been read.
std::unique_ptr<FolderLock> refuse(engine::HeldErrors& errors, const std::string& why) {
    errors.demote();
    Box(why).awaitClosing();
    return nullptr;
}

/// Holds the data folder and reads the settings there; or holds nothing, once it has said why the game can't play.
/// When nothing can be saved there, the box that says so is `savingBox`, and the game plays on.
std::unique_ptr<FolderLock> openSave(const std::string& dataFolder, std::optional<Box>& savingBox) {
    // The layers below tell of a fault in their own words, and the box in plain ones; theirs are the developer's.
    engine::HeldErrors errors;
    FileSystem::setWritablePath(dataFolder);
    const std::string folder = FileSystem::getWritablePath();
    auto lock = std::make_unique<FolderLock>(folder);
    if (!lock->isHeld()) {
        return refuse(errors,
                      "Tavvy's Seaside Day is already running, on the same saved game. Switch to that "
                      "window to play.");
    }
    // Said once, and the game plays on: a grown-up may free the disk or mend the folder, and the child is not stopped.
    Settings::instance().setOnSavingFails([&savingBox, folder](const std::string& reason) {
        savingBox.emplace("Tavvy's Seaside Day can't save in " + folder + " (" + whyNotSaving(folder, reason) +
                          "). The game plays on, but what is made and earned now will be lost when it ends.");
    });
    Settings::instance().open(folder + "settings.db");
    if (Settings::instance().isHeldElsewhere()) {
        return refuse(errors, "Another program is holding the saved game in " + folder +
                                  ", so Tavvy's Seaside Day can't start. Close that program, then start the game "
                                  "again.");
    }
    if (savingBox) errors.demote();
    return lock;
}

bool play(Window& window, Application& application, const Options& options) {
    View& view = Director::instance().getView();
    const Size frame = view.getFrameSize();
    view.setDesignResolutionSize(kDesignSize);
    Overlay overlay(Image::load(LaunchPicture::kFile));
    MainLoop loop(window, application, overlay);

    if (const RefPtr<Image> icon = Image::load("appIcon.png")) {
        window.setIcon(icon->getData(), icon->getWidth(), icon->getHeight());
    }
    const bool ownFolder = !options.dataFolder.empty();
    std::optional<Box> savingBox;
    const struct Forget {
        ~Forget() { Settings::instance().setOnSavingFails({}); }
    } forget;
    const std::unique_ptr<FolderLock> save =
        openSave(ownFolder ? std::filesystem::absolute(options.dataFolder).string() : device::dataFolder(), savingBox);
    if (!save) return false;
    const DesktopHost host(FileSystem::getWritablePath(), ownFolder ? "" : device::picturesFolder(), &overlay);

    view.setFrameSize(frame);
    if (!application.launch()) {
        std::fputs("tavvy: the game could not start\n", stderr);
        return false;
    }
    loop.run();
    if (const std::string& fault = KXUtils::getInstallationFault(); !fault.empty()) {
        Box(fault).awaitClosing();
        return false;
    }
    return true;
}

}  // namespace

bool tavvyPlay(Window& window, const Options& options, const std::string& assetFolder) {
    FileSystem::setSearchPaths({assetFolder});
    const std::unique_ptr<Application> application = createApplication();
    Director::instance().open(playableFrame(window.getPixelSize()));
    const bool played = play(window, *application, options);
    KXUtils::end();
    Director::instance().close();
    Settings::instance().close();
    GpuName::forgetAll();
    return played;
}

}  // namespace tavvy
