/*
 * Grows axis-aligned boxes around points, and tests a ray against a box by taking the ray into the
 * box's own space. Merging relies on the empty box having its minimum above its maximum, so that
 * the first point becomes both.
 */
#include "engine/model/Box3.h"

#include <algorithm>

namespace engine {

void Box3::merge(Vec3 point) {
    min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
    max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
}

void Box3::merge(const Box3& other) {
    // The corners of an empty box lie at plus and minus `kFar` and would stretch this one without
    // limit.
    if (other.isEmpty()) return;
    merge(other.min);
    merge(other.max);
}

std::array<Vec3, 8> Box3::getCorners() const {
    return {Vec3{min.x, max.y, max.z},
            Vec3{min.x, min.y, max.z},
            Vec3{max.x, min.y, max.z},
            max,
            Vec3{max.x, max.y, min.z},
            Vec3{max.x, min.y, min.z},
            min,
            Vec3{min.x, max.y, min.z}};
}

bool Ray::intersects(const Box3& box, const Mat4& boxToWorld) const {
    if (box.isEmpty()) return false;
    const Mat4 worldToBox = boxToWorld.inversed();
    const Vec3 start = worldToBox.transformPoint(origin);
    // With w 0 the matrix's shift leaves the direction alone.
    const Vec4 turned = worldToBox * Vec4{direction.x, direction.y, direction.z, 0};
    const Vec3 heading{turned.x, turned.y, turned.z};

    // The stretch of the ray that lies between each pair of faces; it hits if the three overlap.
    float enters = 0, leaves = Box3::kFar;
    for (const auto axis : {&Vec3::x, &Vec3::y, &Vec3::z}) {
        const float toMin = box.min.*axis - start.*axis, toMax = box.max.*axis - start.*axis;
        const float speed = heading.*axis;
        // A ray parallel to these faces never crosses them, so it must start between them;
        // dividing by 0 could give NaN.
        if (speed == 0) {
            if (toMin > 0 || toMax < 0) return false;
            continue;
        }
        // From -3 at speed 2, a box from -1 to 1 is entered at 1 and left at 2; a negative speed
        // swaps the two, hence min and max.
        enters = std::max(enters, std::min(toMin / speed, toMax / speed));
        leaves = std::min(leaves, std::max(toMin / speed, toMax / speed));
    }
    return enters <= leaves;
}

}  // namespace engine
