/*
 * Supplies the rectangle and matrix arithmetic, and reads both from text. A transform list is
 * split into steps, each step becomes a matrix, and their product maps points. Rectangles are
 * mapped by their corners and enclosed again, so they stay upright.
 */
#include "core/Geometry.h"

#include "core/Error.h"
#include "core/Text.h"

#include <algorithm>

namespace bake {
namespace {

/// SVG lets a minus sign separate numbers.
std::vector<double> transformArguments(std::string_view text) {
    std::string spaced;
    for (const char c : text) {
        // "10-5" becomes "10 -5", while the exponent in "1e-5" stays whole.
        if (c == '-' && !spaced.ends_with('e')) {
            spaced += ' ';
        }
        spaced += c;
    }
    return toNumbers(spaced, 1, 6);
}

// Relies on `transformArguments` for at least one value in `v`.
Matrix transformNamed(const std::string& name, const std::vector<double>& v) {
    if (name == "translate") {
        return Matrix::translation({v[0], v.size() > 1 ? v[1] : 0});
    }
    if (name == "scale") {
        // With a single argument, `back()` is the first one too, and the scale is uniform.
        return Matrix::scaling(v[0], v.back());
    }
    if (name == "rotate") {
        const Point centre = v.size() == 3 ? Point{v[1], v[2]} : Point{};
        // Read from the right: the centre moves to the origin, the turn happens there, and the
        // centre moves back. With "90 10 0", the point (20, 0) goes to (10, 0), then (0, 10), then
        // (10, 10).
        return Matrix::translation(centre) * Matrix::rotation(v[0]) * Matrix::translation(centre * -1);
    }
    if (name == "skewX") {
        return {1, 0, std::tan(v[0] * kRadiansPerDegree), 1, 0, 0};
    }
    if (name == "skewY") {
        return {1, std::tan(v[0] * kRadiansPerDegree), 0, 1, 0, 0};
    }
    if (name == "matrix" && v.size() == 6) {
        return {v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    throw Error("bad transform '" + name + "'");
}

}  // namespace

Rect Rect::parse(std::string_view text) {
    const auto v = toNumbers(text, 2, 4);
    // "100 50" gives x -50 and y -25. Three numbers pass through here too, and are rejected below.
    const Rect rect = v.size() == 4 ? Rect{v[0], v[1], v[2], v[3]} : Rect{-v[0] / 2, -v[1] / 2, v[0], v[1]};
    if (v.size() == 3 || rect.isEmpty()) {
        throw Error("'" + std::string(text) + "' should be 'x y width height' or 'width height'");
    }
    return rect;
}

std::optional<double> windowSideAcross(double left, double right) {
    // Where the stage meets the sides of a window as wide as the widest view, as the stage and as the narrowest view.
    constexpr double kSides[] = {(kStageWidth - kWidestView) / 2,    0,           (kStageWidth - kNarrowestView) / 2,
                                 (kStageWidth + kNarrowestView) / 2, kStageWidth, (kStageWidth + kWidestView) / 2};
    constexpr double kRim = 3;
    // The sides are -214.5, 0, 169.5, 1193.5, 1363 and 1577.5, and the leftmost match wins. A
    // stretch from 160 to 180 passes 169.5 by more than the rim at both ends and returns it; one
    // from 168 to 300 starts within the rim and returns nothing.
    for (const double side : kSides) {
        if (left < side - kRim && right > side + kRim) {
            return side;
        }
    }
    return std::nullopt;
}

Rect Rect::around(const std::vector<Point>& points) {
    // `minmax` needs at least one element.
    if (points.empty()) {
        return {};
    }
    const auto [left, right] = std::ranges::minmax(points, {}, &Point::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &Point::y);
    return {left.x, top.y, right.x - left.x, bottom.y - top.y};
}

Rect Rect::united(const Rect& other) const {
    // Without this, a default rectangle would pull the union out to the origin.
    if (isEmpty() || other.isEmpty()) {
        return isEmpty() ? other : *this;
    }
    return around({{x, y}, {right(), bottom()}, {other.x, other.y}, {other.right(), other.bottom()}});
}

Matrix Matrix::parse(std::string_view text) {
    Matrix matrix;
    // Cutting at ")" leaves steps such as "translate(10 5". The trim matters because a trailing
    // blank would otherwise form a step without "(" and be refused. An empty text has no steps and
    // gives the identity.
    for (const std::string& step : split(trim(text), ")")) {
        const size_t open = step.find('(');
        const Strings name = split(step.substr(0, open), " ,\t\r\n");
        if (open == step.npos || name.size() != 1) {
            throw Error("bad transform '" + std::string(text) + "'");
        }
        // The rightmost step acts on a point first: "translate(10 5) scale(2)" takes (1, 1) to (2,
        // 2) and then to (12, 7).
        matrix = matrix * transformNamed(name[0], transformArguments(step.substr(open + 1)));
    }
    return matrix;
}

Matrix Matrix::rotation(double degrees) {
    const double sine = std::sin(degrees * kRadiansPerDegree);
    const double cosine = std::cos(degrees * kRadiansPerDegree);
    return {cosine, sine, -sine, cosine, 0, 0};
}

Matrix Matrix::operator*(const Matrix& o) const {
    // The translation of a product is where this matrix takes the other's origin.
    const Point moved = *this * o.origin();
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, moved.x, moved.y};
}

Rect Matrix::operator*(const Rect& rect) const {
    std::vector<Point> corners = rect.corners();
    for (Point& corner : corners) {
        corner = *this * corner;
    }
    // The result can be larger than the shape: a square of side 10 turned by 45 degrees gets a box
    // of about 14.14.
    return Rect::around(corners);
}

Matrix Matrix::inverse() const {
    const double k = determinant();
    if (k == 0) {
        throw Error("a transform has a scale of zero");
    }
    return {d / k, -b / k, -c / k, a / k, (c * f - d * e) / k, (b * e - a * f) / k};
}

std::string Matrix::toSvg() const {
    // Finer than the default of `toText`, as rounding errors in the first four parts are
    // multiplied by the coordinates.
    constexpr int kDecimals = 6;
    Strings parts;
    for (const double part : {a, b, c, d, e, f}) {
        parts.push_back(toText(part, kDecimals));
    }
    return "matrix(" + join(parts, " ") + ")";
}

}  // namespace bake
