// Carrying position, scale and rotation between nodes through world space, once or on every frame.

#include "framework/node/KXBase.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

// In these three, a null space is the world.

Vec2 positionIn(const Node* space, const Node& node) {
    // Goes through world space, so the node and the space need no common parent.
    return space ? space->convertToNodeSpace(node.getWorldPosition()) : node.getWorldPosition();
}

Vec2 scaleIn(const Node* space, const Node& node) {
    const Vec2 scale = KXUtils::getNodeToWorldScale(&node);
    const Vec2 unit = KXUtils::getNodeToWorldScale(space);
    // A space scaled to zero on an axis can't be divided by, so that axis keeps the world scale.
    // Otherwise a node at world scale 3 in a space at 2 gets 1.5.
    return {unit.x == 0 ? scale.x : scale.x / unit.x, unit.y == 0 ? scale.y : scale.y / unit.y};
}

Vec2 rotationIn(const Node* space, const Node& node) {
    // Subtracts each axis on its own: 90 degrees in the world, seen from a space turned by 30, is
    // 60.
    return KXUtils::getNodeToWorldRotationXY(&node) - KXUtils::getNodeToWorldRotationXY(space);
}

}  // namespace

void KXBase::setPositionWorld(Vec2 position) {
    // Without a parent there is no space to convert into, and the node stays where it is.
    if (const Node* parent = carrier_.getParent()) carrier_.setPosition(parent->convertToNodeSpace(position));
}

void KXBase::setPositionFromNode(const Node* node) {
    if (node->getParent()) setPositionWorld(node->getWorldPosition());
}

// The In methods express this node in the space of `node`. The From methods express `node` in the
// space of this node's parent, so their results can be set on the carrier directly; if it has no
// parent, they are world values.
Vec2 KXBase::getPositionInNode(const Node* node) const { return positionIn(node, carrier_); }
Vec2 KXBase::getPositionFromNode(const Node* node) const { return positionIn(carrier_.getParent(), *node); }
Vec2 KXBase::getScaleInNode(const Node* node) const { return scaleIn(node, carrier_); }
Vec2 KXBase::getScaleFromNode(const Node* node) const { return scaleIn(carrier_.getParent(), *node); }
Vec2 KXBase::getRotationInNodeXY(const Node* node) const { return rotationIn(node, carrier_); }
Vec2 KXBase::getRotationFromNodeXY(const Node* node) const { return rotationIn(carrier_.getParent(), *node); }

void KXBase::followNode(Node* node, Vec2 offset, bool followScale, bool followRotation) {
    // The update is the mix-in's, not the node's, so that neither pausing nor cleanup ends it.
    if (!node) {
        // A null node ends the following.
        Scheduler::instance().unscheduleUpdate(this);
    } else if (!following_.node) {
        // Scheduled only when nothing was followed before; changing from one leader to another
        // keeps the running update and just replaces the settings below.
        Scheduler::instance().scheduleUpdate(this, [this](float) { updateFollowing(); });
    }
    following_ = {node, offset, followScale, followRotation};
}

void KXBase::updateFollowing() {
    const Node* leader = following_.node;
    // While either node is off stage the follower keeps its last placement, and the update stays
    // scheduled, so following resumes by itself.
    if (!leader || !leader->isRunning() || !carrier_.isRunning()) return;

    // The offset is added after the conversion, in the units of the follower's parent. It neither
    // grows nor turns with the leader.
    const Vec2 position = getPositionFromNode(leader) + following_.offset;
    if (position != carrier_.getPosition()) carrier_.setPosition(position);
    if (following_.scale) {
        const Vec2 scale = getScaleFromNode(leader);
        carrier_.setScale(scale.x, scale.y);
    }
    if (following_.rotation) {
        const Vec2 rotation = getRotationFromNodeXY(leader);
        carrier_.setRotationSkewX(rotation.x);
        carrier_.setRotationSkewY(rotation.y);
    }
}

}  // namespace tavvy
