#pragma once

#include <cmath>

#include "framework/node/KXTouchEvent.h"

namespace tavvy {

/// Marks the slide that follows a fling, so that the next touch can stop it.
inline constexpr int kFlingTag = 151224;

/// How far sideways a touch that has just ended flings what it dragged; 0 for a tap, a short or a slow drag.
inline float flingDistance(const KXTouchEvent* event) {
    constexpr float kShortestSwipe = 30;
    constexpr std::int64_t kSlowestSwipeMs = 200;
    if (!event || event->isClick() || event->duration <= 0) return 0;
    if (std::abs(event->worldOffset.x) <= kShortestSwipe) return 0;
    const std::int64_t wholeTimesFaster = kSlowestSwipeMs / event->duration;
    return event->worldOffset.x * static_cast<float>(wholeTimesFaster);
}

}  // namespace tavvy
