#include "host/desktop/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "engine/render/GL.h"
#include "host/desktop/Options.h"
#include "host/desktop/Surface.h"

namespace tavvy {
namespace {

constexpr const char* kTitle = "Tavvy's Seaside Day";
constexpr int kBytesPerPixel = 4;
/// A software rasteriser starts a thread for every core and keeps them all busy, also on frames that change little.
/// Two fill a whole frame in time.
constexpr const char* kRasteriserThreads = "2";
constexpr uint8_t kOpaque = 255;

std::string withReason(const std::string& failure) { return failure + " (" + SDL_GetError() + ")"; }

bool connectToDisplay() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // With no display SDL falls back on a driver that shows nothing, which will do only if it was asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) || (driver != "offscreen" && driver != "dummy")) return true;
    SDL_SetError("neither X11 nor Wayland answers");
    return false;
}

SDL_Window* createWindow(const Options& options) {
    SDL_Rect bounds{0, 0, options.width, options.height};
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        // The game takes its shape from the first size it sees, so that must be the screen's already.
        SDL_GetDisplayBounds(0, &bounds);
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    return SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, bounds.w, bounds.h, flags);
}

Size measure(SDL_Window* window, void (*getSize)(SDL_Window*, int*, int*)) {
    int width = 0;
    int height = 0;
    getSize(window, &width, &height);
    return {SDL_max(width, 1), SDL_max(height, 1)};
}

}  // namespace

std::unique_ptr<Window> Window::open(const Options& options, const SurfaceFormat& format, std::string& error) {
    std::unique_ptr<Window> window(new Window);
    if (!connectToDisplay()) {
        error = withReason("there is no display to open a window on");
        return nullptr;
    }
    askForSurface(format);
    setenv("LP_NUM_THREADS", kRasteriserThreads, false);
    window->window_ = createWindow(options);
    window->context_ = window->window_ ? SDL_GL_CreateContext(window->window_) : nullptr;
    if (!window->context_) {
        error = withReason("this display offers no OpenGL ES 2");
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput();
    return window;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

Size Window::getPixelSize() const { return measure(window_, SDL_GL_GetDrawableSize); }

Size Window::getSize() const { return measure(window_, SDL_GetWindowSize); }

void Window::setIcon(uint8_t* pixels, int width, int height) const {
    constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, SDL_BITSPERPIXEL(kFormat),
                                                              width * SDL_BYTESPERPIXEL(kFormat), kFormat);
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void Window::present() const { SDL_GL_SwapWindow(window_); }

void Window::tell(const std::string& message) const {
    std::fprintf(stderr, "tavvy: %s\n", message.c_str());
    // A window without a desktop, as under the offscreen driver, has no way to show it; the line above is all.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, kTitle, message.c_str(), window_);
}

// Buffers that take turns would show an older picture there, never the pixel just drawn.
bool Window::keepsPictureAfterPresent() const {
    constexpr uint8_t kMarks[][kBytesPerPixel] = {{1, 2, 3, kOpaque}, {3, 2, 1, kOpaque}};
    constexpr float kChannelMaximum = 255;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    bool keeps = true;
    for (const auto& mark : kMarks) {
        glClearColor(mark[0] / kChannelMaximum, mark[1] / kChannelMaximum, mark[2] / kChannelMaximum, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        present();
        uint8_t seen[kBytesPerPixel] = {};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, seen);
        keeps &= std::equal(std::begin(seen), std::end(seen) - 1, std::begin(mark));
    }
    glDisable(GL_SCISSOR_TEST);
    return keeps;
}

}  // namespace tavvy
