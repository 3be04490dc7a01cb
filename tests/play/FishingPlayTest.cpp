/*
 * Plays the net workshop and the pond from the hub or straight from the workshop, and checks the
 * stars, the net's pictures and the praise. The choice is read back from static indices in
 * P010_Deco, which outlive a visit. openWorkshop launches only when the game isn't running yet, so
 * a second call within a test is a new visit in the same run.
 */
#include "app/PUtils.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "framework/node/KXButton.h"
#include "framework/node/KXSprite.h"
#include "games/p010/CatchManager.h"
#include "games/p010/P010_Deco.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/games/FishingSteps.h"
#include "ui/ToolSprite.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

constexpr int kNets = 7;
constexpr int kLockedNet = 3;

class FishingPlayTest : public GameTest, public FishingSteps {
protected:
    // GameTest is the first base, so it is already built when driver() is called for FishingSteps;
    // with the bases swapped it would not be.
    FishingPlayTest() : FishingSteps(driver()) {}

    void openWorkshop() {
        if (!isLaunched()) launchWithoutGift();
        gotoScene(GameNumber::FishingDeco);
        awaitPlay();
    }

    /// The decoration that the net in the pond carries, if any.
    static KXSprite* decorationInNet() {
        for (Node* child : net().getChildren()) {
            auto* sprite = dynamic_cast<KXSprite*>(child);
            // The net may have children that are no sprites, for which the cast gives null. The
            // net's own picture is named tool003.png and the like, so "nettool" tells a decoration
            // from it.
            if (sprite && sprite->getSpriteFileName().find("nettool") != std::string::npos) return sprite;
        }
        return nullptr;
    }
};

TEST_F(FishingPlayTest, FromTheHubToThreeStars) {
    launchWithoutGift();
    const int starsBefore = Star::getTotalStar();
    ASSERT_TRUE(enterFromHub(*this, "fish"));
    awaitScene(GameNumber::FishingDeco);
    awaitPlay();
    decorate(1, 0);
    EXPECT_EQ(scene()->getProgressStarNum(), 1) << "the star of the decoration comes along";
    catchEveryTarget();
    EXPECT_EQ(scene()->getProgressStarNum(), 3);
    await("the star show", [] { return findFirst<ShowStar>(); });
    awaitScene(GameNumber::Hub);
    await("the stars to land", [&] { return Star::getTotalStar() == starsBefore + 3; });
}

class EveryNetTest : public FishingPlayTest, public testing::WithParamInterface<int> {};

TEST_P(EveryNetTest, ComesToThePondWithItsDecoration) {
    Settings::instance().setBool(format("star_P010_tool_%03d", kLockedNet), true);
    openWorkshop();
    const int cell = GetParam();
    decorate(cell, cell);
    // Cells count from 0, the indices and file names from 1: cell 2 gives index 3, tool003.png and
    // nettool003.png.
    EXPECT_EQ(P010_Deco::toolIndex, cell + 1);
    EXPECT_EQ(P010_Deco::decoIndex, cell + 1);
    EXPECT_EQ(net().getSpriteFileName(), format("game/03_minigame/p010/tool%03d.png", cell + 1));
    ASSERT_TRUE(decorationInNet());
    EXPECT_EQ(decorationInNet()->getSpriteFileName(), format("game/03_minigame/p010/nettool%03d.png", cell + 1));
    EXPECT_TRUE(isOnScreen(net()));
}

INSTANTIATE_TEST_SUITE_P(Cells, EveryNetTest, testing::Range(0, kNets));

TEST_F(FishingPlayTest, AVisitWithoutADecorationBringsABareNetAndNoStar) {
    openWorkshop();
    // Leaves 5 in the static decoIndex, which the second visit has to reset.
    decorate(0, 4);
    ASSERT_TRUE(decorationInNet());
    goHome();
    openWorkshop();
    decorate(1, kNoDecoration);
    EXPECT_EQ(P010_Deco::decoIndex, P010_Deco::kNoDecoration);
    EXPECT_FALSE(decorationInNet()) << "the decoration of the last visit stays behind";
    EXPECT_EQ(scene()->getProgressStarNum(), 0);
    catchEveryTarget();
    EXPECT_EQ(scene()->getProgressStarNum(), 3);
}

TEST_F(FishingPlayTest, TheFirstDecorationOfEveryVisitIsPraisedAndASecondReplacesIt) {
    for (int visit = 0; visit < 2; ++visit) {
        openWorkshop();
        awaitPicker();
        tapCell(0);
        tapNext();
        wait(2.5f);
        awaitPicker();
        // Drops what was heard so far, so that the count below covers only the two decorations.
        takeSounds();
        tapCell(1);
        wait(1.1f);
        tapCell(2);
        wait(1);
        EXPECT_EQ(std::ranges::count(takeSounds(), "P010:007"), 1) << visit;
        // Cell 2 gives index 3; had the first decoration stayed, this would be 2.
        EXPECT_EQ(P010_Deco::decoIndex, 3);
        EXPECT_EQ(scene()->getProgressStarNum(), 1);
        goHome();
    }
}

}  // namespace
}  // namespace tavvy::test
