/*
 * Changes a node's properties over time. Most tweens share one class: a `Property` says how to
 * read and write the value, and a `Goal` works out the end from the start value and the caller's
 * amount. The start is read when a run begins, not when the action is made, so one action can be
 * reused from wherever the node then is. `TimedAction` supplies the progress, and `RotateTo`,
 * `Blink` and `Orbit` cover what this scheme doesn't.
 */
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

/// Up to three numbers of a node that change together.
struct Property {
    Vec3 (*get)(const Node&);
    void (*set)(Node&, Vec3);
};

constexpr Property kScale{[](const Node& n) { return Vec3(n.getScaleX(), n.getScaleY(), 0); },
                          [](Node& n, Vec3 v) { n.setScale(v.x, v.y); }};
// Plain rotation is both skew angles turning alike, which is why the rotation tweens below pass
// the same degrees twice.
constexpr Property kRotation{[](const Node& n) { return Vec3(n.getRotationSkewX(), n.getRotationSkewY(), 0); },
                             [](Node& n, Vec3 v) {
                                 n.setRotationSkewX(v.x);
                                 n.setRotationSkewY(v.y);
                             }};
constexpr Property kRotation3D{[](const Node& n) { return n.getRotation3D(); },
                               [](Node& n, Vec3 v) { n.setRotation3D(v); }};
constexpr Property kShear{[](const Node& n) { return Vec3(n.getSkewX(), n.getSkewY(), 0); },
                          [](Node& n, Vec3 v) {
                              n.setSkewX(v.x);
                              n.setSkewY(v.y);
                          }};
// Only x is used. Rounding to the nearest whole number keeps the fade even, where a bare cast
// would turn 127.6 into 127.
constexpr Property kOpacity{[](const Node& n) { return Vec3(n.getOpacity(), 0, 0); },
                            [](Node& n, Vec3 v) { n.setOpacity(static_cast<int>(std::lround(v.x))); }};

/// Works out a tween's end from the value at its start and the amount that the caller gave.
using Goal = Vec3 (*)(Vec3 start, Vec3 amount);

Vec3 absolute(Vec3, Vec3 amount) { return amount; }
Vec3 sum(Vec3 start, Vec3 amount) { return start + amount; }
// Multiplies the start value, so a scale of 0.5 with factor 2 ends at 1, and a scale of 0 stays 0.
Vec3 product(Vec3 start, Vec3 amount) { return {start.x * amount.x, start.y * amount.y, 0}; }

class Tween : public Copyable<Tween, TimedAction> {
public:
    Tween(float seconds, const Property& property, Goal goal, Vec3 amount)
        : Copyable(seconds), property_(property), goal_(goal), amount_(amount) {}

    // The end is worked out anew for each run, so relative tweens add up: `rotateBy` with 30
    // degrees, run twice, turns the node by 60.
    void startWithTarget(Node* target) override {
        from_ = property_.get(*target);
        to_ = goal_(from_, amount_);
    }
    void update(float progress) override {
        // At 1 the end value is set as it is, free of rounding errors. Progress beyond 1 runs past
        // the end: from 0 to 100, progress 1.1 gives 110.
        property_.set(*getTarget(), progress == 1 ? to_ : from_ + (to_ - from_) * progress);
    }

protected:
    Vec3 from_;
    Vec3 to_;

private:
    Property property_;
    Goal goal_;
    Vec3 amount_;
};

// Wraps `Tween` in `Copyable` once more, so that `clone` makes a `RotateTo` and keeps the start
// hook below.
class RotateTo : public Copyable<RotateTo, Tween> {
public:
    RotateTo(float seconds, float degrees) : Copyable(seconds, kRotation, absolute, Vec3(degrees, degrees, 0)) {}

    // Starts from the same attitude, counted within half a turn of the goal.
    void startWithTarget(Node* target) override {
        Tween::startWithTarget(target);
        // Moves the start by whole turns and leaves the goal alone. From 350 to 10 the difference
        // of -340 has the remainder 20, so the start becomes -10 and the node turns 20 degrees
        // forwards.
        const auto nearest = [](float from, float to) { return to - std::remainder(to - from, 360.0f); };
        from_ = {nearest(from_.x, to_.x), nearest(from_.y, to_.y), 0};
    }
};

class Blink : public Copyable<Blink, TimedAction> {
public:
    Blink(float seconds, int blinks) : Copyable(seconds), blinks_(blinks) {}

    void startWithTarget(Node* target) override { wasVisible_ = target->isVisible(); }
    void update(float progress) override {
        // Each blink is hidden in its first half and shown in its second: with 2 blinks, progress
        // 0.1 gives 0.2, hidden, and 0.3 gives 0.6, shown. The finishing step is left out, as
        // `stop` sets the final state.
        if (!isDone()) getTarget()->setVisible(std::fmod(progress * blinks_, 1.0f) > 0.5f);
    }
    // Runs after an early stop too, so a node caught in a hidden half gets its former visibility
    // back.
    void stop() override { getTarget()->setVisible(wasVisible_); }

private:
    int blinks_;
    bool wasVisible_ = true;
};

class Orbit : public Copyable<Orbit, TimedAction> {
public:
    Orbit(float seconds, Vec2 angles, Vec2 change) : Copyable(seconds), angles_(angles), change_(change) {}

    // Counts from the angles given by the caller, not from the node's present orbit, so each run
    // starts at the same attitude.
    void update(float progress) override {
        const Vec2 now = angles_ + change_ * progress;
        getTarget()->setOrbit(now.x, now.y);
    }

private:
    Vec2 angles_;
    Vec2 change_;
};

ActionPtr tween(float seconds, const Property& property, Goal goal, Vec3 amount) {
    return makeRef<Tween>(seconds, property, goal, amount);
}

}  // namespace

ActionPtr scaleTo(float seconds, float scale) { return scaleTo(seconds, scale, scale); }

ActionPtr scaleTo(float seconds, float x, float y) { return tween(seconds, kScale, absolute, {x, y, 0}); }

ActionPtr scaleBy(float seconds, float factor) { return scaleBy(seconds, factor, factor); }

ActionPtr scaleBy(float seconds, float x, float y) { return tween(seconds, kScale, product, {x, y, 0}); }

ActionPtr rotateTo(float seconds, float degrees) { return makeRef<RotateTo>(seconds, degrees); }

ActionPtr rotateBy(float seconds, float degrees) { return tween(seconds, kRotation, sum, {degrees, degrees, 0}); }

ActionPtr rotateBy(float seconds, Vec3 degrees) { return tween(seconds, kRotation3D, sum, degrees); }

ActionPtr skewTo(float seconds, float degreesX, float degreesY) {
    return tween(seconds, kShear, absolute, {degreesX, degreesY, 0});
}

ActionPtr fadeTo(float seconds, int opacity) { return tween(seconds, kOpacity, absolute, {opacity, 0, 0}); }

ActionPtr fadeIn(float seconds) { return fadeTo(seconds, kOpaque); }

ActionPtr fadeOut(float seconds) { return fadeTo(seconds, 0); }

ActionPtr blink(float seconds, int blinks) { return makeRef<Blink>(seconds, blinks); }

ActionPtr orbitCamera(float seconds, float turnDegrees, float turnChange, float axisDegrees, float axisChange) {
    // Both vectors hold the turn in x and the axis in y, so that `update` can add them as pairs.
    return makeRef<Orbit>(seconds, Vec2{turnDegrees, axisDegrees}, Vec2{turnChange, axisChange});
}

}  // namespace engine
