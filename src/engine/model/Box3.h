#pragma once

#include <array>
#include <limits>

#include "engine/core/Mat4.h"

namespace engine {

/// An axis-aligned box, empty by default.
struct Box3 {
    static constexpr float kFar = std::numeric_limits<float>::max();

    bool operator==(const Box3&) const = default;
    bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void merge(Vec3 point);
    void merge(const Box3& other);
    /// 0 to 3 go round the front face and 4 to 7 round the back one; corner i faces corner 7 − i.
    std::array<Vec3, 8> getCorners() const;

    Vec3 min{kFar, kFar, kFar};
    Vec3 max{-kFar, -kFar, -kFar};
};

struct Ray {
    /// Whether it meets `box` once that is placed, turned and scaled by `boxToWorld`.
    bool intersects(const Box3& box, const Mat4& boxToWorld) const;

    Vec3 origin;
    Vec3 direction;
};

}  // namespace engine
