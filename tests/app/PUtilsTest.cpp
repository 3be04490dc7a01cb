/*
 * Checks the PUtils helpers for node effects, reparenting, collisions, image probing, random draws
 * and skeleton textures. Squares are placed with their properties saved, an effect or query is
 * run, and the results are compared with values worked out by hand from the square's 80 by 80
 * size. Timed effects are followed with wait, which stops shortly before or after the moment of
 * interest.
 */
#include "app/PUtils.h"

#include <set>

#include "app/AppTest.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXSkeletonAnimation.h"

namespace tavvy::test {
namespace {

class PUtilsTest : public AppTest {
protected:
    // Saving comes last, because the effects return a node to its saved position and scale; saved
    // earlier, they would hold the values from before placing.
    KXSprite* addSquare(Vec2 position, float scale = 1) {
        KXSprite* sprite = add(KXSprite::create("square.png"));
        sprite->setPosition(position);
        sprite->setScale(scale);
        sprite->saveCurrentProperties();
        return sprite;
    }
};

TEST_F(PUtilsTest, ABounceWorksFromTheSavedScaleAndReportsEveryRound) {
    KXSprite* sprite = addSquare({100, 100}, 0.5f);
    // Moves the current scale away from the saved 0.5. A bounce that worked from the current value
    // would end at 3.
    sprite->setScale(3);
    int rounds = 0;
    const float seconds = PUtils::playItemBounceEffect(sprite, 3, 0.1f, call([&] { ++rounds; }));
    // Just before the end two of the three rounds have reported; 0.05 seconds after it the third
    // has as well.
    wait(seconds - 0.05f);
    EXPECT_EQ(rounds, 2);
    wait(0.1f);
    EXPECT_EQ(rounds, 3);
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.5f);
}

TEST_F(PUtilsTest, EffectsCalledAgainMidwayLeaveNoDrift) {
    const std::function<void(Node*)> effects[] = {
        [](Node* node) { PUtils::playNodeWaveEffect(node, 1); },
        [](Node* node) { PUtils::playNodeJumpEffect(node, 1); },
        [](Node* node) { PUtils::playNodeScaleAni(node, 1, 0); },
    };
    for (const auto& effect : effects) {
        KXSprite* sprite = addSquare({100, 100});
        effect(sprite);
        wait(0.15f);
        effect(sprite);
        // Proves that the second call came midway: at least one value must be off its rest. An
        // effect that took such a value for its starting point would settle there instead of at
        // the values below.
        EXPECT_FALSE(sprite->getRotation() == 0 && sprite->getScale() == 1 && sprite->getPositionY() == 100);
        wait(1.5f);
        EXPECT_NEAR(sprite->getRotation(), 0, 0.01f);
        EXPECT_FLOAT_EQ(sprite->getScale(), 1);
        EXPECT_TRUE(isNear(sprite->getPosition(), {100, 100}));
    }
}

TEST_F(PUtilsTest, AFadedNodeIsRemovedOnlyWhenThereIsSomethingToDoAfterwards) {
    const WeakPtr<KXSprite> kept = addSquare({});
    const WeakPtr<KXSprite> removed = addSquare({});
    PUtils::fadeAndRemoveSelf(kept, 0.5f);
    // The action does nothing, yet passing one is enough to have the node removed after the fade.
    PUtils::fadeAndRemoveSelf(removed, 0.5f, 0, call({}));
    wait(0.6f);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getOpacity(), 0);
    EXPECT_EQ(removed, nullptr);
}

TEST_F(PUtilsTest, ADraggedNodeStaysUnderTheFingerWhenItChangesParent) {
    KXLayer* tray = add(KXLayer::create());
    tray->setPosition(30, 40);
    KXSprite* sprite = addSquare({100, 100});
    sprite->setMoveAble(true);
    bool dropped = false;
    sprite->setOnTouchEnded([&](Node*, KXTouchEvent*) { dropped = true; });

    touchDown({100, 100});
    // The tray stands at (30, 40), so the sprite must get the local position (70, 60) to stay at
    // (100, 100) in the world. The touch that began under the old parent still has to end on the
    // sprite.
    PUtils::addKXChildToAnotherParent(sprite, tray, {100, 100}, 0);
    EXPECT_TRUE(isNear(sprite->getPositionWorld(), {100, 100}));
    touchUp();
    EXPECT_TRUE(dropped);
}

