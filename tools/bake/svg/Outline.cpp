/*
 * Turns shapes into chains of cubic curves, and those into polylines. pathDataOf first rewrites a
 * basic shape as path data, so that PathReader is the one place where curves are built.
 * Outline::of then transforms the knots, and flattened samples the curves and lets simplify drop
 * the points that aren't needed.
 */
#include "svg/Outline.h"

#include "core/Error.h"

#include <algorithm>
#include <charconv>

namespace bake {
namespace {

// Reads path data from front to back. The last knot of the last outline serves as the pen, base_
// is what coordinates are added to, and control_ with previous_ lets S and T continue the curve
// before them.
class PathReader {
public:
    explicit PathReader(std::string_view data) : rest_(data) {}

    std::vector<Outline> read() {
        char command = 0;
        while (skipBlanks(), !rest_.empty()) {
            if (std::isalpha(static_cast<unsigned char>(rest_[0]))) {
                command = rest_[0];
                rest_.remove_prefix(1);
            } else if (command == 'M' || command == 'm') {
                command = command == 'M' ? 'L' : 'l';
            } else if (std::toupper(command) == 'Z') {
                throw Error("bad path data");
            }
            // Set once per command, so that all points of a relative curve count from where the
            // pen stood at its start. Absolute commands add zero.
            base_ = std::islower(command) ? pen() : Point();
            obey(static_cast<char>(std::toupper(command)));
        }
        return outlines_;
    }

private:
    // A plus sign is skipped like a blank because from_chars doesn't accept one in front of a
    // number.
    void skipBlanks() { rest_.remove_prefix(std::min(rest_.find_first_not_of(" ,+\t\r\n"), rest_.size())); }

    /// An arc's flags are one digit each, and may run together.
    double number(size_t longest = std::string_view::npos) {
        skipBlanks();
        double value = 0;
        // Reading stops where the number can't go on, so "10-5" gives 10 and then -5. With a limit
        // of 1, an arc's "0110" gives the flags 0 and 1, and the next call reads 10.
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + std::min(longest, rest_.size()), value);
        if (error != std::errc()) {
            throw Error("bad path data at '" + std::string(rest_) + "'");
        }
        rest_.remove_prefix(static_cast<size_t>(end - rest_.data()));
        return value;
    }

    // Braces make the two reads happen from left to right, x before y.
    Point point() { return base_ + Point{number(), number()}; }
    Point pen() const { return outlines_.empty() ? Point() : outlines_.back().knots.back().anchor; }
    Point reflected(std::string_view after) const {
        // Mirrors the last control point in the pen: pen (10, 0) and control (8, 3) give (12, -3).
        // After a command of another kind, the pen itself is the control point.
        return after.find(previous_) == after.npos ? pen() : pen() * 2 - control_;
    }

    void obey(char command) {
        if (command == 'M') {
            const Point start = point();
            outlines_.push_back({{{start, start, start}}});
        } else if (outlines_.empty()) {
            throw Error("path data should start with M");
        } else if (command == 'L') {
            lineTo(point());
        } else if (command == 'H') {
            lineTo({base_.x + number(), pen().y});
        } else if (command == 'V') {
            lineTo({pen().x, base_.y + number()});
        } else if (command == 'C' || command == 'S') {
            const Point out = command == 'C' ? point() : reflected("CS");
            control_ = point();
            curveTo(out, control_, point());
        } else if (command == 'Q' || command == 'T') {
            control_ = command == 'Q' ? point() : reflected("QT");
            const Point end = point();
            // Each cubic handle lies two thirds of the way to the quadratic control point. From
            // (0, 0) by (3, 6) to (6, 0), they are (2, 4) and (4, 4). control_ keeps the quadratic
            // point, which a following T has to mirror.
            curveTo((pen() + control_ * 2) * (1.0 / 3), (end + control_ * 2) * (1.0 / 3), end);
        } else if (command == 'A') {
            arc();
        } else if (command == 'Z') {
            lineTo(outlines_.back().knots.front().anchor);
        } else {
            throw Error(std::string("unknown path command '") + command + "'");
        }
        previous_ = command;
    }

    void curveTo(Point out, Point in, Point end) {
        // A knot's out handle is known only when the next curve starts, so until then it equals
        // the anchor.
        outlines_.back().knots.back().out = out;
        outlines_.back().knots.push_back({end, in, end});
    }

    void lineTo(Point end) {
        // Handles at the thirds make the cubic a straight line of even speed. A line of no length
        // adds no knot, so Z after a path that has already returned to its start changes nothing.
        if (const Point third = (end - pen()) * (1.0 / 3); end != pen()) {
            curveTo(pen() + third, end - third, end);
        }
    }

