/*
 * Poses a skeleton for one moment of a clip. Each curve is sampled between its keys and blended
 * into the bone or slot it targets; bone values are relative to the setup pose, colours are
 * absolute. A weight below 1 mixes with what the pose already holds, so the order in which clips
 * are applied matters.
 */
#include "engine/skeleton/SkeletonClip.h"

#include <algorithm>

#include "engine/skeleton/SkeletonPose.h"

namespace engine {
namespace {

using Property = CurveTimeline::Property;
using Value = CurveTimeline::Value;

/// The last key at or before `time`; the first one before that.
template <class Key>
auto keyAt(const std::vector<Key>& keys, float time) {
    // The keys must be sorted by time and not empty, as callers dereference the result. With keys
    // at 0, 1 and 2, time 1 gives the second and -0.5 the first.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    return next == keys.begin() ? next : next - 1;
}

Value sample(const CurveTimeline& curve, float time) {
    const auto key = keyAt(curve.keys, time);
    const auto next = key + 1;
    // A key without easing holds its value until the next one, and the last key holds for good.
    // Past this line the next key is strictly later, so the division can't be by zero.
    if (next == curve.keys.end() || !key->easing || time <= key->time) return key->value;

    // Between keys at 1 and 3, time 1.5 is a progress of 0.25 before easing.
    const float progress = applyEasing(*key->easing, (time - key->time) / (next->time - key->time));
    Value value = key->value;
    for (size_t i = 0; i < value.size(); ++i) value[i] += (next->value[i] - value[i]) * progress;
    return value;
}

void blend(float& current, float target, float weight) {
    // From weight 1 on the target is taken exactly, free of rounding from the old value.
    current = weight < 1 ? current + (target - current) * weight : target;
}

void blend(Vec2& current, Vec2 target, float weight) {
    blend(current.x, target.x, weight);
    blend(current.y, target.y, weight);
}

void blendChannel(float& current, float target, float weight) { blend(current, std::clamp(target, 0.f, 1.f), weight); }

void applyToBone(Bone& bone, Property property, const Value& value, float weight) {
    const Placement& setup = bone.data->setup;
    if (property == Property::Rotate) {
        // From 350 towards 10 degrees at weight 0.5, the remainder is 20 and the result 0, not
        // 180.
        const float target = setup.rotation + value[0];
        // A cross-fade takes the short way round.
        bone.local.rotation = target - std::remainder(target - bone.local.rotation, kFullTurn) * (1 - weight);
    } else if (property == Property::Translate) {
        // Translation adds to the setup, while scale multiplies it: a setup of 2 and a key of 1.5
        // give 3.
        blend(bone.local.position, setup.position + Vec2{value[0], value[1]}, weight);
    } else {
        blend(bone.local.scale, {setup.scale.x * value[0], setup.scale.y * value[1]}, weight);
    }
}

void applyCurve(const CurveTimeline& curve, SkeletonPose& pose, float time, float weight) {
    const Value value = sample(curve, time);
    if (curve.property == Property::Alpha) {
        // Leaves red, green and blue to other timelines.
        blendChannel(pose.getSlots()[curve.target].color.a, value[0], weight);
    } else if (curve.property == Property::Color) {
        Color4F& color = pose.getSlots()[curve.target].color;
        blendChannel(color.r, value[0], weight);
        blendChannel(color.g, value[1], weight);
        blendChannel(color.b, value[2], weight);
        blendChannel(color.a, value[3], weight);
    } else {
        // `target` indexes bones here but slots for the colour properties.
        applyToBone(pose.getBones()[curve.target], curve.property, value, weight);
    }
}

}  // namespace

void SkeletonClip::apply(SkeletonPose& pose, float time, float weight) const {
    for (const Timeline& timeline : timelines) {
        if (const auto* curve = std::get_if<CurveTimeline>(&timeline)) {
            applyCurve(*curve, pose, time, weight);
        } else if (const auto* switches = std::get_if<AttachmentTimeline>(&timeline)) {
            Slot& slot = pose.getSlots()[switches->slot];
            // A name can't be blended, so the switch is complete at whatever weight. Before the
            // first key, that key's name already applies.
            slot.attachment = pose.findAttachment(slot, keyAt(switches->keys, time)->name);
        }
    }
}

}  // namespace engine
