#include "engine/fluid/ParticleFluid.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// An open tank, 10 metres wide, with its floor at y = 0.
struct ParticleFluidTest : testing::Test {
    ParticleFluidTest() {
        const b2BodyDef definition;
        b2Body* tank = world.CreateBody(&definition);
        const b2Vec2 corners[] = {{0, 30}, {0, 0}, {10, 0}, {10, 30}};
        for (int i = 0; i < 3; ++i) {
            b2EdgeShape wall;
            wall.SetTwoSided(corners[i], corners[i + 1]);
            tank->CreateFixture(&wall, 0);
        }
    }

    void run(float seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            world.Step(1 / 60.f, 8, 1);
            fluid.step(1 / 60.f);
        }
    }

    Rect extent() const {
        Rect box{fluid.getPositions().front(), {}};
        for (const Vec2 position : fluid.getPositions()) box = box.unionWithRect({position, {}});
        return box;
    }

    b2Body* dropBall(float density) {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position = {density < 3 ? 2.5f : 7.5f, 9};
        b2Body* ball = world.CreateBody(&definition);
        b2CircleShape circle;
        circle.m_radius = 1.2f;
        ball->CreateFixture(&circle, density);
        return ball;
    }

    b2World world{{0, -10}};
    ParticleFluid fluid{world, {.radius = 0.2f, .density = 3}};
};

TEST_F(ParticleFluidTest, AColumnLevelsOutInsideTheTankAndKeepsMostOfItsVolume) {
    fluid.createBoxGroup({2.5f, 4.5f}, {2, 4});
    run(12);
    const Rect water = extent();
    EXPECT_TRUE(Rect(0, 0, 10, 30).containsPoint(water.origin));
    EXPECT_LE(water.getMaxX(), 10);
    EXPECT_GT(water.size.width, 9.5f);
    EXPECT_NEAR(water.getMaxY(), 2.8f, 0.7f);
    // Water at rest is one body, and gravity presses even its surface into it.
    int firstBody = 0, inBody = 0;
    for (int index = 0; index < fluid.getCount(); ++index) {
        const int size = fluid.getBodySize(index);
        if (size == 0) continue;
        if (firstBody == 0) firstBody = size;
        EXPECT_EQ(size, firstBody) << index;
        ++inBody;
    }
    EXPECT_EQ(inBody, firstBody);
    EXPECT_GT(inBody, fluid.getCount() * 9 / 10);
}

TEST_F(ParticleFluidTest, ALightBallFloatsAndAHeavyOneSinks) {
    fluid.createBoxGroup({5, 3.5f}, {4.8f, 3.3f});
    const b2Body* light = dropBall(1);
    const b2Body* heavy = dropBall(12);
    run(10);
    EXPECT_GT(light->GetPosition().y, 4);
    EXPECT_LT(heavy->GetPosition().y, 2.5f);
}

TEST_F(ParticleFluidTest, ParticlesGoByShapeOrByAgeAndContactsAreReportedOnce) {
    world.SetGravity({0, 0});
    fluid.createBoxGroup({5, 5}, {0.31f, 0});
    int contacts = 0;
    fluid.setOnBeginContact([&](int, int) { ++contacts; });
    run(0.5f);
    EXPECT_EQ(contacts, 2);

    b2CircleShape hole;
    hole.m_radius = 0.1f;
    fluid.destroyInShape(hole, {{5, 5}, b2Rot(0)});
    fluid.setLifetime(0, 0.2f);
    fluid.applyImpulse(1, {0.27f, 0});
    run(1);
    ASSERT_EQ(fluid.getCount(), 1);
    EXPECT_EQ(fluid.getSerial(0), 2);
    EXPECT_NEAR(fluid.getPositions()[0].x, 6.3f, 0.01f);
}

