#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/events/Event.h"
#include "framework/Prelude.h"

namespace tavvy {

class KXBase;

/// What a touch callback learns about the finger. The record and its touch last only for the call.
struct KXTouchEvent {
    /// The finger in the parent's space. In a drag step, the proposed node position, which a callback may change.
    Vec2 location;
    /// From the start of the touch, in the parent's space.
    Vec2 offset;
    Vec2 worldOffset;
    /// The largest magnitude that each axis of `worldOffset` has reached in this touch.
    Vec2 maxWorldOffset;
    /// Since the previous move.
    Vec2 worldDelta;
    /// From where the drag last changed direction.
    Vec2 turnOffset;
    /// Milliseconds since the touch began.
    std::int64_t duration = 0;
    Touch* touch = nullptr;
    KXBase* owner = nullptr;

    /// The owner's click flag; false without an owner.
    bool isClick() const;
    void setIsClick(bool click);

    /// True when the finger has gone more than `distance` that way, has never drifted `maxDrift` across it, and its
    /// offset is steeper than `slope` along to `maxDrift` across.
    bool isDragOutLeft(float slope, float maxDrift, float distance) const;
    bool isDragOutRight(float slope, float maxDrift, float distance) const;
    bool isDragOutLeftRight(float slope, float maxDrift, float distance) const;
    bool isDragOutUp(float slope, float maxDrift, float distance) const;
    bool isDragOutDown(float slope, float maxDrift, float distance) const;
    bool isDragOutUpDown(float slope, float maxDrift, float distance) const;
    bool isDragOut(float slope, float maxDrift, float distance) const;
};

}  // namespace tavvy
