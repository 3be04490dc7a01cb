/*
 * Throws a node in the direction it was dragged. The start of the touch is recorded first,
 * `_playBezierAction` turns the drag since then into a speed and an angle, and `ParaMove` flies
 * the node until it fades and is removed.
 */
#include "ui/motion/ParaBase.h"

#include <algorithm>

#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

constexpr float kGravity = 1470;
constexpr float kSpinPerFrame = 15;
constexpr float kMinimumSpeed = 480;
/// From a drag's points per millisecond to a flight's speed.
constexpr float kDragToFlightSpeed = 960;

}  // namespace

ActionPtr ParaMove::create(float seconds, float speed, float degrees) {
    return makeRef<ParaMove>(seconds, speed, degrees);
}

ParaMove::ParaMove(float seconds, float speed, float degrees)
    : MoveBy(seconds, {}), velocity_(Vec2{speed, 0}.rotated(toRadians(degrees))) {}

void ParaMove::update(float progress) {
    Node* node = getTarget();
    // Progress runs from 0 to 1, so the path doesn't depend on the duration. At a speed of 960 and
    // 0 degrees, half-way is 480 to the right and 183.75 down.
    node->setPosition(startPosition_ + velocity_ * progress - Vec2{0, kGravity * progress * progress / 2});
    node->setRotation(node->getRotation() + kSpinPerFrame);
}

void ParaBase::doEventTouchAbleNode(Node* node, KXTouchEvent*) {
    touchStartPosition_ = node->getWorldPosition();
    touchStartTime_ = KXUtils::millisecond();
}

Node* ParaBase::getNodeInstance() { return dynamic_cast<Node*>(this); }

void ParaBase::_playBezierAction(Node* node) const {
    const Vec2 now = node->getWorldPosition();
    const auto dragMs = static_cast<float>(KXUtils::millisecond() - touchStartTime_);
    // A drag of 200 points in 100 ms gives a speed of 1920; 40 points give 384, which is raised to
    // 480, as is a drag of no measurable time.
    const float dragSpeed = dragMs > 0 ? now.distance(touchStartPosition_) / dragMs : 0;
    const ActionPtr flight = ParaMove::create(2, std::max(dragSpeed * kDragToFlightSpeed, kMinimumSpeed),
                                              PUtils::getDegree(now, touchStartPosition_, false));
    node->stopAllActions();
    node->runAction(sequence(delay(0.1f), flight, fadeOut(0.5f), removeSelf()));
}

}  // namespace tavvy
