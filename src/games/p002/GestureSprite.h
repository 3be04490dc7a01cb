#pragma once

#include <array>
#include <functional>

#include "engine/events/EventListener.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "framework/Prelude.h"

namespace tavvy {

/// Recognises a sideways swipe anywhere on the screen, while two hint sprites blink. It starts hidden and deaf.
class GestureSprite : public Layer {
public:
    using SwipeCallback = std::function<void(bool toTheRight)>;

    /// The sprites stay where they are in the tree. A swipe must be longer than `threshold` points.
    static GestureSprite* create(Sprite* first, Sprite* second, float threshold);
    using Layer::init;
    bool init(Sprite* first, Sprite* second, float threshold);
    void onExit() override;

    /// Shows the hints and listens, or does neither.
    void setGuestureVisible(bool visible);
    /// Runs at most once a touch.
    void setTouchListener(SwipeCallback callback) { onSwipe_ = std::move(callback); }
    const SwipeCallback& getTouchListener() const { return onSwipe_; }

private:
    bool beginTouch(Touch* touch, Event* event);
    void checkForSwipe();

    RefPtr<TouchListener> listener_;
    SwipeCallback onSwipe_;
    std::array<WeakPtr<Sprite>, 2> hints_;
    Vec2 touchStart_;
    Vec2 touchNow_;
    float threshold_ = 0;
};

}  // namespace tavvy
