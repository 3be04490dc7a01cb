/*
 * Converts between design and runtime coordinates and does small calculations on angles,
 * rectangles and point lists. The conversions read scale and viewport from the director's view on
 * each call, so results shouldn't be kept across a change of the view.
 */
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

const View& view() { return Director::instance().getView(); }

// The viewport's origin is the width of the bar at the start of an axis. With scale 2, a bar of 30
// and x = 100, FrameStart gives 200, the default 230 and FrameEnd 260.
float offsetPastBar(float barWidth, KXAlignment alignment) {
    switch (alignment) {
        case KXAlignment::FrameStart: return 0;
        case KXAlignment::FrameEnd: return 2 * barWidth;
        default: return barWidth;
    }
}

}  // namespace

int KXUtils::design2RuntimeX(float x, KXAlignment alignment) {
    return static_cast<int>(view().getScaleX() * x + offsetPastBar(view().getViewport().origin.x, alignment));
}

int KXUtils::design2RuntimeY(float y, KXAlignment alignment) {
    return static_cast<int>(view().getScaleY() * y + offsetPastBar(view().getViewport().origin.y, alignment));
}

// A length has no position, so the bars don't enter into it. The cast cuts off the fraction, so
// converting back may not give exactly the same length.
int KXUtils::design2RuntimeW(float width) { return static_cast<int>(view().getScaleX() * width); }

int KXUtils::design2RuntimeH(float height) { return static_cast<int>(view().getScaleY() * height); }

float KXUtils::runtime2DesignW(float width) { return width / view().getScaleX(); }

float KXUtils::runtime2DesignH(float height) { return height / view().getScaleY(); }

float KXUtils::twoPointRadian(Vec2 a, Vec2 b) {
    if (a.y == b.y) return 0;
    // Equal x would divide by zero, hence the fixed value. The result is the slope of the line,
    // between -π/2 and π/2, and the same if the points are swapped.
    return a.x == b.x ? kPi / 2 : std::atan((a.y - b.y) / (a.x - b.x));
}

// The direction from b to a, from 0 up to but not including 2π; equal points give π. For a = (0,0)
// and b = (0,5) the angle is -π/2, which becomes 3π/2, or 270 degrees.
float KXUtils::twoPointRadianNormal(Vec2 a, Vec2 b) {
    if (a == b) return kPi;
    const float angle = (a - b).angle();
    return angle < 0 ? std::fmod(angle + 2 * kPi, 2 * kPi) : angle;
}

float KXUtils::twoPointDegreeNormal(Vec2 a, Vec2 b) { return radianToDegree(twoPointRadianNormal(a, b)); }

float KXUtils::subDegree(float a, float b) {
    const float difference = std::abs(a - b);
    // Takes the shorter way round: 350 and 10 differ by 340, so the result is 20. The two angles
    // must be at most one full turn apart.
    return difference > kFullTurn / 2 ? kFullTurn - difference : difference;
}

void KXUtils::zoomRect(Rect& rect, float factor) {
    // Comes before the size changes, because the shift that keeps the centre in place is based on
    // the old size. A width of 100 doubled moves the origin by -50.
    rect.origin -= rect.size.center() * (factor - 1);
    rect.size = rect.size * factor;
}

std::unique_ptr<KXUtils::PointArray> KXUtils::clonePointArray(const PointArray& points) {
    return std::make_unique<PointArray>(points);
}

}  // namespace tavvy
