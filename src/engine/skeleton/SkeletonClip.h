#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/actions/Easing.h"

namespace engine {

class SkeletonPose;

/// Eased numbers for one property of a bone or a slot.
struct CurveTimeline {
    enum class Property { Rotate, Translate, Scale, Color, Alpha };
    using Value = std::array<float, 4>;

    struct Key {
        float time = 0;
        Value value{};
        /// Towards the next key; without one the value holds until then.
        std::optional<Easing> easing;
    };

    Property property = Property::Rotate;
    /// The index of the bone or the slot.
    int target = 0;
    /// In time order, and never empty.
    std::vector<Key> keys;
};

struct AttachmentTimeline {
    struct Key {
        float time = 0;
        /// Empty shows nothing.
        std::string name;
    };

    int slot = 0;
    /// In time order, and never empty.
    std::vector<Key> keys;
};

/// A moment of an animation that the node's event listener hears of.
struct SkeletonEvent {
    float time = 0;
    std::string name;
    std::optional<std::string> text;
};

struct EventTimeline {
    std::vector<SkeletonEvent> keys;
};

/// One named animation of a skeleton.
struct SkeletonClip {
    using Timeline = std::variant<CurveTimeline, AttachmentTimeline, EventTimeline>;

    std::string name;
    /// Seconds.
    float duration = 0;
    std::vector<Timeline> timelines;

    /// Moves what the clip keys `weight` of the way to its state at `time`, and leaves the rest of the pose alone.
    void apply(SkeletonPose& pose, float time, float weight = 1) const;
};

}  // namespace engine
