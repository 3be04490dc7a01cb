/*
 * Feeds SDL's mouse, touch and key events to the view and the event dispatcher. Mouse and touch
 * positions both become fractions of the window first and then pixels of the frame, so that one
 * path serves displays where the two units differ. Real fingers pass through under their own ids,
 * while the mouse plays one or two fingers whose state is kept between events, from press to
 * release.
 */
#include "host/desktop/Input.h"

#include <SDL.h>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace tavvy {
namespace {

// A touch screen's own fingers are never negative.
constexpr View::Finger kMouseFinger = -1;
constexpr View::Finger kSecondMouseFinger = -2;
constexpr float kSecondFingerGapPoints = 100;

View& view() { return Director::instance().getView(); }

// With a frame 1600 pixels wide, a click at 400 in a window of 800 units is the fraction 0.5, and
// so pixel 800.
Vec2 toPixel(Vec2 fractionOfWindow) {
    const Size frame = view().getFrameSize();
    return {fractionOfWindow.x * frame.width, fractionOfWindow.y * frame.height};
}

// The gap is in the game's points, so it grows with the picture: at a scale of 2 the second finger
// is 200 pixels to the right.
Vec2 secondFingerBeside(Vec2 pixel) { return pixel + Vec2{kSecondFingerGapPoints * view().getScaleX(), 0}; }

/// Behind the bars of a letterbox lie nodes that the game has parked out of reach.
bool isOnPicture(Vec2 pixel) { return Rect({}, view().getVisibleSize()).containsPoint(view().pixelToPoint(pixel)); }

void handleFinger(TouchPhase phase, const SDL_TouchFingerEvent& event) {
    const Vec2 pixel = toPixel({event.x, event.y});
    // Just the start of a touch is held to the picture. A finger that slides onto the bars must
    // still report its moves and its end, or the view would think it down.
    if (phase != TouchPhase::Began || isOnPicture(pixel)) view().handleTouch(phase, event.fingerId, pixel);
}

std::optional<KeyCode> deviceKeyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_F1:
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        default: return std::nullopt;
    }
}

void handleKey(const SDL_KeyboardEvent& event) {
    const std::optional<KeyCode> key = deviceKeyFor(event.keysym.sym);
    // A held key counts as one press; the repeats that the system sends are dropped.
    if (!key || event.repeat) return;
    EventDispatcher& dispatcher = EventDispatcher::instance();
    event.type == SDL_KEYDOWN ? dispatcher.dispatchKeyPressed(*key) : dispatcher.dispatchKeyReleased(*key);
}

}  // namespace

void Input::handle(const SDL_Event& event, Size windowSize) {
    const auto pixelOf = [&](const auto& mouse) {
        return toPixel({mouse.x / windowSize.width, mouse.y / windowSize.height});
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) pressMouse(pixelOf(event.button));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) releaseMouse(pixelOf(event.button));
            break;
        case SDL_MOUSEMOTION: moveMouse(pixelOf(event.motion)); break;
        case SDL_FINGERDOWN: handleFinger(TouchPhase::Began, event.tfinger); break;
        case SDL_FINGERMOTION: handleFinger(TouchPhase::Moved, event.tfinger); break;
        case SDL_FINGERUP: handleFinger(TouchPhase::Ended, event.tfinger); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Noted for keys that the game ignores too, as Ctrl is itself one of them.
            ctrlHeld_ = (event.key.keysym.mod & KMOD_CTRL) != 0;
            handleKey(event.key);
            break;
        default: break;
    }
}

void Input::pressMouse(Vec2 pixel) {
    releaseMouse(pixel);  // The last release may have gone to another window.
    if (!isOnPicture(pixel)) return;
    firstFinger_ = pixel;
    view().handleTouch(TouchPhase::Began, kMouseFinger, pixel);
}

void Input::moveMouse(Vec2 pixel) {
    if (!firstFinger_) return;
    if (!hasSecondFinger_ && ctrlHeld_) {
        hasSecondFinger_ = true;
        // The second finger starts beside the resting first one, not beside the mouse, so the move
        // sent next carries the whole distance. At a scale of 2, with the first finger at x 200
        // and the mouse now at 250, it begins at 400 and moves to 450.
        view().handleTouch(TouchPhase::Began, kSecondMouseFinger, secondFingerBeside(*firstFinger_));
    }
    // Once down, the second finger stays until the button is released, even if Ctrl is let go
    // sooner.
    if (hasSecondFinger_) return view().handleTouch(TouchPhase::Moved, kSecondMouseFinger, secondFingerBeside(pixel));
    firstFinger_ = pixel;
    view().handleTouch(TouchPhase::Moved, kMouseFinger, pixel);
}

void Input::releaseMouse(Vec2 pixel) {
    if (!firstFinger_) return;
    if (hasSecondFinger_) view().handleTouch(TouchPhase::Ended, kSecondMouseFinger, secondFingerBeside(pixel));
    // The first finger ends where it was last reported; with two fingers down the mouse is
    // somewhere else.
    view().handleTouch(TouchPhase::Ended, kMouseFinger, *firstFinger_);
    firstFinger_.reset();
    hasSecondFinger_ = false;
}

}  // namespace tavvy
