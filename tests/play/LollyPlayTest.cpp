/*
 * Drives the lolly game by touch, from washing fruit through mixing, freezing and decorating to
 * the sale, and checks the pictures, sounds, stars and scene changes that follow. One
 * parameterised test walks the whole road from the hub at three window widths; the others jump
 * straight to a single scene. Shared steps do the touching, and the fixture's helpers then read
 * the live scene's nodes, so a check has to come after the wait that lets its animation end.
 */
#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "games/p005/FruitSprite.h"
#include "games/p005/P005_Decoration.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/NodeQueries.h"
#include "support/games/LollySteps.h"
#include "ui/AdornLayer.h"
#include "ui/picker/ScrollDoubleLayer.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

using testing::Contains;
using testing::Not;

// In the topping picker this cell takes a topping off again, so the toppings themselves start at
// cell 1.
constexpr int kCancelCell = 0;

class LollyPlayTest : public GameTest, public LollySteps {
protected:
    // GameTest is the first base, so it is already built when LollySteps is handed the driver.
    explicit LollyPlayTest(const HarnessOptions& options = {}) : GameTest(options), LollySteps(driver()) {}

    void SetUp() override { launchWithoutGift(); }

    void startAt(GameNumber number) {
        gotoScene(number);
        awaitPlay();
    }

    // Searches anew at each call. The raw pointers keep nothing alive, so use them before a step
    // that may remove a topping.
    static std::vector<AdornLayer*> toppings() { return findAll<AdornLayer>(&node("layer")); }

    /// The files of the lollies, sticks and toppings at and below a node.
    static std::set<std::string> picturesOn(Node& root) {
        // As a set, a picture used twice counts once and the order of the nodes does not matter
        // when two trees are compared.
        std::set<std::string> files;
        for (const KXSprite* sprite : findAll<KXSprite>(&root)) files.insert(sprite->getSpriteFileName());
        files.erase("");
        return files;
    }

    void openPhoto() {
        tap("photoButton");
        // The button that closes the photo doubles as the sign that it has opened.
        await("the photo", [] { return isShown("cancle"); });
        wait(2);
    }
};

class LollyRoadTest : public LollyPlayTest, public testing::WithParamInterface<int> {
protected:
    LollyRoadTest() : LollyPlayTest({.size = {GetParam(), 768}}) {}
};

TEST_P(LollyRoadTest, FromTheHubToThreeStarsSellingWhatWasMade) {
    // Only the difference is checked at the end, so stars earned earlier do not disturb the test.
    const int starsBefore = Star::getTotalStar();
    ASSERT_TRUE(enterFromHub(*this, "ice"));
    awaitPlay();
    washFruit();
    washFruit();
    washFruit();

    awaitScene(GameNumber::LollyMix);
    awaitPlay();
    makeJuice();
    EXPECT_EQ(scene()->getProgressStarNum(), 1);
    for (int mould = 1; mould <= kLollies; ++mould) {
        pour();
        EXPECT_EQ(dynamic_cast<KXSkeletonAnimation&>(node(format("box%03d", mould))).getAnimationName(1), "aniFill");
    }

    awaitScene(GameNumber::LollyFreeze);
    awaitPlay();
    // The parameter is the window's width: at 1024, the door's right edge may lie at 1024 but not
    // beyond.
    EXPECT_LE(worldBox(node("oven002_open")).getMaxX(), GetParam()) << "the open door with its treats";
    pushTray();
    awaitTouchable("off");
    tap("off");

    awaitScene(GameNumber::LollyDeco);
    awaitPlay();
    chooseStyleAndStick();
    tapNext();
    // The first topping is dragged and the next three are tapped, so both ways of putting one on
    // are covered.
    dragCell(1, lolly(1).getPositionWorld());
    for (int cell = 2; cell < 5; ++cell) tapCell(cell);
    EXPECT_EQ(scene()->getProgressStarNum(), 2);
    // Collected before the scene is left. The stick hangs under a node of its own and has to be
    // merged in, since the sale must show exactly this set.
    std::set<std::string> made = picturesOn(lolly(1));
    made.merge(picturesOn(node("stick_01")));
    tapNext();

    awaitScene(GameNumber::Sale);
    awaitPlay();
    wait(1);
    EXPECT_EQ(picturesOn(node("001")), made);
    wait(5);
    await(
        "the star show", [] { return findFirst<ShowStar>(); }, 100);
    awaitScene(GameNumber::Hub);
    wait(10);
    EXPECT_EQ(Star::getTotalStar(), starsBefore + 3);
}

