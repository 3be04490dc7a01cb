/*
 * Plays the candy game by touch, from the hub or from a scene in its middle, through to the sale
 * and back. The step helpers work on whichever scene is current, so each test waits for a scene
 * and for play to begin before it acts. The star balance in the settings and the statically held
 * kind outlive a scene change, and the tests set or read them to see what a choice cost or earned.
 */
#include <set>

#include "app/PBase.h"
#include "engine/io/Settings.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "games/p006/P006_Deco.h"
#include "games/p006/P006_Pick.h"
#include "games/p006/P006_Select.h"
#include "games/p006/Tools.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/NodeQueries.h"
#include "support/games/CandySteps.h"
#include "ui/AdornLayer.h"
#include "ui/NpcTalking.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

class CandyPlayTest : public GameTest, public CandySteps {
protected:
    // GameTest is listed as the first base, so it is already built when the driver is handed to
    // CandySteps.
    explicit CandyPlayTest(const HarnessOptions& options = {}) : GameTest(options), CandySteps(driver()) {}

    void SetUp() override { launchWithoutGift(); }

    /// The files of the sprites at and below a node.
    static std::multiset<std::string> picturesOn(Node& root) {
        // A multiset keeps duplicates: a sweet placed twice must turn up twice in a comparison.
        // Sprites without a file name are left out.
        std::multiset<std::string> files;
        for (const KXSprite* sprite : findAll<KXSprite>(&root)) {
            if (!sprite->getSpriteFileName().empty()) files.insert(sprite->getSpriteFileName());
        }
        return files;
    }

    // Having a node of this name is not enough; at least one of them must be on the screen.
    static bool isShown(const std::string& name) {
        return !findNodes([&](Node& found) { return found.getName() == name && isOnScreen(found); }).empty();
    }
};

class CandyRoadTest : public CandyPlayTest, public testing::WithParamInterface<int> {
protected:
    CandyRoadTest() : CandyPlayTest({.size = {GetParam(), 768}}) {}
};

TEST_P(CandyRoadTest, FromTheHubToTheSaleWithThreeStars) {
    const int starsBefore = Star::getTotalStar();
    ASSERT_TRUE(enterFromHub(*this, "cottoncandy"));
    awaitPlay();
    chooseKind(2);
    workTheMachine();
    EXPECT_EQ(scene()->getProgressStarNum(), 1);
    awaitScene(GameNumber::CandyPoke);
    awaitPlay();
    skewerAll();
    awaitScene(GameNumber::CandyPick);
    EXPECT_EQ(scene()->getProgressStarNum(), 2);
    // The box can't be moved until the countdown is over, so catching starts only then.
    await(
        "the countdown", [this] { return pick().getBoxSprite()->isMoveAble(); }, 20);
    catchSweets();
    ASSERT_GE(decorate(5), 5);
    EXPECT_EQ(scene()->getProgressStarNum(), 3);
    // Copied as strings before the next scene replaces this one, so the list stays valid for the
    // comparison in the sale. The reference cast throws if another scene is running.
    const std::multiset<std::string> made = picturesOn(*dynamic_cast<P006_Deco&>(*scene()).getStickSprite());
    tapNext();

    awaitScene(GameNumber::Sale);
    awaitPlay();
    wait(1);
    EXPECT_EQ(picturesOn(node("c001")), made);
    await(
        "the star show", [] { return findFirst<ShowStar>(); }, 100);
    awaitScene(GameNumber::Hub, 60);
    // The balance is read some time after the hub appears, as the earned stars are still on their
    // way when it opens.
    wait(10);
    EXPECT_EQ(Star::getTotalStar(), starsBefore + 3);
    EXPECT_THAT(missingAssets(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Widths, CandyRoadTest, testing::Values(1024, 1363, 1792));

TEST_F(CandyPlayTest, AKindTappedAsSoonAsPlayBeginsIsChosen) {
    ASSERT_TRUE(enterFromHub(*this, "cottoncandy"));
    // Waits for the normal state alone, and the check below proves that the talk is still there.
    // Without it the test could pass on a tap that came late.
    await("play", [] { return scene()->isInNormalState(); });
    ASSERT_NE(findFirst<NpcTalking>(), nullptr) << "the talk is still hopping off";
    chooseKind(2);
    awaitScene(GameNumber::CandyMachine);
    EXPECT_EQ(P006_Select::s_selectedMarType, 2);
}

TEST_F(CandyPlayTest, TheStarKindIsSoldForFiveStarsAndRefusedForFewer) {
    gotoScene(GameNumber::CandySelect);
    awaitPlay();
    // A known kind other than the star kind, so that a refused purchase that still changed the
    // choice would show.
    P006_Select::s_selectedMarType = 1;
    Settings::instance().setInt("star", 4);
    chooseKind(P006_Select::kKindCount);
    await("the dialog", [] { return isShown("no"); });
    // Leaves time for a scene change that must not happen; checking at once would prove nothing.
    wait(2);
    EXPECT_EQ(sceneNumber(), GameNumber::CandySelect);
    EXPECT_EQ(P006_Select::s_selectedMarType, 1);
    tap("no");
    wait(1.5f);

    Settings::instance().setInt("star", 5);
    chooseKind(P006_Select::kKindCount);
    await("the dialog", [] { return isShown("yes"); });
    tap("yes");
    awaitScene(GameNumber::CandyMachine);
    EXPECT_EQ(P006_Select::s_selectedMarType, P006_Select::kKindCount);
    // The price is the whole balance: 5 - 5 = 0. That also sets up the second visit, where another
    // charge could not be paid.
    EXPECT_EQ(Star::getTotalStar(), 0);
    EXPECT_THAT(picturesOn(*tools().getStickTool()), testing::Contains("game/03_minigame/p006/stick/007.png"));

    // Once bought, it is free.
    gotoScene(GameNumber::CandySelect);
    awaitPlay();
    chooseKind(P006_Select::kKindCount);
    awaitScene(GameNumber::CandyMachine);
}

TEST_F(CandyPlayTest, ACatchWithNothingCaughtStillReachesTheSaleWithTwoStars) {
    const int starsBefore = Star::getTotalStar();
    gotoScene(GameNumber::CandyPoke);
    awaitPlay();
    skewerAll();
    awaitScene(GameNumber::CandyPick);
    await(
        "the countdown", [this] { return pick().getBoxSprite()->isMoveAble(); }, 20);
    // Nothing falls, so nothing can be caught.
    pick().unschedule("createObj");
    awaitScene(GameNumber::CandyDeco, 60);
    await("the pop-up", [] { return isShown("no"); });
    // With an empty box there is nothing to place, so five sweets or one makes no difference: the
    // count is 0.
    EXPECT_EQ(decorate(1), 0);
    tap("no");
    wait(1);
    // The missing star is the one for decorating; the two from before stay.
    EXPECT_EQ(scene()->getProgressStarNum(), 2);
    tapNext();
    awaitScene(GameNumber::Sale);
    awaitScene(GameNumber::Hub, 100);
    wait(10);
    EXPECT_EQ(Star::getTotalStar(), starsBefore + 2);
}

}  // namespace
}  // namespace tavvy::test
