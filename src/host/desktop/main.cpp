#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>

#include "app/AppInit.h"
#include "app/VisibleRect.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "framework/platform/KXUtils.h"
#include "host/desktop/MainLoop.h"
#include "host/desktop/Options.h"
#include "host/desktop/Window.h"
#include "host/desktop/answers/DesktopHost.h"
#include "host/desktop/answers/DeviceFacts.h"
#include "host/desktop/overlay/Overlay.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>

/// The desktop bus's library, which SDL uses, loses a buffer of its own.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace tavvy {
namespace {

constexpr int kBadUsageStatus = 2;
constexpr float kNarrowestShape = 4.0f / 3;
constexpr float kWidestShape = 21.0f / 9;

int fail(const std::string& reason) {
    std::fprintf(stderr, "tavvy: %s\n", reason.c_str());
    return EXIT_FAILURE;
}

std::string assetFolder() {
    const std::unique_ptr<char, decltype(&SDL_free)> programFolder(SDL_GetBasePath(), SDL_free);
    return (std::filesystem::path(programFolder ? programFolder.get() : "") / TAVVY_ASSETS_FROM_PROGRAM)
        .lexically_normal();
}

/// The largest part of the window that has a shape which the game's pictures fill; the rest is letterboxed.
Size playableFrame(Size window) {
    return {std::min(window.width, std::round(window.height * kWidestShape)),
            std::min(window.height, std::round(window.width / kNarrowestShape))};
}

/// Shows the launch picture before anything else is loaded, then plays until the end.
bool play(Window& window, Application& application, const Image* launchPicture, const Options& options) {
    View& view = Director::instance().getView();
    const Size frame = view.getFrameSize();
    view.setDesignResolutionSize(kDesignSize);
    Overlay overlay(launchPicture);
    MainLoop loop(window, application, overlay);
    loop.drawFrame();

    if (const RefPtr<Image> icon = Image::load("appIcon.png")) window.setIcon(*icon);
    const bool ownFolder = !options.dataFolder.empty();
    FileSystem::setWritablePath(ownFolder ? std::filesystem::absolute(options.dataFolder).string()
                                          : device::dataFolder());
    Settings::instance().open(FileSystem::getWritablePath() + "settings.db");
    const DesktopHost host(FileSystem::getWritablePath(), ownFolder ? "" : device::picturesFolder(), &overlay);

    view.setFrameSize(frame);
    if (!application.launch()) return false;
    loop.run();
    return true;
}

/// Under the sanitizers, takes the place of the check at exit. Closing the window unloads the graphics driver, and
/// whatever its globals held would then look lost.
void checkForLeaks() {
#ifdef __SANITIZE_ADDRESS__
    __lsan_do_leak_check();
#endif
}

int run(const Options& options) {
    const std::string assets = assetFolder();
    if (!FileSystem::directoryExists(assets)) return fail("no assets in " + assets + "; scripts/build bakes them");
    FileSystem::setSearchPaths({assets});
    std::future<RefPtr<Image>> launchPicture = std::async(std::launch::async, [] { return Image::load("launch.png"); });

    std::string error;
    const std::unique_ptr<Application> application = createApplication();
    const std::unique_ptr<Window> window = Window::open(options, application->getSurfaceFormat(), error);
    if (!window) return fail(error);

    Director::instance().open(playableFrame(window->getPixelSize()));
    const bool played = play(*window, *application, launchPicture.get(), options);
    KXUtils::end();
    Director::instance().close();
    Settings::instance().close();
    checkForLeaks();
    return played ? EXIT_SUCCESS : fail("the game could not start");
}

}  // namespace
}  // namespace tavvy

int main(int argc, char** argv) {
    using tavvy::Options;
    const Options options = Options::parse({argv + 1, argv + argc});
    if (!options.error.empty()) {
        std::fprintf(stderr, "tavvy: %s\n\n%s", options.error.c_str(), Options::kUsage);
        return tavvy::kBadUsageStatus;
    }
    if (!options.help) return tavvy::run(options);
    std::fputs(Options::kUsage, stdout);
    return EXIT_SUCCESS;
}
