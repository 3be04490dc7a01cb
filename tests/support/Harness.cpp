/*
 * Runs the engine frame by frame for tests, without a visible window or real time. The constructor
 * sets up process-wide parts, from allocator and GL surface to settings and Director, and the
 * destructor closes them, which is why two harnesses can't live at once. Waits, slides and taps
 * all come down to stepOnce() for time and sendTouch() for input, so a subclass can watch or
 * change both there. Drawing is separate and moves no clock.
 */
#include "support/Harness.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Memory.h"
#include "engine/core/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "framework/platform/KXUtils.h"
#include "host/desktop/Surface.h"

namespace tavvy::test {
namespace {

// In milliseconds since the Unix epoch. A fixed start makes whatever depends on the date come out
// the same in each run.
constexpr std::int64_t kStartOfPlay = 1'750'507'200'000;  // Noon UTC on 21 June 2025.
// The finger stays down for 3 frames, 0.05 s, so the game sees the press before the release.
constexpr int kTapFrames = 3;

[[noreturn]] void failWithoutGl() { throw std::runtime_error(std::string("no off-screen GL: ") + SDL_GetError()); }

// One context serves the whole process; only its surface changes with the size.
void makeSurfaceCurrent(Size size) {
    static SDL_Window* window = nullptr;
    static SDL_GLContext context = nullptr;
    if (!context) {
        // SDL picks its video driver during initialisation, so this must come first; `true`
        // overrides a value from the environment.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", true);
        // Otherwise SDL turns an interrupt into a quit event, and Ctrl+C would not end a test run.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) failWithoutGl();
        askForSurface({});
    }
    SDL_Window* former = window;
    window = SDL_CreateWindow("", 0, 0, static_cast<int>(size.width), static_cast<int>(size.height), SDL_WINDOW_OPENGL);
    if (window && !context) context = SDL_GL_CreateContext(window);
    if (!window || !context || SDL_GL_MakeCurrent(window, context) != 0) failWithoutGl();
    // The old window goes only after the context has moved to the new one, so the context keeps a
    // surface throughout.
    if (former) SDL_DestroyWindow(former);
}

std::string makeTemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "tavvy-XXXXXX";
    // mkdtemp() writes the real name over the six X's in place, so `pattern` is then the folder's
    // path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("can't create a folder like " + pattern);
    return pattern;
}

// Rounds to the nearest frame: 0.6 s gives 36, and less than 1/120 s gives none.
int framesIn(float seconds) { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

}  // namespace

// The order counts: a GL context must be current before anything draws, and the clock and seed are
// fixed before the Director opens.
Harness::Harness(const HarnessOptions& options) : ownsDataDir_(options.dataDir.empty()) {
    Memory::configureAllocator();
    makeSurfaceCurrent(options.size);
    Clock::useVirtual(kStartOfPlay);
    Random::fixSeed(options.seed);

    FileSystem::addSearchPath(assetFolder());
    // The list is shared by the whole process, so misses of an earlier harness would be blamed on
    // this one.
    FileSystem::clearMissingAssets();
    FileSystem::setWritablePath(ownsDataDir_ ? makeTemporaryFolder()
                                             : std::filesystem::absolute(options.dataDir).string());
    // Read back rather than kept from above, since the file name is appended to it without a
    // separator.
    dataDir_ = FileSystem::getWritablePath();
    Settings::instance().open(dataDir_ + "settings.db");

    Director::instance().open(options.size);
    Director::instance().getView().setDesignResolutionSize(kDesignSize);
}

Harness::~Harness() {
    Director::instance().getView().cancelAllTouches();
    KXUtils::end();
    Director::instance().close();
    Settings::instance().close();
    std::error_code ignored;
    // Only a folder made here is removed, and only once the settings in it are closed. The error
    // code keeps a failed removal from throwing out of a destructor.
    if (ownsDataDir_) std::filesystem::remove_all(dataDir_, ignored);
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        stepOnce();
        // Frames are counted only while an interval is set. With 3, the third and sixth steps
        // draw; a draw() in between starts the count again.
        if (drawInterval_ > 0 && ++framesUndrawn_ >= drawInterval_) draw();
    }
}

void Harness::stepOnce() {
    // The clock moves first, so the engine sees the new time within this frame.
    Clock::advance(1.0 / kFramesPerSecond);
    Director::instance().step();
}

