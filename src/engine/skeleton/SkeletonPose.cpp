/*
 * Keeps one skeleton's current pose and turns it into vertex positions and bounds. A change to a
 * bone's local placement reaches them only after updateWorldTransforms, which setToSetupPose calls
 * itself. Slots refer to bones and attachments by address, so the bone vector keeps its size after
 * construction, and a skin must stay alive while it is set or shown.
 */
#include "engine/skeleton/SkeletonPose.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

template <class T>
T* findNamed(std::vector<T>& parts, std::string_view name) {
    const auto found = std::ranges::find_if(parts, [name](const T& part) { return part.data->name == name; });
    return found == parts.end() ? nullptr : &*found;
}

const Attachment* findIn(const Skin* skin, const Slot& slot, std::string_view name) {
    return skin ? skin->find(slot.data->index, name) : nullptr;
}

}  // namespace

SkeletonPose::SkeletonPose(SkeletonData::Ptr data)
    : data_(std::move(data)),
      defaultSkin_(data_->findSkin("default")),
      bones_(data_->bones.size()),
      slots_(data_->slots.size()) {
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    for (const SlotData& slot : data_->slots) {
        slots_[slot.index].data = &slot;
        slots_[slot.index].bone = &bones_[slot.bone];
    }
    setToSetupPose();
}

Bone* SkeletonPose::findBone(std::string_view name) { return findNamed(bones_, name); }

Slot* SkeletonPose::findSlot(std::string_view name) { return findNamed(slots_, name); }

const Attachment* SkeletonPose::findAttachment(const Slot& slot, std::string_view name) const {
    const Attachment* own = findIn(skin_, slot, name);
    return own ? own : findIn(defaultSkin_, slot, name);
}

// The old skin is swapped out first, so findAttachment already searches the new one. A slot
// showing the old skin's attachment gets its namesake from the new or default skin, or null if
// neither has it.
void SkeletonPose::setSkin(const Skin* skin) {
    const Skin* old = std::exchange(skin_, skin);
    for (Slot& slot : slots_) {
        if (slot.attachment && slot.attachment == findIn(old, slot, slot.attachment->name)) {
            slot.attachment = findAttachment(slot, slot.attachment->name);
        } else if (const Attachment* own = findIn(skin, slot, slot.data->attachment)) {
            slot.attachment = own;
        }
    }
}

void SkeletonPose::setToSetupPose() {
    for (Bone& bone : bones_) bone.local = bone.data->setup;
    for (Slot& slot : slots_) {
        slot.color = slot.data->color;
        slot.attachment = findAttachment(slot, slot.data->attachment);
    }
    updateWorldTransforms();
}

void SkeletonPose::updateWorldTransforms() {
    static constexpr Bone kSkeletonSpace;
    // One pass is enough, because a parent comes before its children and is already up to date.
    for (Bone& bone : bones_) {
        const Bone& parent = bone.data->parent == BoneData::kNoParent ? kSkeletonSpace : bones_[bone.data->parent];
        bone.world = parent.world * bone.local.toAffine();
        bone.worldRotation = parent.worldRotation + bone.local.rotation;
        bone.worldScale = {parent.worldScale.x * bone.local.scale.x, parent.worldScale.y * bone.local.scale.y};
    }
}

std::span<const Vec2> SkeletonPose::placeVertices(const Slot& slot) const {
    if (!slot.attachment) return {};
    const Attachment& attachment = *slot.attachment;
    // The buffer is shared by all slots and reused, so a span from an earlier call no longer holds
    // that slot's vertices. Zeros are needed for the sums below.
    placed_.assign(attachment.vertices.size(), {});
    if (attachment.kind == Attachment::Kind::WeightedMesh) {
        for (const Attachment::Influence& pull : attachment.influences) {
            // Weighted positions add up: pulls to (0, 0) at 0.25 and (4, 0) at 0.75 give (3, 0).
            placed_[pull.vertex] += bones_[pull.bone].world * pull.position * pull.weight;
        }
    } else {
        for (size_t i = 0; i < placed_.size(); ++i) placed_[i] = slot.bone->world * attachment.vertices[i];
    }
    return placed_;
}

Rect SkeletonPose::getBounds() const {
    constexpr float kFar = std::numeric_limits<float>::max();
    Vec2 low{kFar, kFar};
    // The box starts inside out, so the first vertex sets both corners; if it is still inverted at
    // the end, there were no vertices.
    Vec2 high = -low;
    for (const Slot& slot : slots_) {
        for (const Vec2 vertex : placeVertices(slot)) {
            low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y)};
            high = {std::max(high.x, vertex.x), std::max(high.y, vertex.y)};
        }
    }
    return low.x <= high.x ? Rect{low.x, low.y, high.x - low.x, high.y - low.y} : Rect{};
}

}  // namespace engine
