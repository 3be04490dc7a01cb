#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefVector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// The surface that a host gives the engine: maps its pixels to points and turns its fingers into touches.
class View {
public:
    /// A host's own number for a finger.
    using Finger = std::int64_t;

    explicit View(Size frameSize);
    ~View();

    /// Fixes the height in points; the width follows the frame's shape at this moment, as far as the shapes allow.
    void setDesignResolutionSize(Size designSize);
    /// The narrowest and the widest shape, width over height, that the visible size takes; a frame of a shape beyond
    /// them is letterboxed. Any shape until this is set. Holds from the next design size on.
    void setShapes(float narrowest, float widest) { shapes_ = {narrowest, widest}; }
    /// What can be seen, in points. Stays the same when the frame is resized.
    Size getVisibleSize() const { return visibleSize_; }

    /// In pixels. A frame of another shape is letterboxed.
    void setFrameSize(Size frameSize);
    Size getFrameSize() const { return frameSize_; }
    /// The part of the frame that shows the scene, in pixels from the bottom left.
    Rect getViewport() const { return viewport_; }
    /// Pixels per point.
    float getScaleX() const { return viewport_.size.width / visibleSize_.width; }
    float getScaleY() const { return viewport_.size.height / visibleSize_.height; }

    /// Pixels count from the frame's top left here, as in a window system.
    Vec2 pixelToPoint(Vec2 pixel) const;
    Vec2 pointToPixel(Vec2 point) const;

    /// Dispatches the touch at once. A finger that isn't down can only begin. A finger off the picture, as a mouse
    /// that is dragged out of the window, touches the nearest point of its edge, as a finger on a screen would.
    void handleTouch(TouchPhase phase, Finger finger, Vec2 pixel);
    void cancelAllTouches();
    /// The touches that are down, oldest first.
    RefVector<Touch> getAllTouches() const;

private:
    struct HeldFinger {
        Finger finger;
        RefPtr<Touch> touch;
    };

    Vec2 onPicture(Vec2 pixel) const;
    int lowestFreeTouchId() const;

    struct Shapes {
        float narrowest = 0;
        float widest = std::numeric_limits<float>::infinity();
    };

    Size frameSize_;
    Size designSize_;
    Shapes shapes_;
    Size visibleSize_;
    Rect viewport_;
    std::vector<HeldFinger> held_;
};

}  // namespace engine
