/*
 * Checks the readers of Bezier paths and of physics shapes against fixture property lists and
 * files written on the spot. Path actions are run on a node and judged by where it ends up. Shapes
 * go through a PhysicsLoader onto bodies in a world without gravity, and are judged by the
 * fixtures Box2D then holds. Both fixtures capture the log, since a refused point or shape shows
 * there.
 */
#include <box2d/box2d.h>

#include "PlatformTest.h"
#include "engine/actions/Actions.h"
#include "framework/platform/PhysicsLoader.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

class BezierFile : public PlatformTest {
protected:
    // Runs the actions one after another on a fresh node. They must all be over within the second,
    // or the position is one from the middle of the path.
    Vec2 endOf(const std::vector<ActionPtr>& actions) {
        Node* node = add(Node::create());
        node->runAction(sequence(actions));
        wait(1);
        return node->getPosition();
    }

    const LogCapture log;
    const std::string file = FIXTURE_DIR + "path.plist";
};

TEST_F(BezierFile, GivesAPlacementAndOneMoveForEachSegment) {
    const auto open = KXUtils::readBezierActionPlist(file, 0.25f, false);
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0].size(), 3u);
    EXPECT_TRUE(isNear(endOf(open[0]), {100, 50}));
    EXPECT_TRUE(isNear(endOf(open[1]), {100, 0}));
    // With the last argument true the first path ends at the origin instead of at (100, 50).
    EXPECT_TRUE(isNear(endOf(KXUtils::readBezierActionPlist(file, 0.25f, true)[0]), {0, 0}));
    EXPECT_TRUE(KXUtils::readBezierActionPlist("gone.plist", 1, false).empty());
}

TEST_F(BezierFile, SamplesSegmentsAndLeavesOutPointsThatAreNotThere) {
    const auto curves = KXUtils::readBezierPonitsFromPlist(file, 10, 50);
    EXPECT_TRUE(curves[1].empty());
    ASSERT_EQ(curves[2].size(), 10u);
    // Ten samples include both ends, so they lie 100 / 9 apart: sample 0 is at 0, sample 9 at 100.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(isNear(curves[2][i], {i * 100.0f / 9, 0}));
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(BezierFile, AFileWithAPointFarOffTheStageOrNoNumberIsRefused) {
    const ScratchFolder folder;
    // 1e39 is more than a float can hold, nan fails any comparison with a limit, and 200000 is an
    // ordinary number that is merely too large.
    for (const char* point : {"{1e39,0}", "{0,nan}", "{200000,0}"}) {
        const std::string far = folder.write("far.plist", std::string("<plist><dict><key>points</key><array>") +
                                                              "<string>{0,0}</string><string>{100,0}|" + point +
                                                              "</string></array><key>curves</key><array>" +
                                                              "<string>0,1</string></array></dict></plist>");
        EXPECT_TRUE(KXUtils::readBezierPonitsFromPlist(far, 5, 16).empty()) << point;
        EXPECT_TRUE(KXUtils::readBezierActionPlist(far, 1, false).empty()) << point;
    }
    // Three points, each met by both readers, make six complaints.
    EXPECT_EQ(log.count("a point lies far off the stage"), 6);
}

class ShapeFile : public testing::Test {
protected:
    ShapeFile() { loader.addShapesWithFile(FIXTURE_DIR + "shapes.plist"); }

    b2Body* newBody() {
        const b2BodyDef definition;
        return world.CreateBody(&definition);
    }

    const LogCapture log;
    b2World world{{0, 0}};
    PhysicsLoader loader;
};

TEST_F(ShapeFile, MakesFixturesInMetresAndLeavesOutWhatBox2DCannotHold) {
    b2Body* body = newBody();
    loader.addFixturesToBodyWithFilter(body, "duck");
    EXPECT_EQ(loader.getAnchorPointForShape("duck"), Vec2(0.25f, 0.75f));
    EXPECT_EQ(log.count("unusable shape"), 3);
    // Box2D clones a shape when it makes a fixture, so those on the body must stand after the
    // loader is reset.
    loader.reset();

    // Box2D lists the newest first.
    const b2Fixture* circle = body->GetFixtureList();
    const b2Fixture* triangle = circle->GetNext();
    ASSERT_EQ(triangle->GetNext(), nullptr);
    EXPECT_TRUE(circle->IsSensor());
    // The two probes enclose the rim: on the x axis it must lie between 1.45 and 1.55 metres.
    EXPECT_TRUE(circle->TestPoint({1.45f, 0}));
    EXPECT_FALSE(circle->TestPoint({1.55f, 0}));
    EXPECT_TRUE(triangle->TestPoint({1.9f, 0.9f}));
    EXPECT_FALSE(triangle->TestPoint({2.1f, 0.9f}));
    EXPECT_EQ(triangle->GetFriction(), 0.5f);
    EXPECT_EQ(triangle->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(triangle->GetFilterData().groupIndex, -1);
}

TEST_F(ShapeFile, KeepsTheCallersFilterAndKnowsNoOtherNames) {
    // The filter is given for the first body alone. The second is filled without naming one and
    // must still get 2, 4 and -3, so the loader has to remember it.
    loader.addFixturesToBody(newBody(), "duck", 2, 4, -3);
    b2Body* second = newBody();
    loader.addFixturesToBody(second, "goose");
    EXPECT_EQ(second->GetFixtureList(), nullptr);
    loader.addFixturesToBodyWithFilter(second, "duck");
    const b2Filter& filter = second->GetFixtureList()->GetFilterData();
    EXPECT_EQ(std::tuple(filter.categoryBits, filter.maskBits, filter.groupIndex), std::tuple(2, 4, -3));
}

}  // namespace
}  // namespace tavvy::test
