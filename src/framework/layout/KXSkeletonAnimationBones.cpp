#include <algorithm>

#include "framework/layout/KXSkeletonAnimation.h"

namespace tavvy {
namespace {

/// A node's rotation and scale together with all its ancestors'.
struct Accumulated {
    float rotation = 0;
    Vec2 scale{1, 1};

    explicit Accumulated(const Node* node) {
        for (; node; node = node->getParent()) {
            rotation += node->getRotation();
            scale = {scale.x * node->getScaleX(), scale.y * node->getScaleY()};
        }
    }
};

}  // namespace

Vec2 KXSkeletonAnimation::getBonePosition(const std::string& bone) { return getBonePosition(getPose().findBone(bone)); }

Vec2 KXSkeletonAnimation::getBonePosition(const Bone* bone) const {
    return bone ? root_->world.origin + bone->world.origin : Vec2{};
}

KXSkeletonAnimation::SlotInfo KXSkeletonAnimation::getSlotInfo(const Slot* slot) const {
    if (!slot || !slot->attachment || slot->attachment->kind != Attachment::Kind::Region) return {};
    const Size size = slot->attachment->size;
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
    if (followRotation) binding.rotationOffset = rotationOffset;
    if (followScale) binding.scaleFactor = scaleFactor;
    return true;
}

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
    if (!binding.rotationOffset && !binding.scaleFactor) return;

    const Accumulated here(this);
    const Accumulated there(parent);
    if (binding.rotationOffset) {
        // Bones turn counter-clockwise, nodes clockwise.
        const float boneTurn = -bone.worldRotation - root_->worldRotation;
        node.setRotation(boneTurn + *binding.rotationOffset + here.rotation - there.rotation);
    }
    if (binding.scaleFactor && there.scale.x != 0 && there.scale.y != 0) {
        node.setScale(bone.worldScale.x * root_->worldScale.x * here.scale.x / there.scale.x * *binding.scaleFactor,
                      bone.worldScale.y * root_->worldScale.y * here.scale.y / there.scale.y * *binding.scaleFactor);
    }
}

}  // namespace tavvy
