/*
 * Plays the candy game's scenes, the wheel, the skewering and the catch, and checks their rules.
 * Some tests work by touch alone, others reach into a running scene to arrange what chance would
 * seldom bring, and stop its own spawning where that would interfere. The kind of candy is a
 * static value that has to be set before the skewering scene starts, since its targets depend on
 * it.
 */
#include <box2d/box2d.h>

#include <algorithm>

#include "app/VisibleRect.h"
#include "engine/io/Settings.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "games/p006/P006_Pick.h"
#include "games/p006/P006_Poke.h"
#include "games/p006/P006_Select.h"
#include "games/p006/Plate.h"
#include "games/p006/Stick.h"
#include "support/GameTest.h"
#include "support/NodeQueries.h"
#include "support/games/CandySteps.h"

namespace tavvy::test {
namespace {

constexpr int kFirstKind = 1;

class CandyRulesTest : public GameTest, public CandySteps {
protected:
    // GameTest is the first base and so is complete when driver() is called for the second.
    CandyRulesTest() : CandySteps(driver()) {}

    void SetUp() override { launchWithoutGift(); }

    void startAt(GameNumber number) {
        gotoScene(number);
        awaitPlay();
    }

    /// Makes a falling item of a kind, well above the box.
    MarkObj* item(int kind) {
        MarkObj* record = pick().createObj();
        record->markType = record->itemKind = kind;
        return record;
    }

