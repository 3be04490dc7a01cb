#pragma once

#include "app/DesignShape.h"
#include "engine/core/Geometry.h"
#include "framework/Prelude.h"

namespace tavvy {

/// The visible size over the design size; set at launch.
inline float TO_SCALE_WIDTH = 1;
inline float TO_SCALE_HEIGHT = 1;

/// The window and its edges, in world points, read afresh at every call: a window may change its shape between scenes.
class VisibleRect {
public:
    VisibleRect() = delete;

    static Size getWinsize();
    /// The whole window, also on a wide screen; the points below lie on it.
    static Rect getVisibleRect();
    /// On a wide screen these two give the design area in the window's middle.
    static Size getVisibleSize();
    static Vec2 getVisibleOrigin();

    static Vec2 left() { return at(0, 0.5f); }
    static Vec2 right() { return at(1, 0.5f); }
    static Vec2 top() { return at(0.5f, 1); }
    static Vec2 bottom() { return at(0.5f, 0); }
    static Vec2 center() { return at(0.5f, 0.5f); }
    static Vec2 leftTop() { return at(0, 1); }
    static Vec2 rightTop() { return at(1, 1); }
    static Vec2 leftBottom() { return at(0, 0); }
    static Vec2 rightBottom() { return at(1, 0); }

private:
    /// Reads the window, and what shows of it, into the statics below.
    static void lazyInit();
    static Vec2 at(float across, float up);

    static inline Rect s_visibleRect;
    static inline Size s_winSize;
    /// With a wide screen's design area in place of what shows.
    static inline Vec2 s_visibleOrigin;
    static inline Size s_visibleSize;
};

}  // namespace tavvy
