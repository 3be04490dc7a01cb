/*
 * Turns an action's progress into positions for a node: trembling, curves, circles and waves.
 * ArrowPathBezier and SinCurve describe their path through offsetAt and leave the move to MoveBy,
 * whereas CircleBy works out each place itself and counts calls instead of using progress.
 * Headings come from the old and the new position, so the old one must be read before it is
 * overwritten.
 */
#include "ui/motion/PathActions.h"

#include <cmath>

#include "app/PUtils.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace tavvy {
namespace {

/// Moves the node and then points its x axis along that step.
void moveLeadingWithX(MoveBy& move, float progress) {
    Node* node = move.getTarget();
    const Vec2 before = node->getPosition();
    // The qualified call skips virtual dispatch; a plain update would re-enter the override that
    // called this helper and never end.
    move.MoveBy::update(progress);
    if (progress != 0) node->setRotation(PUtils::getDegree(node->getPosition(), before, true));
}

}  // namespace

ActionPtr Shake::createWithStrength(float seconds, float strengthX, float strengthY) {
    return makeRef<Shake>(seconds, Vec2{strengthX, strengthY});
}

void Shake::startWithTarget(Node* target) { start_ = target->getPosition(); }

void Shake::update(float progress) {
    const auto jitter = [](float strength) { return (2 * Random::cUnit() - 1) * strength; };
    getTarget()->setPosition(start_ + Vec2{jitter(strength_.x), jitter(strength_.y)} * progress);
}

void Shake::stop() { getTarget()->setPosition(start_); }

ActionPtr ArrowPathBezier::create(float seconds, const QuadBezierConfig& curve) {
    return makeRef<ArrowPathBezier>(seconds, curve);
}

void ArrowPathBezier::update(float progress) { moveLeadingWithX(*this, progress); }

// The start is the origin, so its Bezier term drops out. With control (100, 200) and delta (200,
// 0), t = 0.5 gives (50, 100) + (50, 0) = (100, 100).
Vec2 ArrowPathBezier::offsetAt(float t) const { return control_ * (2 * t * (1 - t)) + delta_ * (t * t); }

ActionPtr AutoBezier::create(float seconds, const BezierCurve& curve) { return makeRef<AutoBezier>(seconds, curve); }

void AutoBezier::update(float progress) { moveLeadingWithX(*this, progress); }

ActionPtr CircleBy::create(float seconds, Vec2 center, float degrees, bool turnsNode, float scaleStep) {
    return makeRef<CircleBy>(seconds, center, degrees, turnsNode, scaleStep);
}

// 360 degrees in 6 seconds at 1/60 second a frame comes to 1 degree per update. A zero duration
// gives no turn instead of a division by zero.
CircleBy::CircleBy(float seconds, Vec2 center, float degrees, bool turnsNode, float scaleStep)
    : MoveBy(seconds, {}),
      center_(center),
      radiansPerFrame_(seconds > 0 ? toRadians(degrees) / seconds * Director::instance().getAnimationInterval() : 0),
      scaleStep_(scaleStep),
      turnsNode_(turnsNode) {}

void CircleBy::update(float) {
    ++frames_;
    scale_ += scaleStep_;
    const Vec2 next = center_ + (startPosition_ - center_).rotated(frames_ * radiansPerFrame_) * scale_;
    Node* node = getTarget();
    if (turnsNode_) node->setRotation(PUtils::getDegree(next, node->getPosition(), true) + kQuarterTurn);
    node->setPosition(next);
}

ActionPtr SinCurve::create(float seconds, Vec2 delta, float amplitude, float offset, float frequency, float phase) {
    return makeRef<SinCurve>(seconds, delta, amplitude, offset, frequency, phase);
}

void SinCurve::update(float progress) {
    const Vec2 before = getTarget()->getPosition();
    MoveBy::update(progress);
    getTarget()->setRotation(-kQuarterTurn - toDegrees((before - getTarget()->getPosition()).angle()));
}

Vec2 SinCurve::offsetAt(float progress) const {
    // Points count as degrees in the sine: with frequency 2 and phase 0, 45 points along reach the
    // crest. A delta of (300, 400) travels 300 points, not 500.
    const float along = progress * delta_.x;
    const float across = amplitude_ * std::sin(toRadians(along) * frequency_ + phase_) + offset_;
    return Vec2{along, across}.rotated(PUtils::getRadian(delta_, {}));
}

}  // namespace tavvy
