/*
 * Bakes small SVG sources in a Studio and checks the property lists that come out: polygons
 * against the drawn picture, a circle with its physical values, and a path as the game's own
 * reader samples it. In the first test one drawing is baked twice, as a picture and as a body, so
 * that pixels and polygons can be held against each other.
 */
#include "bake/Studio.h"
#include "engine/io/Plist.h"
#include "framework/platform/KXUtils.h"
#include "sheet/Polygons.h"

namespace bake {
namespace {

std::vector<Polygon> polygonsOf(const engine::Plist& fixture) {
    std::vector<Polygon> polygons;
    for (const engine::Plist& corners : fixture["polygons"]) {
        Polygon& polygon = polygons.emplace_back();
        for (const engine::Plist& corner : corners) {
            polygon.push_back({corner.asVec2().x, corner.asVec2().y});
        }
    }
    return polygons;
}

// Expects corners that run counterclockwise with y upwards. The cross product is the edge's length
// times the point's distance to its left, so the bound lets a point lie 0.02 units outside any
// edge. A polygon without corners holds every point.
bool isInside(Point point, const Polygon& convex) {
    for (size_t i = 0; i < convex.size(); ++i) {
        const Point edge = convex[(i + 1) % convex.size()] - convex[i];
        if (cross(edge, point - convex[i]) < -0.02 * edge.length()) {
            return false;
        }
    }
    return true;
}

TEST(ShapesTest, SplitsOutlinesIntoSmallConvexPiecesThatCoverWhatIsDrawn) {
    const char* shapes[] = {R"(<use href="#star" size="300"/>)",
                            R"(<use href="#heart" at="20 -10 -2.5 30"/>)",
                            R"(<ellipse cx="10" rx="140" ry="90"/>)",
                            R"(<path d="M-150-100h60v140h60V-100h60V40h60V-100h60V100H-150z"/>)",
                            R"(<path d="M0-140A140 140 0 1 0 130 50A100 100 0 0 1 0-140"/>)",
                            R"(<path d="M-140 0q35-90 70 0t70 0 70 0S140 130 0 130z"/>)",
                            R"(<path d="M-100-80V60H100" fill="none" stroke="#000" stroke-width="30"/>)",
                            R"(<g data-hull=""><path d="M-90-20L0-120 90-20 0 60z"/></g>)"};
    constexpr int kSide = 400;
    for (const std::string shape : shapes) {
        SCOPED_TRACE(shape);
        const Studio studio;
        studio.bake("x.sheet.svg", R"(<svg><g data-out="x" data-box="400 400">)" + shape +
                                       R"(</g><g data-shapes="x"><g data-body="b">)" + shape + "</g></g></svg>");
        const auto polygons = polygonsOf(engine::Plist::parse(studio.read("x.plist"))["bodies"]["b"]["fixtures"].at(0));
        for (const Polygon& polygon : polygons) {
            EXPECT_LE(polygon.size(), kMostCorners);
            // A dent, or corners in clockwise order, would put some corner outside an edge of its
            // own polygon.
            EXPECT_TRUE(std::ranges::all_of(polygon, [&](Point corner) { return isInside(corner, polygon); }));
        }
        const Image drawn = studio.image("x.png");
        int solid = 0, wrong = 0;
        for (int y = 0; y < kSide; y += 4) {
            for (int x = 0; x < kSide; x += 4) {
                // The middle of the pixel, in units from the picture's centre with y upwards:
                // pixel (200, 196) becomes (0.5, 3.5).
                const Point point{x + 0.5 - kSide / 2.0, kSide / 2.0 - y - 0.5};
                const bool isSolid = drawn.alphaAt(x, y) > 127;
                solid += isSolid;
                wrong += isSolid != std::ranges::any_of(polygons, [&](const Polygon& p) { return isInside(point, p); });
            }
        }
        // A blank picture fails too, since with solid at 0 even no wrong sample is not below 0.
        EXPECT_LT(wrong, solid / 12);
    }
}

TEST(ShapesTest, KeepsCirclesAndMaterials) {
    const Studio studio;
    studio.bake("x.sheet.svg", R"(<svg data-shapes="x" data-ptm="50" data-friction=".9" data-origin="100 100">
        <circle data-body="ball" data-sensor="" at="110 80 2" r="15"/></svg>)");
    const auto file = engine::Plist::parse(studio.read("x.plist"));
    const engine::Plist& fixture = file["bodies"]["ball"]["fixtures"].at(0);
    EXPECT_EQ(file["metadata"]["ptm_ratio"].asFloat(), 50);
    EXPECT_EQ(fixture["fixture_type"].asString(), "CIRCLE");
    // Measured from data-origin with y turned upwards: 110 - 100 = 10 and 100 - 80 = 20. The third
    // number of "at" doubles the radius of 15.
    EXPECT_EQ(fixture["circle"]["position"].asString(), "{10,20}");
    EXPECT_EQ(fixture["circle"]["radius"].asFloat(), 30);
    EXPECT_FLOAT_EQ(fixture["friction"].asFloat(), 0.9f);
    EXPECT_TRUE(fixture["isSensor"].asBool());
}

TEST(ShapesTest, TheGameFollowsABakedPath) {
    const Studio studio;
    studio.bake("x.sheet.svg", R"(<svg><path data-paths="x" d="M0 768h90M100 668a100 100 0 0 1 200 0"/></svg>)");
    const auto curves = tavvy::KXUtils::readBezierPonitsFromPlist(studio.assets() / "x.plist", 10, 50);
    ASSERT_EQ(curves.size(), 2u);
    // Height 768 in the drawing is 0 in the game.
    EXPECT_EQ(curves[0].back(), engine::Vec2(90, 0));
    EXPECT_GT(curves[1].size(), 20u);
    // The half circle's centre (200, 668) becomes (200, 100), and its arc bulges upwards, so no
    // point may sink below 100.
    for (const engine::Vec2 point : curves[1]) {
        EXPECT_NEAR(point.distance({200, 100}), 100, 0.1);
        EXPECT_GE(point.y, 100);
    }
}

}  // namespace
}  // namespace bake
