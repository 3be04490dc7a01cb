/*
 * Drives the fishing scene through its real timers and touches and checks the catching rules that
 * rules() hands out. Most tests open the pond, empty it so that no stray fish can change the
 * count, lay chosen fish under the hoop and throw the net there. Results that come at once, such
 * as the net's state and the live fish, are read straight after the throw, while the pour, colours
 * and stars are awaited. The rest check the tub's water, the parents that make things wave, and
 * the waypoints fish swim to.
 */
#include <algorithm>

#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/events/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Application.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "games/p010/CatchManager.h"
#include "games/p010/ItemBigFish.h"
#include "games/p010/ItemFish.h"
#include "games/p010/P010_Catch.h"
#include "games/p010/P010_Deco.h"
#include "games/p010/RippleLayer.h"
#include "games/p010/WaterEffectSprite.h"
#include "support/GameTest.h"
#include "support/games/FishingSteps.h"
#include "ui/PolygonShape.h"
#include "ui/ToolSprite.h"
#include "ui/stars/ShowStar.h"

namespace tavvy::test {
namespace {

using testing::SizeIs;

class PondTest : public GameTest, public FishingSteps {
protected:
    // The base classes are built in the order they are declared, so GameTest is complete when
    // driver() is called for FishingSteps. Swapping the bases would call it on an object that
    // isn't built yet.
    explicit PondTest(const HarnessOptions& options = {}) : GameTest(options), FishingSteps(driver()) {}

    // The net is chosen before the scene is entered. With the default of 2 the tests count on a
    // net that holds three fish, or five while it is big.
    void openPond(int net = 2) {
        launchWithoutGift();
        P010_Deco::toolIndex = net;
        gotoScene(GameNumber::FishingCatch);
        awaitPlay();
        await("the net", [] { return netIsReady(); });
    }

    /// Stops the fish from coming, and lets those that swim go.
    void emptyThePond() {
        // The timers stop first, or new fish could swim in while the old ones are cleared and the
        // wait would not end in an empty pond.
        rules().unschedule("createFish");
        rules().unschedule("createBigigsh");
        for (Item* fish : rules().getLiveFish()) {
            if (Node* body = fish->getFishNode()) body->removeFromParent();
            fish->clearData();
        }
        // clearData isn't relied on to shorten the live list at once, so frames run until the list
        // is empty.
        await("an empty pond", [] { return rules().getLiveFish().empty(); });
    }

    /// A fish that holds still in the middle of the net.
    Item* fishInNet(int type, int kind) {
        // The new fish is already on its way, so its actions are stopped before it is placed, or
        // it would swim out of the hoop. The hoop's point is in world coordinates and a position
        // counts from the parent, hence the conversion.
        Item* fish = rules().canCreateFish(type, kind);
        Node* body = fish->getFishNode();
        body->stopAllActions();
        body->setPosition(body->getParent()->convertToNodeSpace(hoop()));
        return fish;
    }

    // The box has other children besides fish, so only skeleton animations are counted.
    static int fishInBox() {
        return static_cast<int>(std::ranges::count_if(rules().getBox()->getChildren(), [](Node* child) {
            return dynamic_cast<KXSkeletonAnimation*>(child) != nullptr;
        }));
    }

    // Keeps the order of getTargets(), so the kind at an index belongs to the target at that
    // index.
    static std::vector<int> targetKinds() {
        std::vector<int> kinds;
        for (const TargetFish& target : rules().getTargets()) kinds.push_back(target.fishIndex);
        return kinds;
    }

