/*
 * Places nodes on the bones of a skeleton and tells where its bones and slots are. A binding looks
 * its bone up by name once and keeps the pointer; moveBoundNode then reads that bone's current
 * values and carries them from the skeleton through the world into the space of the node's parent.
 * Position always follows, while rotation and scale follow only if the binding holds a value for
 * them.
 */
#include <algorithm>

#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {

Vec2 KXSkeletonAnimation::getBonePosition(const std::string& bone) { return getBonePosition(getPose().findBone(bone)); }

Vec2 KXSkeletonAnimation::getBonePosition(const Bone* bone) const {
    // A null bone, as from a name that isn't found, gives the same zero vector as a bone at the
    // origin.
    return bone ? root_->world.origin + bone->world.origin : Vec2{};
}

KXSkeletonAnimation::SlotInfo KXSkeletonAnimation::getSlotInfo(const Slot* slot) const {
    if (!slot || !slot->attachment || slot->attachment->kind != Attachment::Kind::Region) return {};
    const Size size = slot->attachment->size;
    // Undoing the placement for the zero point gives the bone as seen from the region's middle. If
    // an unrotated region 100 wide sits 20 to the right of its bone, x is -20, and the anchor lies
    // 0.2 of the width left of the middle.
    const Vec2 boneInBox = slot->attachment->placement.toAffine().undo({});
    return {.anchor = Vec2{boneInBox.x / size.width, boneInBox.y / size.height} + kAnchorMiddle,
            .position = getPosition() + getSlotPosition(slot),
            .size = size,
            .rotation = slot->bone->local.rotation};
}

bool KXSkeletonAnimation::bindNodeToBone(Node* node, const std::string& boneName, Vec2 offset, bool followRotation,
                                         float rotationOffset, bool followScale, float scaleFactor) {
    const Bone* bone = getPose().findBone(boneName);
    if (!node || !bone) return false;
    Binding& binding = bindings_.emplace_back(Binding{node, bone, offset});
    // An empty value means that the node doesn't follow. An offset of 0 is still a value, so the
    // node turns with the bone.
    if (followRotation) binding.rotationOffset = rotationOffset;
    if (followScale) binding.scaleFactor = scaleFactor;
    return true;
}

// Takes out the first binding of the node; a node that was bound twice keeps the later one.
void KXSkeletonAnimation::removeBindNode(const Node* node) {
    const auto found = std::ranges::find(bindings_, node, [](const Binding& binding) { return binding.node.get(); });
    if (found != bindings_.end()) bindings_.erase(found);
}

void KXSkeletonAnimation::moveBoundNode(const Binding& binding) const {
    Node& node = *binding.node;
    const Node* parent = node.getParent();
    if (!parent) return;
    const Bone& bone = *binding.bone;
    node.setPosition(parent->convertToNodeSpace(convertToWorldSpace(getBonePosition(&bone) + binding.offset)));
    if (binding.rotationOffset) {
        // Bones turn counter-clockwise, nodes clockwise.
        const float boneTurn = -bone.worldRotation - root_->worldRotation;
        // Makes up for the two nodes' own rotations: with this node at 30 degrees in the world and
        // the parent at 10, the bound node has to turn 20 more.
        const float treeTurn = KXUtils::getNodeToWorldRotation(this) - KXUtils::getNodeToWorldRotation(parent);
        node.setRotation(boneTurn + *binding.rotationOffset + treeTurn);
    }
    if (binding.scaleFactor) {
        const Vec2 here = KXUtils::getNodeToWorldScale(this) * *binding.scaleFactor;
        const Vec2 there = KXUtils::getNodeToWorldScale(parent);
        // The division below needs both factors. A parent with zero scale leaves the node's last
        // scale as it was, though position and rotation are already set.
        if (there.x == 0 || there.y == 0) return;
        node.setScale(bone.worldScale.x * root_->worldScale.x * here.x / there.x,
                      bone.worldScale.y * root_->worldScale.y * here.y / there.y);
    }
}

}  // namespace tavvy
