/*
 * Turns drawn shapes into two kinds of property list: physics bodies and curves. For bodies,
 * `addBodies` finds the marked elements, `forEachShape` takes them apart and `fixtureOf` describes
 * each shape as a circle or as convex polygons. Curves take the same walk but keep their knots
 * instead of being flattened. Both turn y over, bodies about their own origin and curves about the
 * stage's height.
 */
#include "sheet/Shapes.h"

#include "core/Error.h"
#include "sheet/Polygons.h"
#include "svg/Outline.h"
#include "svg/Render.h"

#include <algorithm>

namespace bake {
namespace {

constexpr double kTolerance = 2;
/// The physics library can't make a shape of anything thinner, in points.
constexpr double kThinnest = 0.5;

void forEachShape(const Cursor& cursor, const std::function<void(const Cursor&)>& visit) {
    // A group with `data-hull` counts as one shape, so that a single hull spans its children. A
    // cursor that is itself a shape is visited directly.
    if (cursor->isGroup() && !cursor->has("data-hull")) {
        cursor.forEachChild([&](const Cursor& child) { forEachShape(child, visit); });
    } else {
        visit(cursor);
    }
}

Polygon hullOf(const Cursor& shape, const Matrix& toBody) {
    constexpr int kSolid = 128;
    const Picture picture = renderCropped(shape.document().drawing(shape.markup()));
    const Matrix fromPixels = toBody * picture.frame.toPixels.inverse();
    std::vector<Point> points;
    for (int y = 0; y < picture.image.height(); ++y) {
        for (int x = 0; x < picture.image.width(); ++x) {
            // Pixels of less than about half opacity are ignored, which keeps soft edges and faint
            // glows from widening the hull. If none is solid, the hull is empty and `splitConvex`
            // throws.
            if (picture.image.alphaAt(x, y) >= kSolid) {
                points.push_back(fromPixels * Point{x + 0.5, y + 0.5});
            }
        }
    }
    return roughHull(points);
}

/// A box for each stretch of the line, a little too long so that neighbours overlap.
void addWall(const std::vector<Point>& line, double thickness, std::vector<Polygon>& polygons) {
    for (size_t i = 1; i < line.size(); ++i) {
        // Repeated points are skipped, as the stretch's length is a divisor below.
        if (const Point stretch = line[i] - line[i - 1]; stretch != Point()) {
            // Half the thickness long, and half of that is added at either end. From (0,0) to
            // (10,0) with a thickness of 4, the box runs from x = -1 to 11 and y = -2 to 2. Its
            // corners are listed so that the area is positive, as the filter in `polygonsOf`
            // needs.
            const Point along = stretch * (thickness / 2 / stretch.length());
            const Point across{-along.y, along.x};
            const Point from = line[i - 1] - along * 0.5, to = line[i] + along * 0.5;
            polygons.push_back({from - across, to - across, to + across, from + across});
        }
    }
}

// An absent fill isn't "none", so such a shape is solid unless it is a line.
bool isWall(const Cursor& shape) { return shape.inherited("fill", "") == "none" || shape->name == "line"; }

std::vector<Polygon> polygonsOf(const Cursor& shape, const Matrix& toBody) {
    if (shape->has("data-hull")) {
        // The hull is convex already; this drops its straight corners and rejects one without
        // area.
        return splitConvex(hullOf(shape, toBody));
    }
    std::vector<Polygon> polygons;
    for (const Outline& outline : Outline::of(*shape, toBody * shape.toDocument())) {
        if (isWall(shape)) {
            // The outline is already in body coordinates, but the stroke width isn't. The
            // document's scale is enough, as `toBody` just shifts and mirrors.
            const double thickness = toNumber(shape.inherited("stroke-width", "1")) * shape.toDocument().scale().y;
            addWall(outline.flattened(kTolerance), thickness, polygons);
        } else {
            std::ranges::move(splitConvex(outline.flattened(kTolerance)), std::back_inserter(polygons));
        }
    }
    // Twice the area over the diagonal of the bounds approximates a sliver's thickness: a triangle
    // 20 long and 0.4 high gives about 0.4 and is dropped. A piece of negative area would go too.
    std::erase_if(polygons, [](const Polygon& polygon) {
        const Rect bounds = Rect::around(polygon);
        return 2 * signedArea(polygon) / std::hypot(bounds.width, bounds.height) < kThinnest;
    });
    return polygons;
}

std::string fixtureOf(const Cursor& shape, const Matrix& toBody) {
    const auto number = [&](const char* attribute, const char* fallback) {
        // Inherited, so a group can set these for all its shapes, and a shape can override them.
        return toNumber(shape.inherited(attribute, fallback));
    };
    Members fixture = {{"density", plist::real(number("data-mass", "1"))},
                       {"friction", plist::real(number("data-friction", ".3"))},
                       {"restitution", plist::real(number("data-bounce", ".1"))},
                       {"filter_categoryBits", plist::integer(number("data-category", "1"))},
                       {"filter_maskBits", plist::integer(number("data-mask", "65535"))},
                       {"filter_groupIndex", plist::integer(number("data-group", "0"))},
                       {"isSensor", shape.inherited("data-sensor") ? "<true/>" : "<false/>"}};
    // An unfilled circle is a ring, so it becomes a chain of wall boxes instead.
    if (shape->name == "circle" && !isWall(shape) && !shape->has("data-hull")) {
        const Point centre = toBody * shape.toDocument() * Point{shape->number("cx"), shape->number("cy")};
        fixture.emplace_back("fixture_type", plist::string("CIRCLE"));
        fixture.emplace_back("circle",
                             plist::dict({{"radius", plist::real(shape->number("r") * shape.toDocument().scale().y)},
                                          {"position", plist::string(plist::point(centre))}}));
        return plist::dict(fixture);
    }
    Strings polygons;
    for (const Polygon& polygon : polygonsOf(shape, toBody)) {
        Strings corners;
        for (const Point corner : polygon) {
            corners.push_back(plist::string(plist::point(corner)));
        }
        polygons.push_back(plist::array(corners));
    }
    fixture.emplace_back("fixture_type", plist::string("POLYGON"));
    fixture.emplace_back("polygons", plist::array(polygons));
    return plist::dict(fixture);
}

void addBodies(const Cursor& cursor, Members& bodies) {
    if (!cursor->has("data-body")) {
        // The search stops at a body: a `data-body` further inside starts no body of its own, and
        // its shapes belong to the outer one.
        return cursor.forEachChild([&](const Cursor& child) { addBodies(child, bodies); });
    }
    const std::string name = cursor->get("data-body");
    if (std::ranges::find(bodies, name, &Members::value_type::first) != bodies.end()) {
        throw Error("a second body '" + name + "'");
    }
    const auto origin = toNumbers(cursor.inherited("data-origin", "0 0"), 2, 2);
    // The right-hand matrix applies first: with an origin of (100,50), the point (110,30) shifts
    // to (10,-20) and then flips to (10,20).
    const Matrix toBody = Matrix::scaling(1, -1) * Matrix::translation({-origin[0], -origin[1]});
    Strings fixtures;
    forEachShape(cursor, [&](const Cursor& shape) { fixtures.push_back(fixtureOf(shape, toBody)); });
    bodies.emplace_back(
        name, plist::dict({{"anchorpoint", plist::string("{0.5,0.5}")}, {"fixtures", plist::array(fixtures)}}));
}

}  // namespace

std::string shapeFile(const Cursor& group) {
    Members bodies;
    addBodies(group, bodies);
    // Read from the outer element, so one ratio holds for all the bodies in the file.
    const double pointsPerMetre = toNumber(group.inherited("data-ptm", "32"));
    return plist::file(
        {{"metadata", plist::dict({{"format", plist::integer(1)}, {"ptm_ratio", plist::real(pointsPerMetre)}})},
         {"bodies", plist::dict(bodies)}});
}

std::string pathFile(const Cursor& group) {
    // Maps y to the height less y: with a height of 640, 100 becomes 540.
    const Matrix flip{1, 0, 0, -1, 0, toNumber(group.inherited("data-height", toText(kStageHeight)))};
    Strings points;
    Strings curves;
    forEachShape(group, [&](const Cursor& shape) {
        for (const Outline& outline : Outline::of(*shape, flip * shape.toDocument())) {
            Strings indices;
            for (const auto& [anchor, in, out] : outline.knots) {
                // Taken before the push, so it is the index of the knot about to be added. All
                // curves share one list of points: curves of three and two knots become "0,1,2"
                // and "3,4".
                indices.push_back(std::to_string(points.size()));
                points.push_back(
                    plist::string(plist::point(anchor) + "|" + plist::point(in) + "|" + plist::point(out)));
            }
            curves.push_back(plist::string(join(indices, ",")));
        }
    });
    return plist::file({{"points", plist::array(points)}, {"curves", plist::array(curves)}});
}

}  // namespace bake
