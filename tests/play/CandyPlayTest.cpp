#include <set>

#include "app/PBase.h"
#include "engine/io/Settings.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "games/p006/P006_Deco.h"
#include "games/p006/P006_Select.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/NodeQueries.h"
#include "support/games/CandySteps.h"
#include "ui/AdornLayer.h"
#include "ui/dialogs/SavePhotoDialog.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

class CandyPlayTest : public GameTest, public CandySteps {
protected:
    explicit CandyPlayTest(const HarnessOptions& options = {}) : GameTest(options), CandySteps(driver()) {}

    void SetUp() override { launchWithoutGift(); }

    /// The files of the sprites at and below a node.
    static std::multiset<std::string> picturesOn(Node& root) {
        std::multiset<std::string> files;
        for (const KXSprite* sprite : findAll<KXSprite>(&root)) {
            if (!sprite->getSpriteFileName().empty()) files.insert(sprite->getSpriteFileName());
        }
        return files;
    }

    void takePhoto() {
        tap("photoButton");
        await("the photo", [] { return findFirst<SavePhotoDialog>() && isOnScreen(node("cancle")); });
        wait(1);
        tap("cancle");
        await("the photo to close", [] { return !findFirst<SavePhotoDialog>(); });
    }
};

class CandyRoadTest : public CandyPlayTest, public testing::WithParamInterface<int> {
protected:
    CandyRoadTest() : CandyPlayTest({.size = {GetParam(), 768}}) {}
};

TEST_P(CandyRoadTest, FromTheHubToTheSaleWithThreeStarsAndAPhotoInEveryStep) {
    const int starsBefore = Star::getTotalStar();
    ASSERT_TRUE(enterFromHub(*this, "cottoncandy"));
    awaitPlay();
    takePhoto();
    chooseKind(2);
    workTheMachine();
    EXPECT_EQ(scene()->getProgressStarNum(), 1);
    takePhoto();
    skewerAll();
    awaitScene(GameNumber::CandyPick);
    EXPECT_EQ(scene()->getProgressStarNum(), 2);
    catchSweets();
    ASSERT_GE(decorate(5), 5);
    EXPECT_EQ(scene()->getProgressStarNum(), 3);
    takePhoto();
    const std::multiset<std::string> made = picturesOn(*dynamic_cast<P006_Deco&>(*scene()).getStickSprite());
    tapNext();

    awaitScene(GameNumber::Sale);
    awaitPlay();
    wait(1);
    EXPECT_EQ(picturesOn(node("c001")), made);
    await(
        "the star show", [] { return findFirst<ShowStar>(); }, 100);
    awaitScene(GameNumber::Hub, 60);
    wait(10);
    EXPECT_EQ(Star::getTotalStar(), starsBefore + 3);
    EXPECT_THAT(missingAssets(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Widths, CandyRoadTest, testing::Values(1024, 1363, 1792));

}  // namespace
}  // namespace tavvy::test