INSTANTIATE_TEST_SUITE_P(Widths, LollyRoadTest, testing::Values(1024, 1363, 1792));

TEST_F(LollyPlayTest, DirtFadesOnlyUnderTheFingerAndStaysFadedBetweenStrokes) {
    startAt(GameNumber::LollyClean);
    awaitWater();
    // A weak pointer does not keep the dirt alive, so it turns null once the game has removed the
    // node.
    const WeakPtr<Node> dirt = findFirst<FruitSprite>()->getChildren().front().get();
    rub(1);
    const int afterStroke = dirt->getOpacity();
    // One second of rubbing takes about 60 off the full 255, which leaves about 195.
    EXPECT_NEAR(afterStroke, 255 - 60, 2);
    // The hint is still hidden 5.9 seconds after the stroke and shown at 6.2, so it comes after
    // about six idle seconds.
    wait(5.9f);
    EXPECT_FALSE(isShown("handTip"));
    wait(0.3f);
    EXPECT_TRUE(isShown("handTip"));
    EXPECT_EQ(dirt->getOpacity(), afterStroke);
    rub(3.1f);
    EXPECT_FALSE(dirt);
}

TEST_F(LollyPlayTest, WhatIsDroppedShortGoesBackAndCanBeTakenAgain) {
    startAt(GameNumber::LollyMix);
    const auto dropShort = [this](const std::string& thing) {
        awaitTouchable(thing);
        const Vec2 home = node(thing).getPosition();
        // The second argument is an offset from the thing itself: it is let go 50 points from
        // home, short of any target.
        carry(thing, {30, 40});
        wait(1);
        EXPECT_EQ(node(thing).getPosition(), home) << thing;
    };
    dropShort("fruit001");
    makeJuice();
    dropShort("juicer");
    pour();
    // Filling the mould shows that the juicer could be picked up again after its failed drop.
    EXPECT_EQ(dynamic_cast<KXSkeletonAnimation&>(node("box001")).getAnimationName(1), "aniFill");
}

TEST_F(LollyPlayTest, FruitStaysInViewInTheJug) {
    startAt(GameNumber::LollyMix);
    std::set<std::string> dropped;
    // The order differs from the numbering, and after each drop the heap must show exactly the
    // one, two or three fruits so far.
    for (const char* fruit : {"fruit003", "fruit001", "fruit002"}) {
        awaitTouchable(fruit);
        dropped.merge(picturesOn(node(fruit)));
        carry(fruit, pointOf("juicer_rect") - pointOf(fruit));
        wait(1.5f);
        EXPECT_EQ(picturesOn(node("fruit_heap")), dropped);
    }
}

TEST_F(LollyPlayTest, TheFreezerStartsOnlyOnceAndOnlyBehindAShutDoor) {
    startAt(GameNumber::LollyFreeze);
    wait(1);
    // Kept as a point, because the "off" node gives way to "on" during freezing and the later taps
    // must still land there.
    const Vec2 button = pointOf("off");
    drag(pointOf("plate"), pointOf("plate") + Vec2(200, 20));
    wait(4);
    tap(button);
    pushTray();
    wait(2.5f);
    tap(button);
    // Covers both taps so far: the one after the short drag of the plate, and the one 2.5 seconds
    // after the push.
    EXPECT_THAT(takeSounds(), Not(Contains("P005:030")));

    wait(1);
    tap(button);
    wait(6);
    tap(button);
    // The tap a second later starts the freezer; the one six seconds after that must not start it
    // again.
    EXPECT_EQ(std::ranges::count(takeSounds(), "P005:030"), 1);

    openPhoto();
    wait(10);
    EXPECT_EQ(sceneNumber(), GameNumber::LollyFreeze) << "the end waits for the photo";
    tap("cancle");
    awaitScene(GameNumber::LollyDeco);
}