// Where particles press on each other, they are water; a drop that touches it only lightly is spray.
TEST_F(ParticleFluidTest, ParticlesPressedTogetherMakeABodyOfWater) {
    fluid.createBoxGroup({5, 5}, {0.65f, 0.65f});  // five by five, 0.3 apart: 0 at a corner, 12 in the middle
    fluid.createBoxGroup({5.95f, 5}, {0, 0});      // just touching the middle of the right side
    constexpr int kDrop = 25;
    EXPECT_NEAR(fluid.getCrowding(12), 1, 1e-4f);
    EXPECT_NEAR(fluid.getCrowding(0), 0.5f, 1e-4f);
    EXPECT_EQ(fluid.getBodySize(12), 9) << "the nine inside";
    for (const int index : {0, 2, 14, kDrop}) EXPECT_EQ(fluid.getBodySize(index), 0) << index;
}

// A drop that a fast body throws up is slowed by the air: it rises far less high than it would in a vacuum, and falls
// back no faster than its terminal speed.
TEST(ParticleFluidDragTest, ADropThrownUpFastRisesAsHighAsItsDragAllowsAndFallsBackSlowly) {
    constexpr float kGravity = 10, kThrow = 36;
    for (const float drag : {0.0f, 0.4f}) {
        b2World world{{0, -kGravity}};
        ParticleFluid fluid{world, {.radius = 0.3f, .drag = drag}};
        fluid.createBoxGroup({0, 0}, {0, 0});
        fluid.applyImpulse(0, Vec2{0, kThrow} * fluid.getParticleMass());
        float peak = 0, lastHeight = 0, fastestFall = 0;
        for (int frame = 0; frame < 10 * 60; ++frame) {
            fluid.step(1 / 60.f);
            const float height = fluid.getPositions()[0].y;
            peak = std::max(peak, height);
            fastestFall = std::max(fastestFall, (lastHeight - height) * 60);
            lastHeight = height;
        }
        SCOPED_TRACE(drag);
        if (drag == 0) {
            EXPECT_NEAR(peak, kThrow * kThrow / (2 * kGravity), 1.5f);
        } else {
            EXPECT_NEAR(peak, std::log(1 + drag * kThrow * kThrow / kGravity) / (2 * drag), 0.3f);
            EXPECT_NEAR(fastestFall, std::sqrt(kGravity / drag), 0.2f);
        }
    }
}

// Water thrown against a wall is pushed back off it. Pressed into it, the water would lie on the wall in one squeezed
// line that could spread only upwards, and climb the wall in a sheet, higher than it was thrown.
TEST_F(ParticleFluidTest, WaterThrownAtAWallIsPushedBackOffItAndDoesntClimbIt) {
    constexpr float kThrow = 20, kGravity = 10, kAboveTheWater = 3;
    fluid.createBoxGroup({7, 1}, {2, 1});
    for (int index = 0; index < fluid.getCount(); ++index) {
        fluid.applyImpulse(index, Vec2{kThrow, 0} * fluid.getParticleMass());
    }
    float highestOnTheWall = 0;
    int mostOnTheWall = 0;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        run(1 / 60.f);
        int onTheWall = 0;
        for (const Vec2 position : fluid.getPositions()) {
            if (position.x < 10 - fluid.getRadius()) continue;
            highestOnTheWall = std::max(highestOnTheWall, position.y);
            if (position.y > kAboveTheWater) ++onTheWall;
        }
        mostOnTheWall = std::max(mostOnTheWall, onTheWall);
    }
    EXPECT_LT(highestOnTheWall, kThrow * kThrow / (2 * kGravity)) << "as high as a drop thrown straight up";
    EXPECT_LT(mostOnTheWall, 10) << "of " << fluid.getCount() << " on the wall at once, above the water";
}

TEST_F(ParticleFluidTest, OnlyWaterThatHasFallenBelowTheHeightGoes) {
    fluid.createBoxGroup({5, 2}, {2, 1});
    const int inTank = fluid.getCount();
    fluid.createBoxGroup({15, 1}, {0, 3});  // beside the tank, with nothing under it
    run(3);
    fluid.destroyBelow(-5);
    EXPECT_EQ(fluid.getCount(), inTank);
    for (const Vec2 position : fluid.getPositions()) EXPECT_LT(position.x, 10);
}

}  // namespace
}  // namespace engine