void Harness::wait(float seconds) { step(framesIn(seconds)); }

bool Harness::waitUntil(const std::function<bool()>& condition, float seconds) {
    // Tests the condition once more than it steps: 0.05 s allows 3 frames and 4 tests, the last
    // after the final frame.
    for (int framesLeft = framesIn(seconds); !condition(); --framesLeft) {
        if (framesLeft <= 0) return false;
        step();
    }
    return true;
}

void Harness::sendTouch(TouchPhase phase, int finger, Vec2 point) {
    // Remembers the point, in world coordinates, for touchUp(), touchCancel() and slide(), which
    // take no starting point. at() throws for a finger outside 0 to 9.
    fingers_.at(finger) = point;
    View& view = Director::instance().getView();
    view.handleTouch(phase, finger, view.pointToPixel(point));
}

void Harness::touchDown(Vec2 point, int finger) { sendTouch(TouchPhase::Began, finger, point); }

void Harness::touchMove(Vec2 point, int finger) { sendTouch(TouchPhase::Moved, finger, point); }

void Harness::touchUp(int finger) { sendTouch(TouchPhase::Ended, finger, fingers_.at(finger)); }

void Harness::touchCancel(int finger) { sendTouch(TouchPhase::Cancelled, finger, fingers_.at(finger)); }

void Harness::slide(Vec2 to, float seconds, int finger) {
    const Vec2 from = fingers_.at(finger);
    // At least one frame, so that even a slide of 0 seconds reaches its end.
    const int frames = std::max(framesIn(seconds), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        step();
        // The last move uses `to` itself, so rounding in lerp() can't leave the finger beside it.
        touchMove(frame == frames ? to : from.lerp(to, static_cast<float>(frame) / frames), finger);
    }
}

void Harness::tap(Vec2 point) {
    touchDown(point);
    step(kTapFrames);
    touchUp();
    // One more frame lets the game act on the release before the caller looks.
    step();
}

void Harness::drag(Vec2 from, Vec2 to, float seconds) {
    touchDown(from);
    slide(to, seconds);
    touchUp();
    step();
}

void Harness::pressKey(KeyCode key) {
    EventDispatcher::instance().dispatchKeyPressed(key);
    EventDispatcher::instance().dispatchKeyReleased(key);
    step();
}

void Harness::draw() {
    framesUndrawn_ = 0;
    Director::instance().draw();
    Director::instance().getRenderer().endFrame();
    // Waits for the GPU, so the frame is complete when draw() returns.
    glFinish();
}

RefPtr<Image> Harness::screenshot() {
    draw();
    const Size size = Director::instance().getView().getFrameSize();
    RefPtr<Image> image = Image::blank(static_cast<int>(size.width), static_cast<int>(size.height));
    glReadPixels(0, 0, image->getWidth(), image->getHeight(), GL_RGBA, GL_UNSIGNED_BYTE, image->getData());
    // GL hands over the bottom row first, while images here start at the top.
    image->flipVertically();
    return image;
}

Color4B Harness::pixelAt(Vec2 point) {
    draw();
    const View& view = Director::instance().getView();
    const Vec2 pixel = view.pointToPixel(point);
    Color4B color;
    // View pixels count down from the top, GL rows up from the bottom: in a frame 768 high, y =
    // 100 becomes 668. Each call draws a whole frame, so many points are cheaper to read from one
    // screenshot().
    glReadPixels(static_cast<int>(pixel.x), static_cast<int>(view.getFrameSize().height - pixel.y), 1, 1, GL_RGBA,
                 GL_UNSIGNED_BYTE, &color);
    return color;
}

}  // namespace tavvy::test

/// Libraries that keep memory for good: the session bus's, which SDL uses on a desktop, the baker's font lookup, and
/// the software GL driver, which can lose a deleted texture. One that we never delete is reachable and no leak anyway.
extern "C" const char* __lsan_default_suppressions() {
    // The sanitizer runtime looks this function up by name, so its spelling and C linkage must
    // stay.
    return "leak:libdbus-1.so\nleak:libfontconfig\nleak:swrast_dri.so\n";
}

/// The leak check guesses the size of a loaded library's thread storage, now and then wrongly, and then crashes.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
