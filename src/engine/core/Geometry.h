/*
 * Small value types for points, vectors, sizes and rectangles, with conversions between degrees
 * and radians. Arithmetic gives new values, and whatever needs no maths library is constexpr. A
 * Rect stores just its bottom left corner and its size, and works out the other edges and the
 * middles on each call, so they can't fall out of step. Its tests count on sizes that aren't
 * negative, as nothing here turns such a rectangle round.
 */
#pragma once

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;

/// In degrees.
inline constexpr float kFullTurn = 360;
inline constexpr float kHalfTurn = 180;
inline constexpr float kQuarterTurn = 90;

// The bracket is a constant, so a conversion costs one multiplication: 90 degrees give about
// 1.5708.
constexpr float toRadians(float degrees) { return degrees * (kPi / 180); }
constexpr float toDegrees(float radians) { return radians * (180 / kPi); }

/// A point or an offset in points, y up. Takes any kind of number, so that `{width / 2, 0}` just works.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    // Each argument is cast on its own, so the two may differ in type. The cast comes after the
    // caller's arithmetic: with an int width of 5, `width / 2` arrives as 2, not 2.5.
    constexpr Vec2(auto x, auto y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    // Exact, with no tolerance: results that differ by rounding are unequal, and a vector holding
    // NaN doesn't even equal itself.
    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator+(Vec2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vec2 operator-(Vec2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    // Dividing by zero isn't caught and gives infinities or NaN, so callers test `k` first, as
    // `normalized` does.
    constexpr Vec2 operator/(float k) const { return {x / k, y / k}; }
    constexpr Vec2& operator+=(Vec2 v) { return *this = *this + v; }
    constexpr Vec2& operator-=(Vec2 v) { return *this = *this - v; }
    constexpr Vec2& operator*=(float k) { return *this = *this * k; }

    constexpr float dot(Vec2 v) const { return x * v.x + y * v.y; }
    // Positive when `v` lies counter-clockwise of this vector: (1, 0) with (0, 1) gives 1, and the
    // other way round -1. Parallel vectors give 0.
    constexpr float cross(Vec2 v) const { return x * v.y - y * v.x; }
    constexpr float lengthSquared() const { return dot(*this); }
    // `t` isn't clamped: from (0, 0) to (10, 0), 0.5 gives x 5 and 1.5 overshoots to 15.
    constexpr Vec2 lerp(Vec2 to, float t) const { return *this + (to - *this) * t; }
    constexpr Vec2 midpoint(Vec2 v) const { return (*this + v) / 2; }
    float length() const;
    float distance(Vec2 v) const;
    /// The zero vector stays zero.
    Vec2 normalized() const;
    /// Radians, counter-clockwise from the x axis.
    float angle() const;
    /// Turned counter-clockwise about the origin.
    Vec2 rotated(float radians) const;
};

constexpr Vec2 operator*(float k, Vec2 v) { return v * k; }

inline constexpr Vec2 kAnchorMiddle{0.5f, 0.5f};
inline constexpr Vec2 kAnchorMiddleBottom{0.5f, 0};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(auto x, auto y, auto z)
        : x(static_cast<float>(x)), y(static_cast<float>(y)), z(static_cast<float>(z)) {}

    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec3 operator+(Vec3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vec3 operator-(Vec3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr float dot(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
    float length() const;
    Vec3 normalized() const;
};

// An aggregate with no casting constructor, so braces take floats, and an int variable needs a
// cast. `w` starts at 0, which leaves a matrix's translation out of the product; a point needs 1.
struct Vec4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr bool operator==(const Vec4&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(auto width, auto height) : width(static_cast<float>(width)), height(static_cast<float>(height)) {}

    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float k) const { return {width * k, height * k}; }
    constexpr Size operator/(float k) const { return {width / k, height / k}; }
    /// The middle of a box of this size, from its bottom left corner.
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
    // Also the offset from a box's bottom left corner to its top right one.
    constexpr Vec2 toVec2() const { return {width, height}; }
};

/// Edges belong to the rectangle, so touching and zero-size rectangles intersect.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 origin, Size size) : origin(origin), size(size) {}
    constexpr Rect(auto x, auto y, auto width, auto height) : origin(x, y), size(width, height) {}

    constexpr bool operator==(const Rect&) const = default;
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return {getMidX(), getMidY()}; }

    // A point on a shared edge is in both neighbours: x 10 lies in 0 to 10 and in 10 to 20. Code
    // that must pick one of them has to settle the tie itself.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two spans meet when each ends no earlier than the other starts, and that must hold on both
    // axes. Spans 0 to 4 and 3 to 9 meet, as 4 >= 3 and 9 >= 0.
    constexpr bool intersectsRect(const Rect& r) const {
        return getMaxX() >= r.getMinX() && r.getMaxX() >= getMinX() && getMaxY() >= r.getMinY() &&
               r.getMaxY() >= getMinY();
    }
    /// The smallest rectangle around both.
    Rect unionWithRect(const Rect& r) const;
    /// What both cover; of zero size where they are apart.
    Rect intersection(const Rect& r) const;
};

}  // namespace engine
