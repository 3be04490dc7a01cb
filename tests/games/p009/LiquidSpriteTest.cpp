#include "games/p009/LiquidSprite.h"

#include <box2d/box2d.h>

#include "app/VisibleRect.h"
#include "engine/fluid/ParticleFluid.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace tavvy::test {
namespace {

constexpr int kPtmRatio = 32;

/// Lone particles, a metre and more apart, in a world without gravity.
class LiquidSpriteTest : public EngineTest {
protected:
    LiquidSprite& makeWater(std::initializer_list<Vec2> metres) {
        for (const Vec2 at : metres) fluid.createBoxGroup(at, {0, 0});
        water = add(LiquidSprite::create(&fluid, kPtmRatio));
        water->initLiquiSprite();
        water->setPosition(VisibleRect::getWinsize().center());
        return *water;
    }

    void stamp() {
        water->update(0);
        step();
    }

    Vec2 onScreen(int particle) const { return fluid.getPositions()[particle] * static_cast<float>(kPtmRatio); }
    /// The picture's alpha under a point of the window, which the water's node space matches.
    int coverageAt(Vec2 point) const {
        const Image& picture = *water->getPicture();
        const Vec2 pixel = point * LiquidSprite::kPictureScale;
        return picture.getPixel(static_cast<int>(pixel.x), picture.getHeight() - 1 - static_cast<int>(pixel.y)).a;
    }
    void touchAll() {
        for (int particle = 0; particle < fluid.getCount(); ++particle) {
            water->getContactListener().BeginContact(particle, particle);
        }
    }

    b2World world{{0, 0}};
    ParticleFluid fluid{world, {.radius = 0.3f}};
    LiquidSprite* water = nullptr;
};

TEST_F(LiquidSpriteTest, ParticlesThatBeganAContactAreStampedLargeOnceAndTheOthersSmall) {
    makeWater({{8, 8}, {14, 8}, {20, 8}});
    water->getContactListener().BeginContact(0, 2);
    water->getContactListener().BeginContact(2, 0);
    stamp();
    // A large blob reaches half its picture's width to either side, a small one less than a sixth of that.
    const Vec2 aside{30, 0};
    for (const int particle : {0, 1, 2}) EXPECT_EQ(coverageAt(onScreen(particle)), 255) << particle;
    for (const int big : {0, 2}) EXPECT_GT(coverageAt(onScreen(big) + aside), 200) << big;
    EXPECT_EQ(coverageAt(onScreen(1) + aside), 0);
    EXPECT_TRUE(water->getContactListener().getIndices().empty());

    stamp();
    EXPECT_EQ(coverageAt(onScreen(0) + aside), 0) << "a contact counts for one picture";
    EXPECT_EQ(coverageAt(onScreen(0)), 255);
}

TEST_F(LiquidSpriteTest, TheThresholdGivesTheWaterACrispEdge) {
    makeWater({{10, 10}});
    water->getContactListener().BeginContact(0, 0);
    stamp();
    const Vec2 middle = onScreen(0);
    const Color4B inside = pixelAt(middle + Vec2{40, 0});
    EXPECT_GT(inside.b, 200);
    EXPECT_EQ(pixelAt(middle + Vec2{84, 0}), pixelAt(middle + Vec2{200, 0})) << "the faint rim is cut away";
}

TEST_F(LiquidSpriteTest, WaterThatIsGoneLeavesNothingOnScreen) {
    makeWater({{10, 6}, {12, 16}});
    touchAll();
    stamp();
    const Vec2 lower = onScreen(0), upper = onScreen(1);
    const Color4B dry = pixelAt({900, 700});
    EXPECT_NE(pixelAt(lower), dry);
    EXPECT_NE(pixelAt(upper), dry);

    fluid.destroyBelow(10);
    touchAll();
    stamp();
    EXPECT_EQ(pixelAt(lower), dry) << "the rows that held water are written again";
    EXPECT_NE(pixelAt(upper), dry);

    fluid.destroyBelow(100);
    stamp();
    EXPECT_EQ(pixelAt(upper), dry);
    const Image& picture = *water->getPicture();
    int wet = 0;
    for (int row = 0; row < picture.getHeight(); ++row) {
        for (int x = 0; x < picture.getWidth(); ++x) wet += picture.getPixel(x, row).a > 0;
    }
    EXPECT_EQ(wet, 0);
}

TEST_F(LiquidSpriteTest, WaterAtTheWindowsEdgeIsCutOff) {
    makeWater({{0, 0}, {-3, 12}, {1000, 12}});
    touchAll();
    stamp();
    EXPECT_GT(coverageAt({2, 2}), 200);
    EXPECT_TRUE(water->getPictureSprite()->isVisible());
}

}  // namespace
}  // namespace tavvy::test
