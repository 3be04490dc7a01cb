/*
 * Drives a rig node through cache sharing, playback, touch areas, slot pictures, fades and bound
 * nodes, and judges it by the values it reports and by pixels of the drawn stage. The fixture
 * loads the rig at scale 2 and puts it at kPlace, so the expected numbers are those of the
 * enlarged skeleton. Changes differ in reach: setSlotTexture alters one node, while
 * setSlotAttachmentTexture paints what all nodes of the rig draw from. Textures given to
 * _addSlotAttachmentTexture stay registered until the test clears them.
 */
#include "LayoutTest.h"
#include "engine/render/TextureCache.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/layout/KXSkeletonDataCache.h"
#include "support/Pictures.h"

namespace tavvy::test {
namespace {

constexpr Vec2 kPlace{400, 300};
constexpr Vec2 kAbove = kPlace + Vec2{0, 30};
constexpr Vec2 kBelow = kPlace - Vec2{0, 30};

class SkeletonAnimationTest : public LayoutTest {
protected:
    SkeletonAnimationTest() { rig_->setPosition(kPlace); }

    KXSkeletonDataCache& cache_ = *KXSkeletonDataCache::getInstance();
    // The base class constructor has written the rig's files by the time this member is set up;
    // the load depends on that order.
    KXSkeletonAnimation* rig_ = add(KXSkeletonAnimation::createWithFile("rig", 2));
};

TEST_F(SkeletonAnimationTest, TheCacheSharesARecordUntilNoNodeShowsIt) {
    EXPECT_EQ(rig_->getBonePosition("hand"), Vec2(200, 0)) << "the scale is not applied";
    // The record is found by its json path alone, so another atlas name still gives the data that
    // rig_ uses.
    EXPECT_EQ(cache_.addSkeletonData("rig.json", "other.atlas")->getSkeletonData(), rig_->getSkeletonData());
    Node* copy = add(rig_->clone(false, true)->nodeInstance());
    rig_->removeFromParent();
    step();
    cache_.removeUnusedSkeletonData();
    EXPECT_NE(cache_.getSkeletonData("rig.json"), nullptr);
    // No step comes between this and the purge, so the copy has to let go of the data as it leaves
    // the stage.
    copy->removeFromParent();
    cache_.removeUnusedSkeletonData();
    EXPECT_EQ(cache_.getSkeletonData("rig.json"), nullptr);
}

TEST_F(SkeletonAnimationTest, ANodeOutlivesItsCachedDataAndPage) {
    cache_.removeSkeletonData("rig.json");
    Director::instance().getTextureCache().removeAllTextures();
    EXPECT_TRUE(isNear(pixelAt(kPlace), kRed));
}

TEST_F(SkeletonAnimationTest, APageWithoutATextureFailsThePairUntilItHasOne) {
    writeRig(folder_, "late/rig");
    // The picture on disk is still good here. The load fails because CachedOnly accepts only a
    // page that is already in the cache, and it must not put it there, or the next load would
    // succeed despite the broken file.
    EXPECT_EQ(cache_.addSkeletonData("late/rig.json", "late/rig.atlas", PageLoading::CachedOnly), nullptr);
    folder_.write("late/rig.png", "not a picture");
    EXPECT_EQ(KXSkeletonAnimation::createWithFile("late/rig"), nullptr);
    EXPECT_EQ(log_.count("create skeleton atlas failed: late/rig.json, late/rig.atlas"), 2);

    // The file stays broken; the texture registered under the page's name is taken in its place.
    _addSlotAttachmentTexture("late/rig.png", Director::instance().getTextureCache().addImage("rig.png"));
    EXPECT_NE(KXSkeletonAnimation::createWithFile("late/rig"), nullptr);
    _clearSlotAttachmentTexture();
}

TEST_F(SkeletonAnimationTest, RemembersWhatLastStartedOnEachTrack) {
    std::string seenAtStart = "unset";
    rig_->playAnimation("raise", false, 1);
    rig_->setStartListener([&](int track) { seenAtStart = rig_->getAnimationName(track); });
    const TrackEntryPtr entry = rig_->playAnimation("lower", false, 1);
    // The listener runs before the new name is recorded, so it still sees the animation started
    // before on that track.
    EXPECT_EQ(seenAtStart, "raise");
    rig_->pauseAnimation(entry);
    wait(2);
    EXPECT_FALSE(rig_->isSkeletonAniCompleted(1));
    rig_->seekAnimation(entry, entry->endTime);
    // Takes no time, but lets the entry notice that the seek has put it at its end. The track then
    // plays nothing, yet its last started name remains.
    rig_->update(0);
    EXPECT_EQ(rig_->getPlayingAnimationName(1), "");
    EXPECT_EQ(rig_->getAnimationName(1), "lower");
    EXPECT_EQ(rig_->getAnimationName(0), "");
}

// The numbers fit an arm that turns 90 degrees in one second. Reverse play begins 0.01 seconds
// before the end, at 0.99 * 90 = 89.1 degrees. After 1.49 more seconds the time is -0.5, which a
// single play holds at 0 degrees and a loop wraps to 0.5 seconds, or 45 degrees.
TEST_F(SkeletonAnimationTest, PlaysBackwardsUntilTheNextPlay) {
    for (const bool loop : {false, true}) {
        rig_->playAnimationReverse("raise", loop);
        const Bone* arm = rig_->getPose().findBone("arm");
        EXPECT_NEAR(arm->local.rotation, 89.1, 0.001);
        rig_->update(1.49f);
        EXPECT_NEAR(arm->local.rotation, loop ? 45 : 0, 0.001);
    }
    rig_->playAnimation("lower", false, 1);
    EXPECT_EQ(rig_->getTimeScale(), 1);
}

TEST_F(SkeletonAnimationTest, FindsEventTimes) {
    EXPECT_EQ(rig_->getAnimationEventTime("raise", "cue"), 0.5f);
    EXPECT_EQ(rig_->getAnimationEventTime("raise", "cue", "end\n", 1), 1);
    // The event "cue" exists, so here the further arguments rule it out; -1 means that nothing
    // matched.
    EXPECT_EQ(rig_->getAnimationEventTime("raise", "cue", nullptr, 0), -1);
    EXPECT_EQ(rig_->getAnimationEventTime("raise", "go", ""), -1);
}

TEST_F(SkeletonAnimationTest, RectanglesAndTouchesFollowMirroringAndRotation) {
    rig_->setScale(-2, 1);
    EXPECT_EQ(rig_->getContentRectInNode(), Rect(-50, -50, 280, 250));
    // The node's x from -50 to 230 is mirrored and doubled about 400: 400 - 2 * 230 = -60 and 400
    // + 2 * 50 = 500, hence a width of 560. The tap at x = 100 lands at 150 in the node and
    // counts, the one at 700 lands at -150 and misses.
    EXPECT_EQ(rig_->getContentRectInWorld(), Rect(-60, 250, 560, 250));
    int clicks = 0;
    rig_->setOnClick([&](Node*, KXTouchEvent*) { ++clicks; });
    tap(kPlace - Vec2{300, 0});
    tap(kPlace + Vec2{300, 0});
    EXPECT_EQ(clicks, 1);

    rig_->setRotation(90);
    EXPECT_TRUE(isNear(rig_->getContentScaleSize().toVec2(), {250, 560}));
    EXPECT_EQ(rig_->getSlotAnchorPoint("hand"), Vec2(0.25f, 0.5f));
    // The hand, 200 along x in the node, is at -400 after mirroring, and a clockwise quarter turn
    // takes that to 400 upwards.
    EXPECT_TRUE(isNear(rig_->getSlotWorldPosition("hand"), kPlace + Vec2{0, 400}));
}

TEST_F(SkeletonAnimationTest, ASlotPictureFillsTheBoxOnThisNodeAlone) {
    KXSkeletonAnimation* other = add(KXSkeletonAnimation::createWithFile("rig"));
    other->setPosition(900, 300);
    rig_->setSlotTexture("body", "flag.png", std::string(2000, 'R'), false);
    EXPECT_TRUE(isNear(pixelAt(kAbove + Vec2{45, 0}), kBlue));
    EXPECT_TRUE(isNear(pixelAt(kBelow), kGreen));
    EXPECT_TRUE(isNear(pixelAt({900, 300}), kRed));

    const RefPtr<Texture> lent = Texture::fromImage(Image::load("flag.png"));
    rig_->setSlotTexture("body", lent, true);
    EXPECT_TRUE(isNear(pixelAt(kAbove), kGreen));
    EXPECT_TRUE(isNear(pixelAt(kBelow), kBlue));
    EXPECT_EQ(_getSlotAttachmentTexture("_slotTextureKey_"), nullptr);
    rig_->clearSlotTexture("body");
    // Clearing leaves the slot empty and does not bring back the red picture of the rig. It also
    // gives up the node's hold on the texture, leaving only the reference in lent.
    EXPECT_TRUE(isNear(pixelAt(kAbove), kBackdrop));
    EXPECT_EQ(lent->getReferenceCount(), 1);
}

// Only the inked part of a picture with wide blank margins is drawn, in its own place, also turned upside down.
TEST_F(SkeletonAnimationTest, ASlotPictureIsCutToItsInkInPlace) {
    // Only the upper right quarter has ink. The points 5 from the centre show whether it was cut
    // and placed exactly; ink stretched over the whole box would also cover the two points
    // expected to be blank.
    const RefPtr<Texture> topRight =
        Texture::fromImage(paintImage(40, 40, [](int x, int row) { return x >= 20 && row < 20 ? kRed : Color4B(); }));
    for (const float up : {1.0f, -1.0f}) {
        rig_->setSlotTexture("body", topRight, up < 0);
        for (const Vec2 inked : {Vec2{5, 5}, Vec2{25, 25}}) {
            EXPECT_TRUE(isNear(pixelAt(kPlace + Vec2{inked.x, inked.y * up}), kRed)) << inked.x << " up " << up;
        }
        EXPECT_TRUE(isNear(pixelAt(kPlace + Vec2{-5, 25 * up}), kBackdrop)) << up;
        EXPECT_TRUE(isNear(pixelAt(kPlace + Vec2{25, -5 * up}), kBackdrop)) << up;
    }
}

TEST_F(SkeletonAnimationTest, AFailedSlotPictureChangesNothing) {
    rig_->setSlotTexture("body", "blue.png");
    rig_->setSlotTexture("body", "missing.png");
    rig_->setSlotTexture("sleeve", "blue.png");
    rig_->setSlotTexture("hat", "blue.png");
    EXPECT_TRUE(isNear(pixelAt(kPlace), kBlue));
    EXPECT_EQ(rig_->getPose().findSlot("sleeve")->attachment->name, "sleeve");
    EXPECT_EQ(rig_->getPose().findSlot("hat")->attachment, nullptr);
}

TEST_F(SkeletonAnimationTest, PaintingARegionNeedsAnImageOfItsSizeAndReachesEveryNode) {
    KXSkeletonAnimation* painter = KXSkeletonAnimation::createWithFile("rig");
    // One row short of the region, so it is refused before anything is painted.
    EXPECT_FALSE(painter->setSlotAttachmentTexture("body", "red", Image::blank(8, 7)));
    EXPECT_FALSE(painter->setSlotAttachmentTexture("body", "red", "missing.png"));
    EXPECT_TRUE(isNear(pixelAt(kAbove), kRed));
    // The painter is not on the stage and the slot named is "hand", yet the body of rig_ changes:
    // both attachments draw from the same region of the shared page.
    EXPECT_TRUE(painter->setSlotAttachmentTexture("hand", "flag", "flag.png"));
    EXPECT_TRUE(isNear(pixelAt(kAbove), kBlue));
    EXPECT_TRUE(isNear(pixelAt(kBelow), kGreen));
    EXPECT_TRUE(painter->setSlotAttachmentTexture("body", "", nullptr));
    EXPECT_TRUE(isNear(pixelAt(kAbove), kBackdrop));
}

TEST_F(SkeletonAnimationTest, SlotOpacityReadsBackAndFades) {
    for (int opacity = 0; opacity <= kOpaque; ++opacity) {
        rig_->setSlotOpacity("body", static_cast<std::uint8_t>(opacity));
        ASSERT_EQ(rig_->getSlotOpacity("body"), opacity);
    }
    rig_->slotFadeOut("body", 0);
    rig_->slotFadeOut("body", 1);
    rig_->update(0.5f);
    // A fade to the opacity the slot already has must not end the one under way. That one started
    // at 255, so after 0.75 of its second it is at 255 * 0.25 = 63.75, read back as 63. The fade
    // of zero length before it leaves no trace.
    rig_->slotFadeTo("body", 9, rig_->getSlotOpacity("body"));
    rig_->update(0.25f);
    EXPECT_EQ(rig_->getSlotOpacity("body"), 63);
    rig_->update(1);
    EXPECT_EQ(rig_->getSlotOpacity("body"), 0);
    rig_->setSlotOpacity("body", 200);
    rig_->update(1);
    EXPECT_EQ(rig_->getSlotOpacity("body"), 200) << "a finished fade is gone";
}

TEST_F(SkeletonAnimationTest, ABoundNodeFollowsItsBoneFromAnotherSpace) {
    Node* parent = add(Node::create());
    parent->setRotation(30);
    parent->setScale(4);
    Node* ring = Node::create();
    parent->addChild(ring);
    rig_->setScale(2);
    EXPECT_FALSE(rig_->bindNodeToBone(ring, "nothing"));
    EXPECT_TRUE(rig_->bindNodeToBone(ring, "hand", {5, 0}, true, 7, true, 3));
    rig_->playAnimation("raise", false);
    wait(1.1f);
    // The offset grows with the rig but does not turn with the bone: 2 * (100 + 5) = 210 across
    // and 2 * 100 = 200 up. The parent's own turn and scale are taken out again, giving -90 + 7 -
    // 30 degrees and a scale of 2 * 3 / 4 = 1.5.
    EXPECT_TRUE(isNear(ring->getWorldPosition(), kPlace + Vec2{210, 200}));
    EXPECT_FLOAT_EQ(ring->getRotation(), -90 + 7 - 30);
    EXPECT_FLOAT_EQ(ring->getScaleY(), 1.5f);

    rig_->removeBindNode(ring);
    ring->setPosition({});
    step();
    EXPECT_EQ(ring->getPosition(), Vec2());
    // Binds again and then takes the node off its parent, so the step has to cope with a bound
    // node that has left the tree.
    rig_->bindNodeToBone(ring, "hand");
    ring->removeFromParent();
    step();
}

}  // namespace
}  // namespace tavvy::test