    // Kinds count from 1, the table from 0.
    static int caught(int kind) { return P006_Pick::objWrite[kind - 1].caughtCount; }
};

// ---- The wheel ----

TEST_F(CandyRulesTest, ADragToTheLeftSpinsTheWheelAnticlockwiseAndItCoastsIntoAnAnticlockwiseIdleSpin) {
    startAt(GameNumber::CandySelect);
    Node& wheel = GameDriver::node("bg02");
    // Rotation grows clockwise, so a negative difference means an anticlockwise turn.
    const auto turnIn = [&](float seconds) {
        const float before = wheel.getRotation();
        wait(seconds);
        return wheel.getRotation() - before;
    };
    EXPECT_NEAR(turnIn(1), 20, 1) << "the idle spin, clockwise at first";

    const float before = wheel.getRotation();
    Vec2 finger = centerOnScreen(wheel);
    touchDown(finger);
    // Ten moves of 20 make a drag of 200 to the left in half a second.
    for (int step = 0; step < 10; ++step) {
        finger.x -= 20;
        touchMove(finger);
        wait(0.05f);
    }
    // Up to 5 degrees a frame within a second of the start.
    wait(0.7f);
    touchUp();
    EXPECT_LT(wheel.getRotation() - before, -100);
    // Slowing down for 1.2 s, then turning on the same way.
    wait(1.3f);
    // The idle spin has its usual speed of 20 degrees a second again, but keeps the direction of
    // the drag.
    EXPECT_NEAR(turnIn(1), -20, 1);
}

// ---- The skewering ----

TEST_F(CandyRulesTest, AFullPlateWithoutTheTargetMakesRoomForIt) {
    P006_Select::s_selectedMarType = kFirstKind;
    startAt(GameNumber::CandyPoke);
    P006_Poke& scene = poke();
    Plate& plate = *scene.getPlate();
    // From here on, marshmallows come from this test's own calls.
    scene.unschedule("createMar");
    // The condition does the work: each try adds one and lets a little time pass, until the plate
    // is full.
    await("a full plate", [&] {
        plate.createMarshmallow();
        wait(0.1f);
        return plate.marshmallows().size() == Plate::kMaxMarshmallows;
    });
    // Finds the smallest number not on the plate: with 1, 2 and 4 there, it stops at 3.
    int absent = 1;
    while (std::ranges::any_of(plate.marshmallows(), [&](const auto& mar) { return mar->marNumber == absent; }))
        ++absent;
    scene.setRandomInt(absent);
    wait(2.5f);

    // On a full plate without the target the first call only takes one away, and the second puts
    // the target in the free place.
    plate.createMarshmallow();
    EXPECT_EQ(plate.marshmallows().size(), Plate::kMaxMarshmallows - 1);
    plate.createMarshmallow();
    EXPECT_EQ(plate.marshmallows().back()->marNumber, absent);
}

TEST_F(CandyRulesTest, NothingCountsBetweenATargetsThirdMarshmallowAndTheNext) {
    P006_Select::s_selectedMarType = kFirstKind;
    startAt(GameNumber::CandyPoke);
    P006_Poke& scene = poke();
    const int first = scene.getRandomInt();
    skewer(P006_Poke::kPerTarget);
    Plate& plate = *scene.getPlate();
    ASSERT_TRUE(plate.isBetweenTargets());
    // The old number stays the target during the break, so a check by number alone would still
    // count a hit on it.
    EXPECT_EQ(scene.getRandomInt(), first);

    // One of the old number under the tip, before the next target shows.
    Stick& stick = *scene.getStick();
    MarshmallowObj& under = *plate.marshmallows().front();
    // With the old number and ready, this one would count if the break did not prevent it.
    under.marNumber = first;
    under.isReady = true;
    for (int frame = 0; frame < 30; ++frame) {
        // Moves the stick by the distance from its tip to the marshmallow. This is repeated every
        // frame, so that the tip stays on it if either moves.
        stick.getStick()->setPosition(stick.getStick()->getPosition() + under.marNode->getWorldPosition() -
                                      stick.getPoint()->getWorldPosition());
        wait(1.0f / 60);
    }
    await("the next target", [&] { return scene.getRandomInt() != first; });
    EXPECT_FALSE(plate.isBetweenTargets());
    EXPECT_EQ(scene.getLeftCount(), P006_Poke::kPerTarget);
    // An eaten marshmallow shrinks, so the full scale shows that the stick did not bite.
    EXPECT_NEAR(under.marNode->getScale(), 1, 0.001f);
}

TEST_F(CandyRulesTest, AHalfEatenMarshmallowOfAnEarlierTargetGoesWithoutCounting) {
    P006_Select::s_selectedMarType = kFirstKind;
    startAt(GameNumber::CandyPoke);
    P006_Poke& scene = poke();
    Plate& plate = *scene.getPlate();
    await("a marshmallow", [&] { return !plate.marshmallows().empty() && plate.marshmallows().front()->isReady; });
    scene.unschedule("createMar");
    MarshmallowObj& eaten = *plate.marshmallows().front();
    // Takes the next number, and 1 after the highest, so it is valid but not the target: a target
    // of 4 gives 5.
    eaten.marNumber = scene.getRandomInt() % Plate::kMarshmallowKinds + 1;
    // A scale below 1 makes it a marshmallow already partly eaten.
    eaten.marNode->setScale(0.8f);
    // The sprite is remembered by itself, because the record leaves the plate during the loop and
    // must not be used afterwards.
    const KXSprite* sprite = eaten.marNode;

    Stick& stick = *scene.getStick();
    for (int frame = 0; frame < 10; ++frame) {
        stick.getStick()->setPosition(stick.getStick()->getPosition() + sprite->getWorldPosition() -
                                      stick.getPoint()->getWorldPosition());
        wait(1.0f / 60);
    }
    EXPECT_TRUE(std::ranges::none_of(plate.marshmallows(), [&](const auto& mar) { return mar->marNode == sprite; }));
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(scene.getLeftCount(), P006_Poke::kPerTarget);
    // Nothing may show on the stick either, as the marshmallow did not count.
    EXPECT_EQ(stick.candyLayer(Stick::kInner)->getOpacity(), 0);
}

TEST_F(CandyRulesTest, EveryKindAsksForItsOwnThreeNumbersAndEndsWithTwoStars) {
    // Row kind - 1 holds the numbers in the order in which the scene asks for them.
    constexpr int kTargets[][3] = {{3, 4, 12}, {5, 11, 10}, {7, 8, 9}, {7, 13, 6}, {1, 11, 4}, {12, 4, 8}, {11, 13, 8}};
    for (int kind = 1; kind <= P006_Select::kKindCount; ++kind) {
        P006_Select::s_selectedMarType = kind;
        startAt(GameNumber::CandyPoke);
        for (const int number : kTargets[kind - 1]) {
            await("the target",
                  [&] { return poke().getRandomInt() == number && !poke().getPlate()->isBetweenTargets(); });
            skewer(P006_Poke::kPerTarget);
        }
        EXPECT_EQ(poke().getLeftCount(), 0);
        awaitScene(GameNumber::CandyPick);
        EXPECT_EQ(scene()->getProgressStarNum(), 2) << "kind " << kind;
    }
}

// ---- The catch ----

TEST_F(CandyRulesTest, TheBoxStaysPutUntilTheCountdownIsOver) {
    startAt(GameNumber::CandyPick);
    KXSprite& box = *pick().getBoxSprite();
    wait(1);
    const float before = box.getPositionX();
    // The same drag as after the countdown, so that the lack of movement can only come from the
    // countdown.
    drag(box.getWorldPosition(), box.getWorldPosition() + Vec2(300, 0), 1);
    wait(1);
    EXPECT_FALSE(box.isMoveAble());
    EXPECT_NEAR(box.getPositionX(), before, 1);

    await(
        "the countdown", [&] { return box.isMoveAble(); }, 15);
    drag(box.getWorldPosition(), box.getWorldPosition() + Vec2(300, 0), 1);
    wait(1);
    EXPECT_GT(box.getPositionX(), before + 100);
}

TEST_F(CandyRulesTest, TheBoxIsDraggedOnlyAlongTheBottomAndStaysInsideTheWindow) {
    startAt(GameNumber::CandyPick);
    KXSprite& box = *pick().getBoxSprite();
    await(
        "the countdown", [&] { return box.isMoveAble(); }, 15);
    const float windowBottom = VisibleRect::getVisibleRect().getMinY();
    // Gives the lowest point of the box and of the two parts that belong to it, measured in world
    // coordinates, so that none of them can slip below the window unnoticed.
    const auto lowestEdge = [&] {
        float lowest = KXUtils::calculateAABBInWorld(&box).getMinY();
        for (const char* part : {"box_s", "bottom"}) {
            lowest = std::min(lowest, KXUtils::calculateAABBInWorld(pick().getSceneJson()->getSubNode(part)).getMinY());
        }
        return lowest;
    };
    const float restY = box.getWorldPosition().y;
    EXPECT_GE(lowestEdge(), windowBottom) << "at rest";

    struct Drag {
        const char* what = "";
        Vec2 by;
    };
    // The finger stays down through all three. The box must follow the sideways part and ignore
    // the rest: 250 right and 450 up moves it 250 to the right.
    const Drag drags[] = {{"up and right", {250, 450}}, {"up and left", {-400, 300}}, {"down and right", {200, -200}}};
    touchDown(box.getWorldPosition());
    for (const Drag& drag : drags) {
        const Vec2 from = box.getWorldPosition();
        slide(from + drag.by, 0.5f);
        wait(1);
        EXPECT_NEAR(box.getWorldPosition().y, restY, 2) << drag.what;
        EXPECT_NEAR(box.getWorldPosition().x, from.x + drag.by.x, 20) << drag.what;
        EXPECT_GE(lowestEdge(), windowBottom) << drag.what;
    }
    touchUp();
    wait(1);
    EXPECT_NEAR(box.getWorldPosition().y, restY, 2) << "let go";
    EXPECT_GE(lowestEdge(), windowBottom) << "let go";
}

TEST_F(CandyRulesTest, ABadFishTakesTheLastThreeCatchesAwayOnceEach) {
    startAt(GameNumber::CandyPick);
    P006_Pick& scene = pick();
    for (const int kind : {1, 2, 2, 3}) scene.collision(item(kind));
    // The fish takes 3, 2 and 2 and leaves the first catch, 1. The counts must fall at once, not
    // when the items have flown out.
    scene.collision(item(MarkObj::kBadFish));
    EXPECT_EQ(scene.getCaughtList().size(), 1);
    EXPECT_EQ(caught(1), 1);
    EXPECT_EQ(caught(2), 0);
    EXPECT_EQ(caught(3), 0);

    // Before the first fly-out: another catch, and another fish.
    scene.collision(item(4));
    // The list now holds 1 and 4, so this fish finds fewer than three and takes both.
    scene.collision(item(MarkObj::kBadFish));
    wait(3);
    EXPECT_TRUE(scene.getCaughtList().empty());
    // Exactly 0 is asked for: a catch taken off twice, by the fish and again by its fly-out, would
    // give -1.
    for (int kind = 1; kind <= P006_Pick::kKindCount; ++kind) EXPECT_EQ(caught(kind), 0) << "kind " << kind;
}

TEST_F(CandyRulesTest, ThePlayEndsSoonAfterTheClockAndCountsLateCatchesButNotWhatIsStillAbout) {
    startAt(GameNumber::CandyPick);
    P006_Pick& scene = pick();
    await(
        "the countdown", [&] { return scene.getBoxSprite()->isMoveAble(); }, 15);
    // Without new items, the two made below are the ones to decide the counts.
    scene.unschedule("createObj");
    // It hangs in the air for good, as one resting on the box's rim would.
    static_cast<b2Body*>(item(6)->markNode->getUserData())->SetType(b2_staticBody);
    MarkObj* late = item(7);
    await(
        "the clock", [&] { return scene.isPlayOver(); }, 45);
    // The clock has run out but the scene is still there, so this catch must count.
    scene.collision(late);
    // The item hanging in the air must not hold up the change of scene.
    awaitScene(GameNumber::CandyDeco, 8);
    EXPECT_EQ(caught(6), 0);
    EXPECT_EQ(caught(7), 1);
}

}  // namespace
}  // namespace tavvy::test
