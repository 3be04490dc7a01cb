/*
 * Checks one animal of the lane: its walk, the events that call it away and back, taps on it, and
 * the tornado. The fixture gives it a lane and a place outside the window, then each test sets a
 * state and compares position, state and the two animation tracks at set times.
 */
#include "games/p012/AnimalLayer.h"

#include "app/AppTest.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "games/p012/AnimalStates.h"
#include "games/p012/TornadoLayer.h"

namespace tavvy::test {
namespace {

using enum AnimalState;

constexpr int kCat = 1;
constexpr Vec2 kLaneStart{75, 200};
constexpr Vec2 kOutside{-300, 200};

class AnimalLayerTest : public AppTest {
protected:
    // The rig files must be written before the animal is created, and the lane's points set before
    // a test starts a state that moves it.
    AnimalLayerTest() {
        writeCats();
        cat = add(AnimalLayer::create(kCat));
        cat->setPosition(400, 200);
        cat->setBeginPointInScene(kLaneStart);
        cat->setNowMovePoint(kLaneStart);
        cat->setFirstPointOutScene(kOutside);
    }

    AnimalState state() const { return cat->getAnimalState()->getStateType(); }
    // Gait and mood play on separate tracks, so a hop can run while the walk goes on.
    std::string gait() const { return cat->getSkeleton()->getPlayingAnimationName(AnimalLayer::kGaitTrack); }
    std::string mood() const { return cat->getSkeleton()->getPlayingAnimationName(AnimalLayer::kMoodTrack); }

    AnimalLayer* cat = nullptr;
};

TEST_F(AnimalLayerTest, ItWalksFromSideToSideAndHopsNowAndThen) {
    cat->setAnimalState(Normal);
    wait(9.2f);
    EXPECT_EQ(mood(), AnimalLayer::kJump);
    EXPECT_TRUE(waitUntil([&] { return cat->getPositionX() > 1280; }, 10));
    EXPECT_TRUE(waitUntil([&] { return cat->getPositionX() < 80; }, 13));
}

TEST_F(AnimalLayerTest, EveryEventTakesItSomewhereAndEndsInAWalk) {
    // Places are measured from the window's middle, 1363 / 2 = 681.5. The queue's x is 681.5 - 340
    // + 160 = 501.5 and the boat's 681.5 - 450 + 80 = 311.5.
    const std::tuple<AnimalState, Vec2> gatherings[] = {
        {Queue, {681.5f - 340 + 2 * 80, 150}},
        {Boat, {681.5f - 450 + 80, 250}},
        {Circle, {681.5f + 290 * std::cos(45.f), 274 + 170 * std::sin(45.f)}},
    };
    cat->setAnimalId(3);
    for (const auto& [gathering, place] : gatherings) {
        cat->setAnimalState(gathering);
        // The animal must be in place by 4.9 s and walking again by 5.1 s, so the event ends
        // between the two.
        wait(4.9f);
        EXPECT_TRUE(isNear(cat->getPosition(), place));
        wait(0.2f);
        EXPECT_EQ(state(), Normal);
        EXPECT_EQ(mood(), "");
    }

    cat->setAnimalState(Escape);
    wait(6.4f);
    EXPECT_EQ(gait(), AnimalLayer::kEscape);
    EXPECT_TRUE(cat->getPositionX() < 0 || cat->getPositionX() > 1363);
    wait(0.2f);
    EXPECT_EQ(gait(), AnimalLayer::kWalk);

    cat->setAnimalState(RandomMove);
    ASSERT_TRUE(waitUntil([&] { return state() == Normal; }, 10));
    EXPECT_TRUE(Rect(0, 0, 1363, 400).containsPoint(cat->getPosition()));
}

TEST_F(AnimalLayerTest, AWrongTapStopsItForASecondAndTheRightOneTakesItOutOfPlay) {
    int finds = 0;
    cat->setChooseRightCallBack([&](Node*) { ++finds; });
    cat->setAnimalState(Normal);
    tapOn(cat);
    EXPECT_EQ(state(), Normal) << "nothing is sought yet";

    cat->setFindAnimalNo(kCat + 1);
    tapOn(cat);
    const Vec2 stoppedAt = cat->getPosition();
    cat->setFindAnimalNo(kCat);
    // The right animal is tapped while it still stands from the wrong tap. This must neither count
    // as a find nor lengthen the stop.
    tapOn(cat);
    wait(0.7f);
    EXPECT_EQ(cat->getPosition(), stoppedAt);
    wait(0.5f);
    EXPECT_NE(cat->getPosition(), stoppedAt);
    EXPECT_EQ(finds, 0);

    tapOn(cat);
    // Once found, the animal ignores a new event: the state stays Finded and it ends in the
    // middle, faded out.
    cat->setAnimalState(Escape);
    wait(3);
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(state(), Finded);
    EXPECT_TRUE(isNear(cat->getPosition(), kDesignSize.center()));
    EXPECT_EQ(cat->getOpacity(), 0);
}

TEST_F(AnimalLayerTest, APetFinishesOneTrickBeforeTheNext) {
    cat->hidePetShadowAndClickEvent();
    tapOn(cat);
    EXPECT_NE(gait(), AnimalLayer::kWalk);
    wait(0.4f);
    // Falls in the middle of the first trick. Were it accepted, a new trick would still be playing
    // 0.3 s later.
    tapOn(cat);
    wait(0.3f);
    EXPECT_EQ(gait(), AnimalLayer::kWalk);
}

TEST_F(AnimalLayerTest, TheTornadoWhirlsItAwayUntilItIsLetGo) {
    writeRigWith("game/skeleton/p012/wind/wind", {"aniWind"});
    writeRigWith("game/skeleton/p012/wind/point", {"aniWind"});
    TornadoLayer* tornado = add(TornadoLayer::create(), 5000);
    // Holds the tornado at a fixed point, so that the animal's place can be checked against it.
    tornado->stopAllActions();
    tornado->setPosition(200, 200);
    cat->setTornadoLayer(tornado);
    cat->setAnimalState(Tornado);

    ASSERT_TRUE(waitUntil([&] { return cat->getCompletedGame(); }, 1));
    wait(0.6f);
    // Five above the tornado's own 5000, so the animal is drawn in front of it.
    EXPECT_EQ(cat->getLocalZOrder(), 5005);
    EXPECT_TRUE(isNear(cat->getPosition(), {200, 215}));
    wait(0.5f);
    EXPECT_FALSE(cat->isVisible());

    // Letting go puts the animal at its point outside the window at once, and from there it walks
    // back in.
    tornado->removeBindAnimalLayer();
    EXPECT_EQ(cat->getPosition(), kOutside);
    wait(4);
    EXPECT_TRUE(cat->isVisible());
    EXPECT_GT(cat->getPositionX(), 0);
}

}  // namespace
}  // namespace tavvy::test
