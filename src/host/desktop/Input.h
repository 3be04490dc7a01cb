#pragma once

#include <optional>

#include "engine/scene/View.h"
#include "framework/Prelude.h"

union SDL_Event;

namespace tavvy {

/// Turns the window's events into the game's touches and keys.
///
/// The mouse is one finger. With Ctrl held that finger stays put, and a second one, beside it, follows the mouse:
/// dragging away zooms, dragging round turns.
class Input {
public:
    /// `windowSize` is in the units of mouse events.
    void handle(const SDL_Event& event, Size windowSize);

private:
    void pressMouse(Vec2 pixel);
    void moveMouse(Vec2 pixel);
    void releaseMouse(Vec2 pixel);

    /// Where the mouse's finger is, while it is down.
    std::optional<Vec2> firstFinger_;
    bool hasSecondFinger_ = false;
    /// As of the event in hand; the keyboard's own state may be several events ahead.
    bool ctrlHeld_ = false;
};

}  // namespace tavvy
