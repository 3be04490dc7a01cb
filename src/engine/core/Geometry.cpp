/*
 * Holds the geometry that needs roots, trigonometry or the comparison of edges. Lengths come from
 * a vector's dot product with itself, and normalizing builds on them. Rectangles are combined edge
 * by edge, then turned back into an origin and a size.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vec2::length() const { return std::sqrt(lengthSquared()); }

float Vec2::distance(Vec2 v) const { return (*this - v).length(); }

Vec2 Vec2::normalized() const {
    const float norm = length();
    return norm > 0 ? *this / norm : *this;
}

float Vec2::angle() const { return std::atan2(y, x); }

Vec2 Vec2::rotated(float radians) const {
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    return {x * cosine - y * sine, x * sine + y * cosine};
}

float Vec3::length() const { return std::sqrt(dot(*this)); }

Vec3 Vec3::normalized() const {
    const float norm = length();
    // Without the test, 1 / 0 times 0 would fill a zero vector with NaN.
    return norm > 0 ? *this * (1 / norm) : *this;
}

Rect Rect::unionWithRect(const Rect& r) const {
    const float left = std::min(getMinX(), r.getMinX());
    const float bottom = std::min(getMinY(), r.getMinY());
    return {left, bottom, std::max(getMaxX(), r.getMaxX()) - left, std::max(getMaxY(), r.getMaxY()) - bottom};
}

Rect Rect::intersection(const Rect& r) const {
    // Rectangles that are apart would otherwise get a negative width or height. Touching ones
    // pass: x spans 0 to 2 and 2 to 5 give left 2, width 0.
    if (!intersectsRect(r)) return {};
    const float left = std::max(getMinX(), r.getMinX());
    const float bottom = std::max(getMinY(), r.getMinY());
    return {left, bottom, std::min(getMaxX(), r.getMaxX()) - left, std::min(getMaxY(), r.getMaxY()) - bottom};
}

}  // namespace engine
