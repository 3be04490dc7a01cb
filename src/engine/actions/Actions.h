#pragma once

#include <functional>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Easing.h"
#include "engine/actions/Movers.h"

/// The vocabulary of actions. They compose as values: `sequence(delay(1), easeBackOut(scaleTo(0.3f, 1)), call(done))`.
namespace engine {

// Combinators. Time left over by one step carries into the next.

/// A null step ends the sequence.
ActionPtr sequence(std::vector<ActionPtr> steps);
template <class... Steps>
ActionPtr sequence(const ActionPtr& first, const Steps&... rest) {
    return sequence(std::vector<ActionPtr>{first, ActionPtr(rest)...});
}
/// Lasts as long as its longest part; null parts are left out.
ActionPtr parallel(std::vector<ActionPtr> parts);
template <class... Parts>
ActionPtr parallel(const ActionPtr& first, const Parts&... rest) {
    return parallel(std::vector<ActionPtr>{first, ActionPtr(rest)...});
}
ActionPtr repeat(ActionPtr round, unsigned times);
/// A round that takes no time runs once a frame.
ActionPtr repeatForever(ActionPtr round);
ActionPtr tagged(int tag, ActionPtr action);

// ---- Instant actions ----

/// An empty function does nothing.
ActionPtr call(std::function<void()> function);
ActionPtr callWithNode(std::function<void(Node*)> function);
ActionPtr showNode();
ActionPtr hideNode();
ActionPtr place(Vec2 position);
ActionPtr removeSelf(bool cleanup = true);

// ---- Timed actions ----

ActionPtr delay(float seconds);
ActionPtr moveTo(float seconds, Vec2 position);
ActionPtr moveBy(float seconds, Vec2 delta);
ActionPtr jumpTo(float seconds, Vec2 position, float height, int jumps);
ActionPtr jumpBy(float seconds, Vec2 delta, float height, int jumps);
ActionPtr bezierTo(float seconds, const BezierCurve& curve);
ActionPtr bezierBy(float seconds, const BezierCurve& curve);
ActionPtr scaleTo(float seconds, float scale);
ActionPtr scaleTo(float seconds, float x, float y);
ActionPtr scaleBy(float seconds, float factor);
ActionPtr scaleBy(float seconds, float x, float y);
/// Takes the short way round.
ActionPtr rotateTo(float seconds, float degrees);
ActionPtr rotateBy(float seconds, float degrees);
/// About the x, y and z axes.
ActionPtr rotateBy(float seconds, Vec3 degrees);
ActionPtr skewTo(float seconds, float degreesX, float degreesY);
/// Fades start from the node's opacity at that moment.
ActionPtr fadeTo(float seconds, int opacity);
ActionPtr fadeIn(float seconds);
ActionPtr fadeOut(float seconds);
/// Leaves the node as visible as it found it.
ActionPtr blink(float seconds, int blinks);
/// Turns the node in depth as if the eye went round it; see `Node::setOrbit`. A turn of 90 degrees is edge-on.
ActionPtr orbitCamera(float seconds, float turnDegrees, float turnChange, float axisDegrees = 0, float axisChange = 0);

// ---- Easings ----

ActionPtr ease(Easing easing, ActionPtr action);
/// Short for the easings in common use.
inline ActionPtr easeSineIn(ActionPtr action) { return ease(Easing::SineIn, std::move(action)); }
inline ActionPtr easeSineOut(ActionPtr action) { return ease(Easing::SineOut, std::move(action)); }
inline ActionPtr easeExpoIn(ActionPtr action) { return ease(Easing::ExpoIn, std::move(action)); }
inline ActionPtr easeBackIn(ActionPtr action) { return ease(Easing::BackIn, std::move(action)); }
inline ActionPtr easeBackOut(ActionPtr action) { return ease(Easing::BackOut, std::move(action)); }
inline ActionPtr easeBounceOut(ActionPtr action) { return ease(Easing::BounceOut, std::move(action)); }
inline ActionPtr easeElasticOut(ActionPtr action) { return ease(Easing::ElasticOut, std::move(action)); }

}  // namespace engine
