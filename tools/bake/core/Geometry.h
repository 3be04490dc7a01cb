#pragma once

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kStageWidth = 1363;
constexpr double kStageHeight = 768;
/// The stage is centred in the window, and all of its height shows: from 4:3 it is cut at the sides, up to 21:9 more
/// shows.
constexpr double kNarrowestView = 1024;
constexpr double kWidestView = 1792;

/// The side of a window, of any width from the narrowest view to the widest, that cuts across the stretch from `left`
/// to `right` of the stage, if any does; a rim of a few points may overhang.
std::optional<double> windowSideAcross(double left, double right);

struct Point {
    double x = 0, y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    bool operator==(const Point&) const = default;
    double length() const { return std::hypot(x, y); }
};

inline double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    /// "x y w h", or "w h" centred on the origin.
    static Rect parse(std::string_view text);
    static Rect around(const std::vector<Point>& points);

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point centre() const { return {x + width / 2, y + height / 2}; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    std::vector<Point> corners() const { return {{x, y}, {right(), y}, {right(), bottom()}, {x, bottom()}}; }
    bool operator==(const Rect&) const = default;
    Rect grown(double margin) const { return {x - margin, y - margin, width + 2 * margin, height + 2 * margin}; }
    /// An empty rectangle adds nothing.
    Rect united(const Rect& other) const;
};

/// An affine transform, in SVG's order. `a * b` applies `b` first.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    /// The value of an SVG `transform` attribute.
    static Matrix parse(std::string_view text);
    static Matrix translation(Point by) { return {1, 0, 0, 1, by.x, by.y}; }
    static Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    /// From +x towards +y.
    static Matrix rotation(double degrees);

    Matrix operator*(const Matrix& other) const;
    Point operator*(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    /// The upright rectangle round the transformed one.
    Rect operator*(const Rect& rect) const;
    bool operator==(const Matrix&) const = default;

    double determinant() const { return a * d - b * c; }
    Matrix inverse() const;
    Point origin() const { return {e, f}; }
    /// With `scale`: the rotation and scale that make up this transform. A mirror counts as a negative x scale.
    double degrees() const { return std::atan2(-c, d) / kRadiansPerDegree; }
    Point scale() const { return {std::copysign(std::hypot(a, b), determinant()), std::hypot(c, d)}; }
    std::string toSvg() const;
};

}  // namespace bake
