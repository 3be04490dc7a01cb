#include "host/desktop/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <utility>

#include "app/DesignShape.h"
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

constexpr int kDesignWidth = static_cast<int>(kDesignSize.width);
constexpr int kDesignHeight = static_cast<int>(kDesignSize.height);

/// The largest size that fits, of a shape from the narrowest to the design's, and no larger than the design.
std::pair<int, int> largestFitting(int roomWidth, int roomHeight) {
    int height = std::min(kDesignHeight, roomHeight);
    const int width = std::min(roomWidth, (height * kDesignWidth + kDesignHeight / 2) / kDesignHeight);
    if (width * kNarrowestShape.heights < height * kNarrowestShape.widths) {
        height = width * kNarrowestShape.heights / kNarrowestShape.widths;
    }
    return {width, height};
}

/// The window's inside, placed so that the whole window, frame and all, is in the middle of `usable`, or at its
/// top left when it is larger: its title bar stays on the screen.
ScreenArea centredIn(const ScreenArea& usable, int width, int height, const WindowFrame& frame) {
    const int outerWidth = frame.left + width + frame.right;
    const int outerHeight = frame.top + height + frame.bottom;
    return {usable.x + std::max(0, (usable.width - outerWidth) / 2) + frame.left,
            usable.y + std::max(0, (usable.height - outerHeight) / 2) + frame.top, width, height};
}

ScreenArea areaOf(const SDL_Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

/// The screen that a window opens on first, as a whole and less its panels.
std::pair<ScreenArea, ScreenArea> measureScreen() {
    constexpr int kDisplay = 0;
    SDL_Rect bounds{0, 0, kDesignWidth, kDesignHeight};
    SDL_GetDisplayBounds(kDisplay, &bounds);
    SDL_Rect usable = bounds;
    if (SDL_GetDisplayUsableBounds(kDisplay, &usable) != 0) usable = bounds;
    return {areaOf(bounds), areaOf(usable)};
}

void carryOut(SDL_Window* window, const WindowPlan& plan) {
    if (plan.fullscreen) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowSize(window, plan.area.width, plan.area.height);
    SDL_SetWindowPosition(window, plan.area.x, plan.area.y);
}

SDL_Window* createWindow(const Options& options) {
    const auto [screen, usable] = measureScreen();
    const WindowPlan plan = Window::plan(options, screen, usable, {});
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The game takes its shape from the first size it sees, so a full screen must have the screen's size already.
    if (plan.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const ScreenArea& area = plan.area;
    return SDL_CreateWindow(kTitle, area.x, area.y, area.width, area.height, flags);
}

Size measure(SDL_Window* window, void (*getSize)(SDL_Window*, int*, int*)) {
    int width = 0;
    int height = 0;
    getSize(window, &width, &height);
    return {SDL_max(width, 1), SDL_max(height, 1)};
}

}  // namespace

WindowPlan Window::plan(const Options& options, const ScreenArea& screen, const ScreenArea& usable,
                        const WindowFrame& frame) {
    if (options.fullscreen) return {screen, true};
    if (options.width > 0) return {centredIn(usable, options.width, options.height, frame), false};
    const auto [width, height] =
        largestFitting(usable.width - frame.left - frame.right, usable.height - frame.top - frame.bottom);
    if (width < kSmallestWidth || height < kSmallestHeight) return {screen, true};
    return {centredIn(usable, width, height, frame), false};
}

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
    window->options_ = options;
    window->openedAt_ = SDL_GetTicks64();
    window->fitToFrame();
    SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput();
    return window;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool Window::fillsItsPlace() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) != 0;
}

void Window::fitToFrame() {
    // A desktop may maximise the window as it opens; restored, it takes the size that it opened at, which left no room
    // for a frame, and it is fitted then.
    if (fitted_ || fillsItsPlace()) return;
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return;
    if (frame == WindowFrame{}) return;
    fitted_ = true;
    const auto [screen, usable] = measureScreen();
    carryOut(window_, plan(options_, screen, usable, frame));
}

void Window::awaitFrame() {
    constexpr Uint32 kPollMilliseconds = 10;
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return;
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) return;
    while (!fitted_ && !fillsItsPlace() && SDL_GetTicks64() < openedAt_ + kFrameWaitMilliseconds) {
        SDL_PumpEvents();
        fitToFrame();
        if (!fitted_) SDL_Delay(kPollMilliseconds);
    }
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
