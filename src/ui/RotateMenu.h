#pragma once

#include <functional>

#include "engine/nodes/Menu.h"
#include "framework/Prelude.h"

namespace tavvy {

/// A window-sized merry-go-round seen from slightly above: the item in front is lowest, largest and opaque.
/// It turns by itself until it is dragged, and snaps to an item when let go. Angles are in radians.
class RotateMenu : public Layer {
public:
    static RotateMenu* create();
    bool init() override;

    /// The item waits in the middle until the ring is laid out.
    void addMenuItem(MenuItem* item);
    /// Null when there are no items.
    MenuItem* getCurrentItem() const;

    /// Spreads the items evenly, the first in front.
    void spread();
    /// Spreads the items and starts the slow turn.
    void runRotation();
    /// Turns by `count` items and runs the listener. Forward brings the items on the left to the front.
    /// Jumps share one tally, so only a ring's first goes the whole way.
    void runJump(int count, bool forward);
    virtual const std::function<void()>& getListener() const { return listener_; }
    virtual void setListener(std::function<void()> listener) { listener_ = std::move(listener); }

    void updatePosition();
    void updatePositionWithAnimation();
    /// Rounds the angle to an item; a third of the way in the given direction is enough to reach the next.
    void rectify(bool forward);
    void reset() { angle_ = 0; }
    float disToAngle(float distance) const { return distance / (getContentSize().width / 2) * unitAngle_; }
    /// A value that climbs to 1 by `step` a call, and then falls to 0 for good.
    float rotateRigid(float step);

    float getAngle() const { return angle_; }
    void setAngle(float angle) { angle_ = angle; }
    float getUnitAngle() const { return unitAngle_; }
    void setUnitAngle(float angle) { unitAngle_ = angle; }

private:
    struct Pose {
        Vec2 position;
        int opacity = 0;
        float scale = 1;

        int z() const { return -static_cast<int>(position.y); }
    };

    Pose poseOf(int index) const;
    void turnBy(float angle);
    void stopItems();
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);

    RefVector<MenuItem> items_;
    std::function<void()> listener_;
    float angle_ = 0;
    float unitAngle_ = 0;
    float jumpTurned_ = 0;
    bool rampRising_ = true;
    float ramp_ = 0;
};

}  // namespace tavvy
