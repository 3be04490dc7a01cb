/*
 * Builds, multiplies and inverts matrices, with GLM doing all but the products. Both sides keep 16
 * floats column by column, so going between them is a plain copy. In a product the right-hand
 * matrix acts on a point first.
 */
#include "engine/core/Mat4.h"

#include <cstring>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

Mat4 fromGlm(const glm::mat4& matrix) {
    Mat4 result;
    std::memcpy(result.m, glm::value_ptr(matrix), sizeof result.m);
    return result;
}

glm::vec3 toGlm(Vec3 v) { return {v.x, v.y, v.z}; }

}  // namespace

Mat4 Mat4::translation(Vec3 offset) { return fromGlm(glm::translate(glm::mat4(1), toGlm(offset))); }

Mat4 Mat4::scaling(Vec3 factors) { return fromGlm(glm::scale(glm::mat4(1), toGlm(factors))); }

Mat4 Mat4::rotation(Vec3 axis, float radians) { return fromGlm(glm::rotate(glm::mat4(1), radians, toGlm(axis))); }

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    return fromGlm(glm::ortho(left, right, bottom, top, nearZ, farZ));
}

Mat4 Mat4::perspective(float fieldOfViewRadians, float aspect, float nearZ, float farZ) {
    return fromGlm(glm::perspective(fieldOfViewRadians, aspect, nearZ, farZ));
}

// Every visited node multiplies once a frame, so this one avoids the conversions.
Mat4 Mat4::operator*(const Mat4& right) const {
    Mat4 product;
    // Each element is a row of the left matrix times a column of the right. Moving by 5 in x times
    // scaling by 2 gives 5 in element 12; the other order gives 2 × 5 = 10.
    for (int column = 0; column < 16; column += 4) {
        const float* r = right.m + column;
        for (int row = 0; row < 4; ++row) {
            product.m[column + row] = m[row] * r[0] + m[4 + row] * r[1] + m[8 + row] * r[2] + m[12 + row] * r[3];
        }
    }
    return product;
}

Vec4 Mat4::operator*(const Vec4& v) const {
    const auto row = [&](int i) { return m[i] * v.x + m[4 + i] * v.y + m[8 + i] * v.z + m[12 + i] * v.w; };
    return {row(0), row(1), row(2), row(3)};
}

Mat4 Mat4::inversed() const {
    const glm::mat4 matrix = glm::make_mat4(m);
    // Turns away zero, infinite and NaN determinants, and those too small for full precision: a
    // scale of 1e-13 on three axes gives 1e-39 and so the identity.
    return std::isnormal(glm::determinant(matrix)) ? fromGlm(glm::inverse(matrix)) : Mat4{};
}

Rect Mat4::transformRect(const Rect& rect) const {
    // Each corner becomes a rectangle of zero size, for the union to gather. All four are needed,
    // since a rotation can make any of them the outermost: a unit square turned by 45 degrees
    // spans x from about -0.707 to 0.707.
    const auto corner = [this](float x, float y) { return Rect{transformPoint(Vec2{x, y}), {}}; };
    return corner(rect.getMinX(), rect.getMinY())
        .unionWithRect(corner(rect.getMaxX(), rect.getMinY()))
        .unionWithRect(corner(rect.getMinX(), rect.getMaxY()))
        .unionWithRect(corner(rect.getMaxX(), rect.getMaxY()));
}

}  // namespace engine
