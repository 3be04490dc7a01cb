#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Memory.h"
#include "host/desktop/Game.h"
#include "host/desktop/LaunchPicture.h"
#include "host/desktop/Options.h"
#include "host/desktop/Window.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>

/// The desktop bus's library, which SDL uses, loses a buffer of its own.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
/// The leak check can crash on its own guess at the thread-local blocks of a library loaded at run time.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace tavvy {
namespace {

constexpr int kBadUsageStatus = 2;

int fail(const std::string& reason) {
    std::fprintf(stderr, "tavvy: %s\n", reason.c_str());
    return EXIT_FAILURE;
}

std::string fromProgram(const char* path) {
    const std::unique_ptr<char, decltype(&SDL_free)> programFolder(SDL_GetBasePath(), SDL_free);
    return (std::filesystem::path(programFolder ? programFolder.get() : "") / path).lexically_normal();
}

/// Null when it can't be loaded. The library stays until the process ends, as its threads do.
decltype(&tavvyPlay) loadGame() {
    void* library = dlopen(fromProgram(TAVVY_GAME_FROM_PROGRAM).c_str(), RTLD_LAZY);
    return reinterpret_cast<decltype(&tavvyPlay)>(library ? dlsym(library, "tavvyPlay") : nullptr);
}

/// Under the sanitizers, takes the place of the check at exit. Closing the window unloads the graphics driver, and
/// whatever its globals held would then look lost.
void checkForLeaks() {
#ifdef __SANITIZE_ADDRESS__
    __lsan_do_leak_check();
#endif
}

int run(const Options& options) {
    const std::string assets = fromProgram(TAVVY_ASSETS_FROM_PROGRAM);
    if (std::error_code ignored; !std::filesystem::is_directory(assets, ignored)) {
        return fail("no assets in " + assets + "; scripts/build bakes them");
    }

    engine::Memory::configureAllocator();
    std::string error;
    const std::unique_ptr<Window> window = Window::open(options, engine::SurfaceFormat(), error);
    if (!window) return fail(error);
    LaunchPicture(assets + '/' + LaunchPicture::kFile).draw(window->getPixelSize());
    window->present();

    const auto play = loadGame();
    if (!play) return fail(dlerror());
    const bool played = play(*window, options, assets);
    checkForLeaks();
    return played ? EXIT_SUCCESS : EXIT_FAILURE;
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
