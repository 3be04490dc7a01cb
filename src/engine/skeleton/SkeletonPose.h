#pragma once

#include <span>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    Placement local;
    /// These are in the skeleton's space, as of the last `updateWorldTransforms`.
    Affine world;
    /// Counter-clockwise degrees, summed down from the root.
    float worldRotation = 0;
    /// Multiplied down from the root.
    Vec2 worldScale{1, 1};
};

struct Slot {
    const SlotData* data = nullptr;
    const Bone* bone = nullptr;
    Color4F color;
    /// Not owned; null shows nothing.
    const Attachment* attachment = nullptr;
};

/// One node's own state of a shared skeleton: its bones, its slots and its skin. Posing allocates nothing.
class SkeletonPose {
public:
    /// In the setup pose, without a skin.
    explicit SkeletonPose(SkeletonData::Ptr data);
    SkeletonPose(const SkeletonPose&) = delete;

    const SkeletonData::Ptr& getData() const { return data_; }
    std::span<Bone> getBones() { return bones_; }
    std::span<Slot> getSlots() { return slots_; }
    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);
    /// Looks in the skin, then in the default skin.
    const Attachment* findAttachment(const Slot& slot, std::string_view name) const;

    /// Changes only the slots that show the old skin's attachments or whose setup attachment the new skin has.
    void setSkin(const Skin* skin);
    const Skin* getSkin() const { return skin_; }

    void setToSetupPose();
    void updateWorldTransforms();

    /// The vertices of the slot's attachment in skeleton space, valid until the next call.
    std::span<const Vec2> placeVertices(const Slot& slot) const;
    /// Around all attachments, transparent ones included; empty at the origin when there is none.
    Rect getBounds() const;

private:
    SkeletonData::Ptr data_;
    const Skin* defaultSkin_;
    const Skin* skin_ = nullptr;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    mutable std::vector<Vec2> placed_;
};

}  // namespace engine
