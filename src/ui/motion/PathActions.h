#pragma once

#include "engine/actions/Movers.h"
#include "framework/Prelude.h"

namespace tavvy {

/// Trembles ever more strongly about the start, and returns there when it stops.
class Shake : public TimedAction {
public:
    static ActionPtr create(float seconds, float strength) { return createWithStrength(seconds, strength, strength); }
    static ActionPtr createWithStrength(float seconds, float strengthX, float strengthY);
    Shake(float seconds, Vec2 strength) : TimedAction(seconds), strength_(strength) {}

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Vec2 strength_;
    Vec2 start_;
};

/// Both points are offsets from where the node starts.
struct QuadBezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint;
};

/// Flies along a quadratic curve with the node's x axis leading.
class ArrowPathBezier : public MoveBy {
public:
    static ActionPtr create(float seconds, const QuadBezierConfig& curve);
    ArrowPathBezier(float seconds, const QuadBezierConfig& curve)
        : MoveBy(seconds, curve.endPosition), control_(curve.controlPoint) {}

    void update(float progress) override;

protected:
    Vec2 offsetAt(float t) const override;

private:
    Vec2 control_;
};

/// `bezierTo` with the node's x axis leading.
class AutoBezier : public BezierTo {
public:
    static ActionPtr create(float seconds, const BezierCurve& curve);
    using BezierTo::BezierTo;

    void update(float progress) override;
};

/// Circles counter-clockwise about a centre, by a fixed angle a frame. A second run goes on where the first ended.
class CircleBy : public MoveBy {
public:
    /// `scaleStep` of the first radius is added every frame. With `turnsNode`, the node's y axis leads.
    static ActionPtr create(float seconds, Vec2 center, float degrees, bool turnsNode, float scaleStep);
    CircleBy(float seconds, Vec2 center, float degrees, bool turnsNode, float scaleStep);

    void update(float progress) override;

private:
    Vec2 center_;
    float radiansPerFrame_;
    float scaleStep_;
    bool turnsNode_;
    float scale_ = 1;
    int frames_ = 0;
};

/// Travels `delta.x` points in the direction of `delta`, swinging sideways, with the node's y axis leading.
class SinCurve : public MoveBy {
public:
    /// The wave repeats every 360 / `frequency` points; `phase` is in radians.
    static ActionPtr create(float seconds, Vec2 delta, float amplitude, float offset, float frequency, float phase);
    SinCurve(float seconds, Vec2 delta, float amplitude, float offset, float frequency, float phase)
        : MoveBy(seconds, delta), amplitude_(amplitude), offset_(offset), frequency_(frequency), phase_(phase) {}

    void update(float progress) override;

protected:
    Vec2 offsetAt(float progress) const override;

private:
    float amplitude_;
    float offset_;
    float frequency_;
    float phase_;
};

}  // namespace tavvy