    void arc() {
        const Point radii{std::abs(number()), std::abs(number())};
        const double tilt = number();
        const bool isLarge = number(1) != 0;
        const bool isClockwise = number(1) != 0;
        const Point end = point();
        if (radii.x == 0 || radii.y == 0 || end == pen()) {
            return lineTo(end);
        }
        // Work where the ellipse is a circle, of radius 1 unless that is too small to reach.
        const Matrix toEllipse = Matrix::rotation(tilt) * Matrix::scaling(radii.x, radii.y);
        // In this space, the centre lies on the chord's perpendicular through its middle. With
        // half a chord of 0.6, rise is sqrt(1 / 0.36 - 1) = 1.333, which times 0.6 puts the centre
        // 0.8 away. If half the chord exceeds 1, rise is 0 and the middle is the centre, which
        // enlarges the ellipse just enough.
        const Point from = toEllipse.inverse() * pen();
        const Point half = (toEllipse.inverse() * end - from) * 0.5;
        const double rise = std::sqrt(std::max(0.0, 1 / dot(half, half) - 1)) * (isLarge != isClockwise ? 1 : -1);
        const Point centre = from + half + Point{-half.y, half.x} * rise;
        // The chord spans twice the arcsine of its half: 0.6 gives about 73.7 degrees, or 286.3
        // for the large arc. The minimum keeps asin within its domain when the chord is too long.
        const double shortWay = 2 * std::asin(std::min(1.0, half.length())) / kRadiansPerDegree;
        const double sweep = (isLarge ? 360 - shortWay : shortWay) * (isClockwise ? 1 : -1);

        // One cubic follows a circle closely for up to a quarter turn, so 286.3 degrees take 4
        // pieces. The handle is a fraction of the radius, about 0.552 for 90 degrees, and negative
        // for a sweep the other way.
        const int pieces = static_cast<int>(std::ceil(std::abs(sweep) / 90));
        const double handle = 4.0 / 3 * std::tan(sweep / pieces / 4 * kRadiansPerDegree);
        Point spoke = from - centre;
        for (int piece = 1; piece <= pieces; ++piece) {
            const Point next = Matrix::rotation(sweep / pieces) * spoke;
            curveTo(toEllipse * (centre + spoke + Point{-spoke.y, spoke.x} * handle),
                    toEllipse * (centre + next - Point{-next.y, next.x} * handle),
                    piece == pieces ? end : toEllipse * (centre + next));
            spoke = next;
        }
    }

    std::string_view rest_;
    std::vector<Outline> outlines_;
    Point base_;
    Point control_;
    char previous_ = ' ';
};

std::string pathDataOf(const Element& shape) {
    const auto value = [&](const char* name) { return " " + shape.get(name, "0") + " "; };
    if (shape.name == "path") {
        return shape.get("d");
    }
    if (shape.name == "polygon" || shape.name == "polyline") {
        // The reader takes the pairs after the first as lines; the z is what closes a polygon.
        return "M" + shape.get("points") + (shape.name == "polygon" ? "z" : "");
    }
    if (shape.name == "line") {
        return "M" + value("x1") + value("y1") + value("x2") + value("y2");
    }
    if (shape.name == "rect") {
        // For x 1, y 2, width 3 and height 4, the corners are (1, 2), (4, 2), (4, 6) and (1, 6).
        return "M" + value("x") + value("y") + "h" + value("width") + "v" + value("height") + "H" + value("x") + "z";
    }
    if (shape.name == "circle" || shape.name == "ellipse") {
        const double rx = shape.number("rx", shape.number("r"));
        // Two half turns, since an arc that ends where it starts would vanish. With cx 10 and r 5,
        // the path starts at x 5, goes 10 to the right and 10 back.
        const std::string half = "a" + toText(rx) + " " + toText(shape.number("ry", rx)) + " 0 0 1 ";
        return "M" + toText(shape.number("cx") - rx) + value("cy") + half + toText(2 * rx) + " 0" + half +
               toText(-2 * rx) + " 0z";
    }
    throw Error("<" + shape.name + "> has no outline; try data-hull");
}

/// Appends the points after `first` up to `last` that are needed to stay within the tolerance.
void simplify(const std::vector<Point>& points, size_t first, size_t last, double tolerance, std::vector<Point>& kept) {
    const Point chord = points[last] - points[first];
    size_t farthest = first;
    double largest = tolerance;
    for (size_t i = first + 1; i < last; ++i) {
        const Point offset = points[i] - points[first];
        // Measures to the nearest point of the chord, not to its endless line. A closed outline
        // has no chord between its ends, so there the distance from the first point counts.
        const double along = chord == Point() ? 0 : std::clamp(dot(offset, chord) / dot(chord, chord), 0.0, 1.0);
        if (const double distance = (offset - chord * along).length(); distance > largest) {
            largest = distance;
            farthest = i;
        }
    }
    if (farthest == first) {
        kept.push_back(points[last]);
    } else {
        // Splits at the farthest point. The first half ends by appending that point, so the points
        // come out in order and none twice; the caller must have put in the very first one.
        simplify(points, first, farthest, tolerance, kept);
        simplify(points, farthest, last, tolerance, kept);
    }
}

}  // namespace

std::vector<Outline> Outline::of(const Element& shape, const Matrix& transform) {
    std::vector<Outline> outlines = PathReader(pathDataOf(shape)).read();
    for (Outline& outline : outlines) {
        for (Knot& knot : outline.knots) {
            // Moving the handles along with the anchors gives exactly the transformed curve, as
            // the transform is affine.
            knot = {transform * knot.anchor, transform * knot.in, transform * knot.out};
        }
    }
    return outlines;
}

std::vector<Point> Outline::flattened(double tolerance) const {
    constexpr int kSteps = 16;
    std::vector<Point> points = {knots.front().anchor};
    for (size_t i = 1; i < knots.size(); ++i) {
        for (int step = 1; step <= kSteps; ++step) {
            const double t = static_cast<double>(step) / kSteps;
            const double u = 1 - t;
            points.push_back(knots[i - 1].anchor * (u * u * u) + knots[i - 1].out * (3 * u * u * t) +
                             knots[i].in * (3 * u * t * t) + knots[i].anchor * (t * t * t));
        }
    }
    // simplify leaves out its first point, so it goes in here. An outline with a single knot
    // yields that point twice.
    std::vector<Point> kept = {points.front()};
    simplify(points, 0, points.size() - 1, tolerance, kept);
    return kept;
}

}  // namespace bake