    // The lowest kind that is neither a target nor the break fish. The loop needs no upper bound:
    // five targets and the break fish rule out six numbers at most, so it returns 7 or less.
    static int otherKind() {
        const std::vector<int> targets = targetKinds();
        for (int kind = 1;; ++kind) {
            if (kind != CatchManager::kBreakFishKind && std::ranges::find(targets, kind) == targets.end()) return kind;
        }
    }
};

// Goes to the scene without openPond(), which returns only when play has begun and would miss the
// fish that come earlier.
TEST_F(PondTest, FishSwimInWhileThePondOpensAndOnlyOnce) {
    launchWithoutGift();
    gotoScene(GameNumber::FishingCatch);
    wait(1);
    const std::size_t early = rules().getLiveFish().size();
    EXPECT_GT(early, 0u) << "the pond lies bare";
    awaitPlay();
    // Were the fish started a second time when play begins, their number would about double.
    EXPECT_LT(rules().getLiveFish().size(), 2 * early);
}

TEST_F(PondTest, TheTargetsAreFiveDifferentFishThatCanSwim) {
    openPond();
    std::vector<int> kinds = targetKinds();
    // adjacent_find compares neighbours only, so equal kinds must be brought together first: 3, 1,
    // 3 would pass unsorted.
    std::ranges::sort(kinds);
    EXPECT_EQ(std::ranges::adjacent_find(kinds), kinds.end());
    for (const int kind : kinds) {
        EXPECT_NE(kind, CatchManager::kBreakFishKind);
        EXPECT_TRUE(kind >= 1 && kind <= CatchManager::kFishKinds);
    }
    for (const TargetFish& target : rules().getTargets()) {
        EXPECT_LT(target.skeleton->getColor().r, target.baseColor.r) << "darkened until found";
    }
}

TEST_F(PondTest, AThrowTakesNoMoreThanTheNetHoldsAndPoursItIntoTheTub) {
    openPond();
    emptyThePond();
    std::vector<Item*> fish;
    // Four fish for a net of three. They are created in order, so the last one is the one left
    // over.
    for (int n = 0; n < 4; ++n) fish.push_back(fishInNet(kNormalFish, otherKind()));
    throwAt(hoop());
    EXPECT_THAT(rules().getLiveFish(), SizeIs(1));
    EXPECT_EQ(rules().getLiveFish().front(), fish.back()) << "the first ones in the water are taken";
    await("the pour", [] { return fishInBox() == 3; });
    EXPECT_GT(rules().getBoxWater()->getAmpFactor(), 0.02f);
    await("the net's return", [] { return netIsReady(); });
    EXPECT_EQ(rules().getLitCount(), 0) << "no target was among them";

    // The fish go on swimming inside the tub's outline.
    wait(4);
    // Positions are compared in world coordinates, as each fish's own position counts from its
    // parent.
    for (Node* child : rules().getBox()->getChildren()) {
        if (!dynamic_cast<KXSkeletonAnimation*>(child)) continue;
        EXPECT_TRUE(PolygonShape::getInstance()->isPointInPolygon(PUtils::getPositionWorld(child), rules().getBox()));
    }
    // Four seconds after the net's return the waves of the pour have died down to their resting
    // height.
    EXPECT_NEAR(rules().getBoxWater()->getAmpFactor(), WaterEffectSprite::kRestingAmp, 0.0002f);
}

TEST_F(PondTest, ASpecialFishDecidesTheThrow) {
    openPond();
    emptyThePond();
    // The order of creation matters: the normal fish comes before the break fish, and still it
    // must not be caught.
    Item* normal = fishInNet(kNormalFish, otherKind());
    fishInNet(kBreakFish, CatchManager::kBreakFishKind);
    throwAt(hoop());
    EXPECT_EQ(rules().getState(), kBrokenNet);
    EXPECT_FALSE(normal->getIsDead()) << "the fish before the break fish stays in the water";
    wait(1);
    EXPECT_TRUE(net().getSpriteFileName().ends_with("_b.png"));

    // Broken, the net catches nothing, not even a big fish.
    fishInNet(kBigFish, CatchManager::kBigFishKind);
    throwAt(hoop());
    EXPECT_EQ(rules().getState(), kBrokenNet);
    wait(5);
    EXPECT_EQ(rules().getState(), kNormalNet);
    EXPECT_FALSE(net().getSpriteFileName().ends_with("_b.png"));
}

// While the net is big it holds five instead of three and no further big fish may be created. Both
// end together with the second throw that catches something.
TEST_F(PondTest, ABigFishMakesTheNetBigForTwoCatchingThrows) {
    openPond();
    emptyThePond();
    fishInNet(kBigFish, CatchManager::kBigFishKind);
    throwAt(hoop());
    EXPECT_EQ(rules().getState(), kBigNet);
    EXPECT_EQ(rules().getNetCapacity(), 5);
    EXPECT_FALSE(ItemBigFish::canCreate);
    await("the net", [] { return netIsReady(); });
    EXPECT_NEAR(net().getScale(), 0.8f, 0.01f);

    throwAt(hoop());  // Into empty water: it doesn't count.
    await("the net", [] { return netIsReady(); });
    // The state is checked at the start of each pass, so the second pass proves that one catching
    // throw doesn't use the big net up.
    for (int throws = 0; throws < 2; ++throws) {
        EXPECT_EQ(rules().getState(), kBigNet) << throws;
        for (int n = 0; n < 5; ++n) fishInNet(kNormalFish, otherKind());
        throwAt(hoop());
        EXPECT_TRUE(rules().getLiveFish().empty()) << "five fit in the big net";
        await("the net", [] { return netIsReady(); });
    }
    EXPECT_EQ(rules().getState(), kNormalNet);
    EXPECT_EQ(rules().getNetCapacity(), 3);
    EXPECT_TRUE(ItemBigFish::canCreate);
    // The rules change back at once, but the net's size is given a second to shrink from 0.8 to
    // 0.5.
    wait(1);
    EXPECT_NEAR(net().getScale(), 0.5f, 0.01f);
}

TEST_F(PondTest, TargetsLightOnceEachAndTheFifthEndsTheGameOnce) {
    openPond();
    emptyThePond();
    // Drops the sounds played so far, so that the one found below comes from lighting a kind that
    // isn't a target.
    takeSounds();
    CatchManager& fishing = rules();
    const std::vector<int> kinds = targetKinds();
    fishing.setLight(otherKind());
    EXPECT_EQ(fishing.getLitCount(), 0);
    EXPECT_THAT(takeSounds(), testing::Contains("P010:009"));
    // A target still to catch shows its fish a quarter darker, and a caught one takes its colours after struggling.
    const auto isDark = [](const TargetFish& target) {
        // Each channel is cut to a whole number after scaling, so 255 becomes 191 and not 191.25.
        // The comparison is exact and needs the same rounding.
        const Color3B base = target.baseColor;
        const Color3B dark(static_cast<uint8_t>(base.r * 0.75f), static_cast<uint8_t>(base.g * 0.75f),
                           static_cast<uint8_t>(base.b * 0.75f));
        return target.skeleton->getColor() == dark && target.skeleton->getOpacity() == kOpaque;
    };
    EXPECT_TRUE(std::ranges::all_of(fishing.getTargets(), isDark));
    fishing.setLight(kinds[0]);
    fishing.setLight(kinds[0]);
    EXPECT_EQ(fishing.getLitCount(), 1);
    const TargetFish& first = fishing.getTargets()[0];
    // Holding references keeps a finished sparkle alive. If it were freed, a new one could get the
    // same address and be taken for one already counted.
    std::vector<RefPtr<ParticleSystem>> sparkles;
    const auto countSparkles = [&] {
        for (Node* child : first.skeleton->getChildren()) {
            auto* particles = dynamic_cast<ParticleSystem*>(child);
            if (particles && std::ranges::find(sparkles, particles, &RefPtr<ParticleSystem>::get) == sparkles.end()) {
                sparkles.emplace_back(particles);
            }
        }
    };
    wait(0.5f);
    countSparkles();
    EXPECT_TRUE(isDark(first)) << "the catch struggles before it shows";
    EXPECT_TRUE(sparkles.empty());
    // Sparkles are collected at each check of the wait, since one that is short-lived could be
    // gone by the time the colours are back.
    await("the first target's colours", [&] {
        countSparkles();
        return first.skeleton->getColor() == first.baseColor;
    });
    EXPECT_EQ(first.skeleton->getOpacity(), kOpaque);
    EXPECT_THAT(sparkles, SizeIs(1)) << "one sparkle as it shows";
    EXPECT_TRUE(isDark(fishing.getTargets()[1]));
    EXPECT_EQ(scene()->getProgressStarNum(), 2);
    // This lights the first target a third time along with the other four, and the next line
    // repeats a target after the fifth. Neither may raise the count above five or end the game
    // again.
    for (const int kind : kinds) fishing.setLight(kind);
    fishing.setLight(kinds[1]);
    EXPECT_EQ(fishing.getLitCount(), 5);
    EXPECT_EQ(scene()->getProgressStarNum(), 3);
    // Looks once a second, so that a late sparkle on the first target would still be collected.
    for (int second = 0; second < 4; ++second) {
        wait(1);
        countSparkles();
    }
    for (const TargetFish& target : fishing.getTargets()) EXPECT_EQ(target.skeleton->getColor(), target.baseColor);
    EXPECT_THAT(sparkles, SizeIs(1)) << "lit again, the first target doesn't sparkle again";
    await("the star show", [] { return findFirst<ShowStar>(); });
    EXPECT_THAT(findAll<ShowStar>(), SizeIs(1));
}

TEST_F(PondTest, TheTubWaterCalmsAfterEveryPourAndSurvivesANewRenderer) {
    openPond();
    const auto splashes = [] { return findAll<ParticleSystem>(rules().getBox()).size(); };
    const size_t splashed = splashes();
    tap(*rules().getBox());
    step();
    EXPECT_EQ(splashes(), splashed + 1) << "a touch splashes the water";
    WaterEffectSprite& water = *rules().getBoxWater();
    EXPECT_NEAR(water.getAmpFactor(), WaterEffectSprite::kRestingAmp, 0.0002f);
    water.setAmpFactor(0.03f);
    // The waves sink by 0.0001 a frame, so a hundred frames take them from 0.03 to 0.02.
    step(100);
    EXPECT_NEAR(water.getAmpFactor(), 0.02f, 0.001f);
    water.setAmpFactor(0.03f);
    step(100);
    EXPECT_NEAR(water.getAmpFactor(), 0.02f, 0.001f) << "a new pour starts the calm again";
    // At that rate ten frames would give 0.049, so the exact 0.05 shows that the calm hasn't set
    // in yet at this height.
    water.setAmpFactor(0.05f);
    step(10);
    EXPECT_FLOAT_EQ(water.getAmpFactor(), 0.05f);

    water.setAmpFactor(0.02f);
    // The reference keeps the old state alive, so the new one can't be given its address and the
    // comparison of pointers means something.
    const RefPtr<ProgramState> before = water.getProgramState();
    EventDispatcher::instance().dispatchCustomEvent(kEventRendererRecreated);
    ASSERT_TRUE(water.getProgramState());
    EXPECT_NE(water.getProgramState(), before.get());
    EXPECT_EQ(water.getProgramState()->getProgram(), before->getProgram());
    EXPECT_FLOAT_EQ(water.getTimeFactor(), 4);
    const float timeBefore = water.getElapsedTime();
    step(10);
    EXPECT_GT(water.getElapsedTime(), timeBefore);
    // Ten frames at 0.0001 each take 0.02 to 0.019, so the calm goes on with the new program
    // state.
    EXPECT_NEAR(water.getAmpFactor(), 0.019f, 0.0002f);
}

TEST_F(PondTest, FishAndNetWaveWithThePondAndTheBankDoesNot) {
    openPond();
    // What hangs in the grid waves with it. The bank is a child of the ripple layer itself, beside
    // the grid, and so stays still.
    const Node* grid = findFirst<RippleLayer>()->getGrid();
    EXPECT_EQ(net().getParent(), grid);
    for (const Item* fish : rules().getLiveFish()) EXPECT_EQ(fish->getFishNode()->getParent(), grid);
    EXPECT_EQ(node("bgfront").getParent(), findFirst<RippleLayer>());
}

/// A window narrower than 4:3 has no room for waypoints 500 apart from its middle.
class NarrowPondTest : public PondTest {
protected:
    // Half of 900 is 450, so a point 500 to either side of the middle falls outside the window.
    NarrowPondTest() : PondTest({.size = {900, 768}}) {}
};

TEST_F(NarrowPondTest, WaypointsAreFoundOnAnyWindowAndInAnyOutline) {
    openPond();
    emptyThePond();
    Item* fish = rules().canCreateFish(kNormalFish, 1);
    // The window less a margin of 100 on each side: 900 - 200 by 768 - 200.
    const Rect inset{Vec2{100, 100}, Size{700, 568}};
    // The points are random, so many are drawn to catch a rare one outside the margin.
    for (int n = 0; n < 400; ++n) EXPECT_TRUE(inset.containsPoint(fish->getRandomPos(nullptr))) << n;

    // An outline in which no two points are 50 apart.
    KXSprite* pebble = KXSprite::create("game/03_minigame/p010/pop.png");
    scene()->addChild(pebble);
    pebble->setPosition(450, 400);
    pebble->setScale(0.1f);
    PolygonShape::getInstance()->bindShapeToSprite("box", pebble);
    step();
    // A search that held out for a waypoint far enough away would never return here. Each call
    // must come back, and with a point inside the outline.
    for (int n = 0; n < 5; ++n) {
        EXPECT_TRUE(PolygonShape::getInstance()->isPointInPolygon(fish->getRandomPos(pebble), pebble)) << n;
    }
}

}  // namespace
}  // namespace tavvy::test
