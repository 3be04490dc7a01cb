#pragma once

#include <cmath>

#include "engine/core/Geometry.h"

namespace engine {

/// A flat transform, given by where it sends the two axes and the origin.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    constexpr Vec2 direction(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
    constexpr Vec2 operator*(Vec2 point) const { return direction(point) + origin; }
    constexpr Affine operator*(const Affine& inner) const {
        return {direction(inner.xAxis), direction(inner.yAxis), *this * inner.origin};
    }
    /// The point that this transform sends to `point`; the origin if it flattens space.
    constexpr Vec2 undo(Vec2 point) const {
        const float area = xAxis.cross(yAxis);
        const Vec2 offset = point - origin;
        return area == 0 ? Vec2{} : Vec2{offset.cross(yAxis), xAxis.cross(offset)} / area;
    }
};

/// Where a bone or a region lies in its parent: scaled, then turned, then moved.
struct Placement {
    Vec2 position;
    /// Counter-clockwise degrees.
    float rotation = 0;
    Vec2 scale{1, 1};

    Affine toAffine() const {
        const float cosine = std::cos(toRadians(rotation));
        const float sine = std::sin(toRadians(rotation));
        return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
    }
};

}  // namespace engine
