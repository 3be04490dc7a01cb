/*
 * Checks how a mould fills and closes its cap, and how two sprites are tested for collision by
 * their boxes and by their pixels. The pictures are painted by the tests, so expected places and
 * overlaps follow from known sizes.
 */
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "games/p005/CollisionDetection.h"
#include "games/p005/MoldSprite.h"
#include "support/DrawingTest.h"
#include "support/NodeQueries.h"

namespace tavvy::test {
namespace {

using MoldAndCollisionTest = DrawingTest;

TEST_F(MoldAndCollisionTest, AMouldNeedsItsFourPicturesAndClosesOnceWhenQuiteFull) {
    // The name given to create leads to three more files, with _w, _s and _c before the ending.
    for (const char* file : {"mould.png", "mould_w.png", "mould_s.png"}) save(file, solid(kRed, 100));
    EXPECT_FALSE(MoldSprite::create("mould.png"));
    save("mould_c.png", solid(kRed));
    MoldSprite* mould = add(MoldSprite::create("mould.png"));
    // The cap is found as the last child, so another child added after it would break this test.
    const Node* cap = mould->getChildren().back();

    mould->setPercentage(60, 1);
    wait(0.5f);
    // Half of a one-second filling to 60 stands at 30, and the particle must be at that height.
    EXPECT_NEAR(findFirst<ProgressTimer>(mould)->getChildByName("particle")->getPositionY(), 30, 2);
    wait(1.5f);
    // A mould counts as empty until it is quite full, so 60 percent leaves the cap open.
    EXPECT_TRUE(mould->isEmpty());
    EXPECT_EQ(cap->getRotation(), 60);

    // The second round fills a full mould and must leave the cap shut.
    for (int filling = 0; filling < 2; ++filling) {
        mould->setPercentage(100, 1);
        wait(2);
        EXPECT_FALSE(mould->isEmpty());
        EXPECT_NEAR(cap->getRotation(), 0, 0.01f);
    }
}

TEST_F(MoldAndCollisionTest, DiscsCollideByTheirPixelsHoweverLargeTheOverlapOfTheirBoxes) {
    const RefPtr<Image> disc = paintImage(400, 400, [](int x, int row) {
        return Vec2(x, row).distance({200, 200}) < 200 ? kGreen : Color4B{0, 0, 0, 0};
    });
    RenderTexture* scratch = RenderTexture::create(800, 700);
    Sprite* first = spriteOf(disc, {250, 250});
    const struct {
        // Boxes of 400 overlap while both offsets are below 400, discs of radius 200 while their
        // centres are less than 400 apart. An offset of (270, 270) is a distance of about 382 and
        // collides; (290, 290) is about 410 and does not, though the boxes share a square of 110.
        Vec2 offset;
        bool boxes = false;
        bool pixels = false;
    } cases[] = {{{20, 20}, true, true},     {{270, 270}, true, true},   {{290, 290}, true, false},
                 {{-290, 290}, true, false}, {{-300, -100}, true, true}, {{410, 0}, false, false}};
    for (const auto& [offset, boxes, pixels] : cases) {
        Sprite* second = spriteOf(disc, first->getPosition() + offset);
        CollisionDetection* detection = CollisionDetection::GetInstance();
        EXPECT_EQ(detection->areTheSpritesColliding(first, second, false, scratch), boxes) << offset.x;
        EXPECT_EQ(detection->areTheSpritesColliding(first, second, true, scratch), pixels) << offset.x;
    }
}

}  // namespace
}  // namespace tavvy::test
