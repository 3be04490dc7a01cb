#include "host/desktop/Game.h"

#include <filesystem>

#include "app/AppInit.h"
#include "app/VisibleRect.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "engine/render/GpuName.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "framework/platform/KXUtils.h"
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
    FileSystem::setWritablePath(ownFolder ? std::filesystem::absolute(options.dataFolder).string()
                                          : device::dataFolder());
    const FolderLock save(FileSystem::getWritablePath());
    if (!save.isHeld()) {
        window.tell("Tavvy's Seaside Day is already running, on the same saved game. Switch to that window to play.");
        return false;
    }
    const std::string folder = FileSystem::getWritablePath();
    // Said once, and the game plays on: a grown-up may free the disk or mend the folder, and the child is not stopped.
    Settings::instance().setOnSavingFails([&window, folder](const std::string& reason) {
        window.tell("Tavvy's Seaside Day can't save in " + folder + " (" + reason +
                    "). The game plays on, but what is made and earned now will be lost when it ends.");
    });
    const struct Forget {
        ~Forget() { Settings::instance().setOnSavingFails({}); }
    } forget;
    Settings::instance().open(folder + "settings.db");
    if (Settings::instance().isHeldElsewhere()) {
        window.tell("Another program is holding the saved game in " + folder +
                    ", so Tavvy's Seaside Day can't start. Close that program, then start the game again.");
        return false;
    }
    const DesktopHost host(FileSystem::getWritablePath(), ownFolder ? "" : device::picturesFolder(), &overlay);

    view.setFrameSize(frame);
    if (!application.launch()) return false;
    loop.run();
    if (const std::string& fault = KXUtils::getInstallationFault(); !fault.empty()) {
        window.tell(fault);
        return false;
    }
    return true;
}

}  // namespace

bool tavvyPlay(Window& window, const Options& options, const std::string& assetFolder) {
    FileSystem::setSearchPaths({assetFolder});
    const std::unique_ptr<Application> application = createApplication();
    // The first scene is laid out in the window's shape at this moment.
    window.awaitFrame();
    Director::instance().open(window.getPixelSize());
    // The game's pictures fill these shapes; a window beyond them is letterboxed.
    Director::instance().getView().setShapes(kNarrowestShape, kWidestShape);
    const bool played = play(window, *application, options);
    KXUtils::end();
    Director::instance().close();
    Settings::instance().close();
    GpuName::forgetAll();
    return played;
}

}  // namespace tavvy
