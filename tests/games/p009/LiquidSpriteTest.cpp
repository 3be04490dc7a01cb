#include "games/p009/LiquidSprite.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "app/VisibleRect.h"
#include "engine/fluid/ParticleFluid.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace tavvy::test {
namespace {

constexpr int kPtmRatio = 32;

/// Small clumps of water, metres apart, in a world without gravity. A clump is five particles by five, and the nine
/// inside it are pressed on all sides, as the drops inside a body of water are.
class LiquidSpriteTest : public EngineTest {
protected:
    static constexpr int kClump = 25;

    LiquidSprite& makeWater(std::initializer_list<Vec2> clumps, Vec2 placed = VisibleRect::getWinsize().center()) {
        for (const Vec2 at : clumps) fluid.createBoxGroup(at, {kClumpHalfSize, kClumpHalfSize});
        water = add(LiquidSprite::create(&fluid, kPtmRatio));
        water->initLiquiSprite();
        water->setPosition(placed);
        return *water;
    }

    void stamp() {
        water->update(0);
        step();
    }

    /// The particle in the middle of a clump.
    static int middle(int clump) { return clump * kClump + kClump / 2; }
    Vec2 onScreen(int particle) const { return fluid.getPositions()[particle] * static_cast<float>(kPtmRatio); }
    /// The picture's alpha under a point of the window.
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

    /// Metres: at the particles' spacing, 0.45, this gives five by five.
    static constexpr float kClumpHalfSize = 1;
    b2World world{{0, 0}};
    ParticleFluid fluid{world, {.radius = 0.3f}};
    LiquidSprite* water = nullptr;
};

TEST_F(LiquidSpriteTest, ParticlesThatBeganAContactAreStampedLargeOnceAndTheOthersSmall) {
    makeWater({{8, 8}, {14, 8}, {20, 8}});
    water->getContactListener().BeginContact(middle(0), middle(2));
    water->getContactListener().BeginContact(middle(2), middle(0));
    stamp();
    // A large blob reaches half its picture's width to either side, a small one less than a sixth of that.
    const Vec2 aside{30, 0};
    for (const int clump : {0, 1, 2}) EXPECT_EQ(coverageAt(onScreen(middle(clump))), 255) << clump;
    for (const int big : {0, 2}) EXPECT_GT(coverageAt(onScreen(middle(big)) + aside), 200) << big;
    EXPECT_EQ(coverageAt(onScreen(middle(1)) + aside), 0);
    EXPECT_TRUE(water->getContactListener().getIndices().empty());

    stamp();
    EXPECT_EQ(coverageAt(onScreen(middle(0)) + aside), 0) << "a contact counts for one picture";
    EXPECT_EQ(coverageAt(onScreen(middle(0))), 255);
}

// A splash throws drops out of the sea, alone or in small clumps; drawn, each would be a dot of deep water in the air.
TEST_F(LiquidSpriteTest, SprayLeavesNoDotsButACrowdedDropIsWater) {
    makeWater({{10, 10}});
    // Metres apart, of a diameter of 0.6: a pair that just touches, and two and four drops squeezed into one.
    constexpr float kTouching = 0.5f, kSqueezed = 0.02f;
    const Vec2 spray[] = {{14, 10},
                          {18, 10},
                          {18 + kTouching, 10},
                          {22, 10},
                          {22 + kSqueezed, 10},
                          {26, 10},
                          {26 + kSqueezed, 10},
                          {26, 10 + kSqueezed},
                          {26 + kSqueezed, 10 + kSqueezed}};
    for (const Vec2 drop : spray) fluid.createBoxGroup(drop, {0, 0});
    ASSERT_GT(fluid.getBodySize(kClump + 3), 0) << "squeezed as hard as water";
    touchAll();
    stamp();
    const Color4B dry = pixelAt({900, 700});
    EXPECT_NE(pixelAt(onScreen(middle(0))), dry);
    for (int drop = kClump; drop < fluid.getCount(); ++drop) {
        EXPECT_EQ(coverageAt(onScreen(drop)), 0) << drop;
        EXPECT_EQ(pixelAt(onScreen(drop)), dry) << drop;
    }
}

// Cut where the blobs are half opaque; just inside the cut, where the water is thinnest, it is foam.
TEST_F(LiquidSpriteTest, TheThresholdGivesTheWaterACrispEdgeOfFoam) {
    makeWater({{10, 10}});
    water->getContactListener().BeginContact(middle(0), middle(0));
    stamp();
    const Vec2 centre = onScreen(middle(0));
    const Color4B inside = pixelAt(centre + Vec2{40, 0});
    EXPECT_GT(inside.b, 200);
    const Color4B dry = pixelAt(centre + Vec2{200, 0});
    EXPECT_EQ(pixelAt(centre + Vec2{84, 0}), dry) << "the faint rim is cut away";
    Vec2 edge = centre;
    while (pixelAt(edge + Vec2{1, 0}) != dry) edge.x += 1;
    // Foam is white and the water blue: the foam, half opaque at the cut, is far redder than the water inside.
    constexpr int kFoamWidth = 6;
    int reddest = 0;
    for (int step = 0; step < kFoamWidth; ++step) reddest = std::max<int>(reddest, pixelAt(edge - Vec2{1, 0} * step).r);
    EXPECT_GT(reddest, inside.r + 60) << "within " << kFoamWidth << " points of the cut";
}

// A clump thrown out of the sea is drawn as its drops, however they touch, so that it reads as a splash and not as a
// sheet of water; the sea's drops still spread as they touch.
TEST_F(LiquidSpriteTest, ASplashIsDrawnAsDropsAndTheSeaAsOneSheet) {
    makeWater({{6, 10}});
    constexpr Vec2 kSea{16, 10};
    fluid.createBoxGroup(kSea, {4, 4});
    ASSERT_LT(fluid.getBodySize(middle(0)), LiquidSprite::kSplashShare * static_cast<float>(fluid.getCount()));
    touchAll();
    stamp();
    int seaEdge = middle(0);
    for (int particle = kClump; particle < fluid.getCount(); ++particle) {
        const Vec2 at = fluid.getPositions()[particle];
        if (fluid.getBodySize(particle) > 0 && std::abs(at.y - kSea.y) < 0.1f &&
            at.x > onScreen(seaEdge).x / kPtmRatio) {
            seaEdge = particle;
        }
    }
    const Vec2 aside{30, 0};
    EXPECT_EQ(coverageAt(onScreen(middle(0))), 255);
    EXPECT_EQ(coverageAt(onScreen(middle(0)) + aside), 0);
    EXPECT_GT(coverageAt(onScreen(seaEdge) + aside), 200);
}

TEST_F(LiquidSpriteTest, WaterThatIsGoneLeavesNothingOnScreen) {
    makeWater({{10, 6}, {12, 16}});
    touchAll();
    stamp();
    const Vec2 lower = onScreen(middle(0)), upper = onScreen(middle(1));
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

// The drifting scene lays its water lower than the window; a splash up to the window's top still shows.
TEST_F(LiquidSpriteTest, ThePictureCoversTheWindowWhereverTheNodeLies) {
    const Size window = VisibleRect::getWinsize();
    const float top = window.height / kPtmRatio - 1, bottom = 1;
    makeWater({{10, top}, {20, bottom}}, window.center() - Vec2{0, 200});
    touchAll();
    stamp();
    const Color4B dry = pixelAt({900, 400});
    for (const int clump : {0, 1}) EXPECT_NE(pixelAt(onScreen(middle(clump))), dry) << clump;
}

}  // namespace
}  // namespace tavvy::test
