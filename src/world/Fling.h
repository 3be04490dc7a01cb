#pragma once

#include <cmath>
#include <optional>

#include "framework/node/KXTouchEvent.h"

namespace tavvy {

/// Marks the slide that follows a fling, so that the next touch can stop it.
inline constexpr int kFlingTag = 151224;

/// How far sideways a touch that has just ended flings what it dragged; nothing for a tap, a short or a slow drag.
inline std::optional<float> flingDistance(const KXTouchEvent* event) {
    constexpr float kShortestSwipe = 30;
    constexpr std::int64_t kSlowestSwipeMs = 300;
    constexpr std::int64_t kPlainSwipeMs = 200;
    if (!event || event->isClick() || event->duration <= 0 || event->duration >= kSlowestSwipeMs) return std::nullopt;
    if (std::abs(event->worldOffset.x) <= kShortestSwipe) return std::nullopt;
    const std::int64_t wholeTimesFaster = kPlainSwipeMs / event->duration;
    return event->worldOffset.x * static_cast<float>(wholeTimesFaster);
}

}  // namespace tavvy
