#pragma once

#include "engine/core/Geometry.h"

namespace engine {

/// A 4 × 4 matrix in GL's column-major order; the identity by default.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 translation(Vec3 offset);
    static Mat4 scaling(Vec3 factors);
    /// Counter-clockwise, seen from the tip of `axis`.
    static Mat4 rotation(Vec3 axis, float radians);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
    static Mat4 perspective(float fieldOfViewRadians, float aspect, float nearZ, float farZ);

    bool operator==(const Mat4&) const = default;
    Mat4 operator*(const Mat4& right) const;
    Vec4 operator*(const Vec4& v) const;
    /// A matrix that flattens space (a zero scale) has no inverse and gives the identity.
    Mat4 inversed() const;

    Vec2 transformPoint(Vec2 p) const { return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]}; }
    Vec3 transformPoint(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    /// The upright bounds of the transformed rectangle.
    Rect transformRect(const Rect& rect) const;
};

}  // namespace engine