TEST_F(LollyPlayTest, TheTrayGoesInWithItsOwnSoundAndTheLolliesFreezeForFiveSeconds) {
    startAt(GameNumber::LollyFreeze);
    takeSounds();
    pushTray();
    wait(0.5f);
    EXPECT_THAT(takeSounds(), Contains("P005:028")) << "the tray slides in";

    awaitTouchable("off");
    // The end is bracketed: still freezing 4.7 seconds after this tap, done at 5.3.
    tap("off");
    wait(4.7f);
    EXPECT_TRUE(isShown("on")) << "still freezing";
    EXPECT_THAT(takeSounds(), Not(Contains("Common:048")));
    wait(0.6f);
    EXPECT_TRUE(isShown("off")) << "frozen";
    EXPECT_THAT(takeSounds(), Contains("Common:048"));
}

TEST_F(LollyPlayTest, EveryCellGivesItsPicture) {
    startAt(GameNumber::LollyDeco);
    // Cells count from firstCell but files from 1: style cell 0 gives 001.png, and so does topping
    // cell 1.
    const auto tapCells = [this](const char* folder, int firstCell, int count) {
        for (int i = 0; i < count; ++i) {
            tapCell(firstCell + i);
            EXPECT_THAT(picturesOn(node("layer")),
                        Contains(format("game/03_minigame/p005/%s/%03d.png", folder, i + 1)));
        }
    };
    openCategory(kStyles);
    tapCells("style", 0, 17);
    EXPECT_FALSE(scene()->isNextButtonShown());
    openCategory(kSticks);
    tapCells("stick", 0, 9);
    tapNext();
    tapCells("deco", 1, 12);
}

TEST_F(LollyPlayTest, ErasingAWigglingToppingLetsTheOthersWiggle) {
    startAt(GameNumber::LollyDeco);
    chooseStyleAndStick();
    tapNext();
    const auto nextToppingWiggles = [this] {
        // Gives the erased topping time to leave, so that the one tapped next is the only one
        // found.
        wait(3);
        EXPECT_TRUE(toppings().empty());
        tapCell(1);
        return toppings().front()->getActionByTag(P005_Decoration::kWiggleTag) != nullptr;
    };
    tapCell(1);
    tapCell(kCancelCell);
    EXPECT_TRUE(nextToppingWiggles());
    drag(toppings().front()->getPositionWorld(), {200, 100}, 0.1f);
    EXPECT_TRUE(nextToppingWiggles());
}

TEST_F(LollyPlayTest, AToppingThatIsStillFlyingAwayIsNotSold) {
    startAt(GameNumber::LollyDeco);
    chooseStyleAndStick();
    tapNext();
    dragCell(1, lolly(1).getPositionWorld());
    wait(3);
    drag(toppings().at(0)->getPositionWorld(), {200, 100});
    // No wait before this tap: the topping dragged off must still be on its way when the scene is
    // left.
    tap("nextButton");
    awaitScene(GameNumber::Sale);
    wait(4);
    EXPECT_TRUE(findAll<AdornLayer>(&node("001")).empty());
}

TEST_F(LollyPlayTest, AToppingLandsInTheMiddleWhenNoSpotIsOpaque) {
    startAt(GameNumber::LollyDeco);
    chooseStyleAndStick();
    for (int number = 1; number <= kLollies; ++number) lolly(number).setColor({0, 0, 0});
    wait(3);
    tapNext();
    tapCell(1);
    const AdornLayer* topping = toppings().at(0);
    EXPECT_EQ(topping->getPosition(), topping->getParent()->getContentSize().center());
}

}  // namespace
}  // namespace tavvy::test
