#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class Delay : public Copyable<Delay, TimedAction> {
public:
    using Copyable::Copyable;
};

/// A straight move, and the base of all moves. Moves add up: whatever else displaces the node shifts the whole path.
class MoveBy : public Copyable<MoveBy, TimedAction> {
public:
    MoveBy(float seconds, Vec2 delta) : Copyable(seconds), delta_(delta) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    /// Where the path is at `progress`, from its start.
    virtual Vec2 offsetAt(float progress) const { return delta_ * progress; }
    /// For a "to" action's start hook: makes the path end exactly on `destination`.
    void aimAt(Vec2 destination);

    Vec2 delta_;
    Vec2 startPosition_;
    Vec2 previousPosition_;

private:
    Vec2 endPosition_;
    bool aimed_ = false;
};

/// A cubic curve from wherever the node is.
struct BezierCurve {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

/// The curve's points are offsets from the start.
class BezierBy : public Copyable<BezierBy, MoveBy> {
public:
    BezierBy(float seconds, const BezierCurve& curve) : Copyable(seconds, curve.end), curve_(curve) {}

protected:
    Vec2 offsetAt(float t) const override;

    BezierCurve curve_;
};

/// The curve's points lie in the parent's space.
class BezierTo : public Copyable<BezierTo, BezierBy> {
public:
    BezierTo(float seconds, const BezierCurve& curve) : Copyable(seconds, curve), absoluteCurve_(curve) {}

    void startWithTarget(Node* target) override;

protected:
    BezierCurve absoluteCurve_;
};

}  // namespace engine
