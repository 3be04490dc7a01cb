/*
 * Runs one whole game in a window that is already open. `tavvyPlay` readies the engine's shared
 * objects, hands over to `play`, and closes them again whether or not the game played. `play`
 * builds what lives just as long as the game does, launches the application and stays in the main
 * loop until the end. A false result travels straight back to the caller, after the reason has
 * been shown or logged.
 */
#include "host/desktop/Game.h"

#include <filesystem>

#include "app/AppInit.h"
#include "app/DesignShape.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "engine/render/GpuName.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "framework/platform/KXUtils.h"
#include "host/desktop/Box.h"
#include "host/desktop/LaunchPicture.h"
#include "host/desktop/MainLoop.h"
#include "host/desktop/Options.h"
#include "host/desktop/SaveFolder.h"
#include "host/desktop/Window.h"
#include "host/desktop/answers/DesktopHost.h"
#include "host/desktop/answers/DeviceFacts.h"
#include "host/desktop/overlay/Overlay.h"

namespace tavvy {
namespace {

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
    const SaveFolder save(ownFolder ? std::filesystem::absolute(options.dataFolder).string() : device::dataFolder());
    // No message is needed here: the folder's constructor has already shown a box with the reason
    // and waited for it to be closed.
    if (!save.isHeld()) return false;
    // Declared after the overlay that it points to, so that it is destroyed first.
    const DesktopHost host(FileSystem::getWritablePath(), ownFolder ? "" : device::picturesFolder(), &overlay);

    view.setFrameSize(frame);
    if (!application.launch()) {
        engine::logError("The game could not start");
        return false;
    }
    loop.run();
    // Looked at once the loop is over, so a fault found while playing still turns the result into
    // false.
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
    // The first scene is laid out in the window's shape at this moment.
    window.awaitFrame();
    Director::instance().open(window.getPixelSize());
    Director::instance().getView().setShapes(kNarrowestShape.ratio(), kWidestShape.ratio());
    const bool played = play(window, *application, options);
    // The loop, overlay and save folder are gone by now, having ended with `play`.
    KXUtils::end();
    Director::instance().close();
    Settings::instance().close();
    GpuName::forgetAll();
    return played;
}

}  // namespace tavvy
