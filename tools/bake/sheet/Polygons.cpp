/*
 * Cuts outlines into convex pieces, and reduces point clouds to small hulls. `splitConvex` clips
 * one triangle at a time and at once merges it with earlier pieces where the result stays convex
 * and within `kMostCorners`. The helpers take a positive turn as convex, so the outline must first
 * be made to run in the positive direction.
 */
#include "sheet/Polygons.h"

#include "core/Error.h"

#include <algorithm>
#include <optional>

namespace bake {
namespace {

// Compared with cross products, thus with doubled areas rather than lengths or angles.
constexpr double kStraight = 1e-6;

/// Twice the area of the triangle at a corner; negative where the polygon is concave.
double turnAt(const Polygon& polygon, size_t corner) {
    const size_t count = polygon.size();
    return cross(polygon[corner] - polygon[(corner + count - 1) % count],
                 polygon[(corner + 1) % count] - polygon[corner]);
}

size_t flattestCorner(const Polygon& polygon) {
    size_t flattest = 0;
    for (size_t corner = 1; corner < polygon.size(); ++corner) {
        flattest = std::abs(turnAt(polygon, corner)) < std::abs(turnAt(polygon, flattest)) ? corner : flattest;
    }
    return flattest;
}

void erase(Polygon& polygon, size_t corner) { polygon.erase(polygon.begin() + static_cast<long>(corner)); }

void dropStraightCorners(Polygon& polygon) {
    // Goes one corner at a time, since each removal changes the turns of its neighbours. Repeated
    // points have no turn and go as well: (0,0), (1,0), (2,0), (2,2) loses (1,0). An outline
    // without area ends with two corners, which callers test for.
    while (polygon.size() > 2 && std::abs(turnAt(polygon, flattestCorner(polygon))) < kStraight) {
        erase(polygon, flattestCorner(polygon));
    }
}

bool crossesItself(const Polygon& polygon) {
    const auto straddles = [](Point a, Point b, Point c, Point d) {
        // Negative if c and d lie on opposite sides of the line through a and b. Mere touching
        // gives zero and passes, as do the first and last edges, which share a corner.
        return cross(b - a, c - a) * cross(b - a, d - a) < -kStraight;
    };
    for (size_t i = 0; i < polygon.size(); ++i) {
        for (size_t j = i + 2; j < polygon.size(); ++j) {
            // `i + 1` needs no wrapping, because j is at least `i + 2`.
            const Point a = polygon[i], b = polygon[i + 1], c = polygon[j], d = polygon[(j + 1) % polygon.size()];
            if (straddles(a, b, c, d) && straddles(c, d, a, b)) {
                return true;
            }
        }
    }
    return false;
}

/// Cuts off the free corner with the shortest base, which keeps slivers rare.
Polygon clipEar(Polygon& polygon) {
    Polygon best;
    size_t bestCorner = 0;
    for (size_t corner = 0, count = polygon.size(); corner < count; ++corner) {
        const Point a = polygon[(corner + count - 1) % count], b = polygon[corner], c = polygon[(corner + 1) % count];
        // Points on the triangle's border count as intruding. Those equal to one of its corners
        // don't, or no corner would ever be free.
        const auto intrudes = [&](Point p) {
            return p != a && p != b && p != c &&
                   std::min({cross(b - a, p - a), cross(c - b, p - b), cross(a - c, p - c)}) > -kStraight;
        };
        if (turnAt(polygon, corner) > 0 && std::ranges::none_of(polygon, intrudes) &&
            (best.empty() || (c - a).length() < (best[2] - best[0]).length())) {
            best = {a, b, c};
            bestCorner = corner;
        }
    }
    // A simple polygon has a free corner, so finding none means that the outline meets itself in a
    // way that `crossesItself` lets through.
    if (best.empty()) {
        throw Error("the outline touches itself");
    }
    erase(polygon, bestCorner);
    return best;
}

/// The union of two pieces that share an edge, if it is convex and small enough.
std::optional<Polygon> merged(Polygon first, Polygon second) {
    // Turns `first` until its closing edge is also in `second`. Both run the same way round, so
    // the shared edge is reversed there: (0,0), (1,0), (1,1) and (0,0), (1,1), (0,1) join at the
    // diagonal into a square, by appending (0,1).
    for (size_t turn = 0; turn < first.size(); ++turn, std::rotate(first.begin(), first.begin() + 1, first.end())) {
        const auto shared = std::ranges::find(second, first.back());
        if (shared == second.end()) {
            continue;
        }
        std::rotate(second.begin(), shared, second.end());
        if (second.back() == first.front()) {
            first.insert(first.end(), second.begin() + 1, second.end() - 1);
            for (size_t corner = 0; corner < first.size(); ++corner) {
                if (turnAt(first, corner) < -kStraight) {
                    return std::nullopt;
                }
            }
            return first.size() <= kMostCorners ? std::optional(first) : std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

double signedArea(const Polygon& polygon) {
    double area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        area += cross(polygon[i], polygon[(i + 1) % polygon.size()]) / 2;
    }
    return area;
}

std::vector<Polygon> splitConvex(Polygon outline) {
    dropStraightCorners(outline);
    if (outline.size() < 3 || crossesItself(outline)) {
        throw Error("the outline has no area, or crosses itself");
    }
    if (signedArea(outline) < 0) {
        std::ranges::reverse(outline);
    }
    std::vector<Polygon> pieces;
    // Each pass removes at least the clipped corner, so the loop ends.
    for (; outline.size() > 2; dropStraightCorners(outline)) {
        Polygon piece = clipEar(outline);
        // Runs backwards, so that erasing a piece doesn't shift those still to be tried; the grown
        // piece goes on to the earlier ones.
        for (size_t other = pieces.size(); other-- > 0;) {
            if (const auto both = merged(piece, pieces[other])) {
                piece = *both;
                pieces.erase(pieces.begin() + static_cast<long>(other));
            }
        }
        pieces.push_back(piece);
    }
    // Left until all merging is done, because `merged` finds shared edges by equal corners, and a
    // straight corner of one piece may be a real one of its neighbour.
    std::ranges::for_each(pieces, dropStraightCorners);
    return pieces;
}

Polygon roughHull(std::vector<Point> points) {
    std::ranges::sort(points, {}, [](Point p) { return std::pair(p.x, p.y); });
    Polygon hull;
    // The first pass builds one side of the hull from left to right, the second the other side on
    // the way back. `start` keeps the second from eating into the first, and the last point is
    // popped because the next side begins with it.
    for (int half = 0; half < 2 && !points.empty(); ++half, std::ranges::reverse(points)) {
        const size_t start = hull.size();
        for (const Point point : points) {
            while (hull.size() >= start + 2 && cross(hull.back() - hull[hull.size() - 2], point - hull.back()) <= 0) {
                hull.pop_back();
            }
            hull.push_back(point);
        }
        hull.pop_back();
    }
    // Each removal cuts a little off, so the result may not cover all the points.
    while (hull.size() > kMostCorners) {
        erase(hull, flattestCorner(hull));
    }
    return hull;
}

}  // namespace bake
