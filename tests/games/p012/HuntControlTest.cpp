/*
 * Plays the animal hunt through the whole game to check how finds and events act on its clock. The
 * fixture's constructor launches the game, enters the hunt and waits for play and then for a
 * target, so a test starts with an animal to look for. The tests tap animals and compare the
 * remaining seconds before and after.
 */
#include "games/p012/P012Control.h"

#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "games/p012/AnimalLayer.h"
#include "games/p012/P012_Find.h"
#include "games/p012/TimeLayer.h"
#include "support/GameTest.h"
#include "support/games/HuntSteps.h"

namespace tavvy::test {
namespace {

class HuntControlTest : public GameTest, public HuntSteps {
protected:
    HuntControlTest() : HuntSteps(driver()) {
        launchWithoutGift();
        gotoScene(GameNumber::AnimalHunt);
        awaitPlay();
        awaitTarget();
    }

    // Knows the cake by the end of its sprite's file name, so renaming that picture would leave
    // the first test waiting in vain.
    static bool cakeIsServed() {
        return !findNodes([](Node& node) {
                    const auto* sprite = dynamic_cast<KXSprite*>(&node);
                    return sprite && sprite->getSpriteFileName().ends_with("cake.png");
                }).empty();
    }
};

TEST_F(HuntControlTest, AnEventThatEndsWhileTheNextAnimalIsOnItsWayLeavesTheClockStill) {
    tapInView(true);
    step();
    ASSERT_TRUE(control().isFindPending());
    control().setContentAnimalState(AnimalState::Circle);
    await("the cake", [] { return cakeIsServed(); });
    await("the cake to go", [] { return !cakeIsServed(); });
    ASSERT_TRUE(control().isFindPending());
    EXPECT_TRUE(clock().isPauseTime());

    const float remaining = clock().getRemainingSeconds();
    awaitTarget();
    EXPECT_FALSE(control().isFindPending());
    // Compared with the time read before the wait, so a clock that ran meanwhile would show here
    // as lost seconds.
    EXPECT_NEAR(clock().getRemainingSeconds(), remaining, 0.3f);
}

TEST_F(HuntControlTest, TheClockFliesInAndEveryFindAddsTimeUpToAFullMinute) {
    EXPECT_NEAR(clock().getScale(), hunt().getSceneJson()->getSubNode("clock")->getScale(), 0.01f);
    // A full clock would hide the gain behind the cap. With 40 s left, min(40 + 15, 60) expects
    // 55.
    wait(20);
    await("the animal to find in view", [] { return inView(true) != nullptr; });
    const float remaining = clock().getRemainingSeconds();
    tapAnimal(*inView(true));
    step();
    // Each find gives 15 s more, and the clock never shows more than its minute.
    EXPECT_NEAR(clock().getRemainingSeconds(), std::min(remaining + 15, 60.f), 0.1f);
}

}  // namespace
}  // namespace tavvy::test
