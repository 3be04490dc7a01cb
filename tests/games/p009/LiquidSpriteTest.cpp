#include "games/p009/LiquidSprite.h"

#include <box2d/box2d.h>

#include "app/VisibleRect.h"
#include "engine/fluid/ParticleFluid.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "framework/node/KXSprite.h"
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
    const KXSprite& blob(int particle) const { return *water->getParticleSprites()[particle]; }

    b2World world{{0, 0}};
    ParticleFluid fluid{world, {.radius = 0.3f}};
    LiquidSprite* water = nullptr;
};

TEST_F(LiquidSpriteTest, ParticlesThatBeganAContactAreStampedLargeOnceAndTheOthersSmall) {
    makeWater({{8, 8}, {14, 8}, {20, 8}});
    water->getContactListener().BeginContact(0, 2);
    water->getContactListener().BeginContact(2, 0);
    stamp();
    constexpr float kFull = LiquidSprite::kPictureScale;
    constexpr Vec2 kSmall = LiquidSprite::kRestingScale * LiquidSprite::kPictureScale;
    for (const int big : {0, 2}) EXPECT_EQ(blob(big).getScaleX(), kFull) << big;
    EXPECT_EQ(blob(1).getScaleX(), kSmall.x);
    EXPECT_EQ(blob(1).getScaleY(), kSmall.y);
    EXPECT_TRUE(water->getContactListener().getIndices().empty());

    stamp();
    EXPECT_EQ(blob(0).getScaleX(), kSmall.x) << "a contact counts for one picture";
    for (int particle = 0; particle < 3; ++particle) {
        EXPECT_EQ(blob(particle).getRotation(), 0) << "a particle that hasn't moved isn't turned";
        EXPECT_FALSE(blob(particle).isVisible()) << "blobs show only in the picture";
    }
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

TEST_F(LiquidSpriteTest, WithoutParticlesThePictureIsClear) {
    LiquidSprite& empty = makeWater({});
    stamp();
    const RefPtr<Image> picture = empty.getRenderTexture()->newImage();
    int opaque = 0;
    for (int row = 0; row < picture->getHeight(); row += 7) {
        for (int x = 0; x < picture->getWidth(); x += 7) opaque += picture->getPixel(x, row).a > 0;
    }
    EXPECT_EQ(opaque, 0);
}

}  // namespace
}  // namespace tavvy::test