TEST_F(PUtilsTest, CollisionsCompareWorldBoxesEdgesIncluded) {
    KXSprite* a = addSquare({100, 100});
    KXSprite* holder = addSquare({220, 100}, 2);
    KXSprite* b = KXSprite::create("square.png");
    b->setPosition(40, 40);
    // Local (40, 40) is the holder's centre, so b is centred on (220, 100) and, doubled to 160,
    // spans x from 140 to 300. The right edge of a is also 140: the boxes just touch.
    holder->addChild(b);

    EXPECT_EQ(PUtils::getPositionWorld(b, BoxPoint::TopLeft), Vec2(140, 180));
    EXPECT_TRUE(PUtils::isOneCollideWithOne(a, b));
    EXPECT_FALSE(PUtils::isOneCollideWithOne(a, b, 1, 0, 0, 0));
    EXPECT_TRUE(PUtils::isOneCollideWithOne(a, b, true, {100, 0}));
    EXPECT_FALSE(PUtils::isOneCollideWithOne(a, b, true, {99, 0}));
    // The point lies 10 to the left of b's edge at 140, so it is reached only when the margins of
    // 10 widen the box.
    EXPECT_FALSE(PUtils::isOneCollideWithOne(Vec2(130, 100), b, false, 10, 10));
    EXPECT_TRUE(PUtils::isOneCollideWithOne(Vec2(130, 100), b, true, 10, 10));
    EXPECT_EQ(PUtils::getDisFromPos(a, WindowSide::Right, false), 1363 - 140);
    EXPECT_FLOAT_EQ(PUtils::getDegree({0, 1}, {0, 0}, true), -90);
    // The distance is 5, so reaching length 10 doubles both parts.
    EXPECT_TRUE(isNear(PUtils::getDis({-3, 4}, {0, 0}, 10), {-6, 8}));
}

TEST_F(PUtilsTest, ImagesAreProbedWithYUp) {
    const RefPtr<Image> image = Image::blank(10, 10);
    EXPECT_EQ(PUtils::getImgBlankspace(image), 1);
    for (int x = 0; x < 10; ++x) image->setPixel(x, 8, kRed);
    // Ninths show that sample points are probed; a count of all the pixels would give 90 of 100.
    EXPECT_FLOAT_EQ(PUtils::getImgBlankspace(image), 6.f / 9);
    // Row 8 from the top is found at height 2, as 10 - 8. The point at x = 0 below counts as
    // transparent although its pixel is painted.
    EXPECT_FALSE(PUtils::getPointImageIsTransparent(image, {5, 2}));
    EXPECT_TRUE(PUtils::getPointImageIsTransparent(image, {5, 8}));
    EXPECT_TRUE(PUtils::getPointImageIsTransparent(image, {0, 2}));
}

TEST_F(PUtilsTest, DrawsWithoutRepeatsReachEveryValueAndEndWhenThereIsNoChoice) {
    std::set<int> seen;
    for (int i = 0, last = -1; i < 100; ++i) {
        const int drawn = PUtils::getRandomNoRepeatNum(5);
        // exchange stores this draw and returns the one before; the initial -1 can't equal a first
        // draw.
        EXPECT_NE(drawn, std::exchange(last, drawn));
        seen.insert(drawn);
    }
    EXPECT_EQ(seen, (std::set{0, 1, 2, 3, 4}));
    // With one possible value the repeat has to be allowed, or the draw would never end.
    EXPECT_EQ(PUtils::getRandomNoRepeatNum(1) + PUtils::getRandomNoRepeatNum(1), 0);

    std::vector<int> numbers = {2};
    // Ten are asked for but only 1 to 3 exist, and 2 is already in, so filling stops after two
    // additions.
    PUtils::putRandomNoRepeatNumIntoVector(numbers, 3, 10);
    EXPECT_THAT(numbers, testing::UnorderedElementsAre(1, 2, 3));
}

TEST_F(PUtilsTest, APictureIsPaintedIntoASkeletonAndAMissingOneHidesTheSlot) {
    writeRig(folder);
    test::writePicture(folder, "tall.png", 9, 40, kBlue, kBlue);
    KXSkeletonAnimation* rig = add(KXSkeletonAnimation::createWithFile("rig"));
    rig->setPosition(300, 300);

    PUtils::setSkeletonMeshTexture(rig, "body", "red", "absent.png");
    // The missing picture comes first, so the next call also shows that a hidden slot becomes
    // visible again.
    EXPECT_TRUE(isNear(pixelAt({300, 300}), kBackdrop));
    PUtils::setSkeletonMeshTexture(rig, "body", "red", "tall.png");
    EXPECT_TRUE(isNear(pixelAt({300, 300}), kBlue));
    EXPECT_TRUE(isNear(pixelAt({510, 300}), kGreen)) << "what doesn't fit must not spill into other regions";
}

}  // namespace
}  // namespace tavvy::test
