#include <set>

#include "app/commands/CarryingCommands.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "games/p007/P007_Deck.h"
#include "games/p007/P007_Deep.h"
#include "games/p007/P007_Dough.h"
#include "games/p007/P007_Roll.h"
#include "games/p007/P007_Show.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/games/DonutSteps.h"
#include "ui/AdornLayer.h"
#include "ui/dialogs/SavePhotoDialog.h"
#include "ui/picker/ScrollLayer.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

class DonutPlayTest : public GameTest, public DonutSteps {
protected:
    explicit DonutPlayTest(const HarnessOptions& options = {}) : GameTest(options), DonutSteps(driver()) {}

    void SetUp() override { launchWithoutGift(); }

    void startAt(GameNumber number) {
        gotoScene(number);
        awaitPlay();
        wait(1);
    }

    template <class Scene>
    static Scene& current() {
        auto* found = dynamic_cast<Scene*>(scene());
        if (!found) throw DriveError("not the expected scene");
        return *found;
    }

    static KXLayer& donutLayer() { return *scene()->getSceneJson()->getSubLayer("layer"); }

    /// The pictures of the decorations on the donuts and the files of the glazed donuts, as seen in a scene.
    static std::multiset<std::string> madeOf(KXLayer& layer) {
        std::multiset<std::string> made;
        for (const AdornLayer* adorn : findAll<AdornLayer>(&layer)) made.insert(adorn->getFileName());
        for (const KXSkeletonAnimation* donut : findAll<KXSkeletonAnimation>(&layer)) {
            made.insert(donut->getSkeletonDataFile());
        }
        return made;
    }

    void takePhoto() {
        tap("photoButton");
        await("the photo", [] { return isShown("cancle"); });
        wait(1);
        tap("cancle");
        await("the photo to close", [] { return !findFirst<SavePhotoDialog>(); });
    }

    static bool isShown(const std::string& name) {
        return !findNodes([&](Node& found) { return found.getName() == name && isOnScreen(found); }).empty();
    }
};

class DonutRoadTest : public DonutPlayTest, public testing::WithParamInterface<int> {
protected:
    DonutRoadTest() : DonutPlayTest({.size = {GetParam(), 768}}) {}
};

TEST_P(DonutRoadTest, FromTheHubToThreeStarsEatingWhatWasDecorated) {
    const int starsBefore = Star::getTotalStar();
    ASSERT_TRUE(enterFromHub(*this, "donuts"));
    awaitPlay();
    ASSERT_EQ(sceneNumber(), GameNumber::DonutDough);
    takePhoto();
    makeDough();

    reach(GameNumber::DonutRoll);
    takePhoto();
    rollAndCut();

    reach(GameNumber::DonutFry);
    EXPECT_EQ(scene()->getProgressStarNum(), 1);
    takePhoto();
    fry();
    EXPECT_EQ(scene()->getProgressStarNum(), 2);

    reach(GameNumber::DonutDeco);
    glazeAll();
    takePhoto();
    tapNext();
    decorate();
    const std::multiset<std::string> decorated = madeOf(donutLayer());
    EXPECT_EQ(decorated.size(), kDonuts + 3u);
    tapNext();

    reach(GameNumber::DonutShow);
    EXPECT_EQ(madeOf(donutLayer()), decorated);
    EXPECT_FALSE(donutLayer().isVisible());
    takePhoto();
    eatUntilNext();
    tapNext();
    await(
        "the star show", [] { return findFirst<ShowStar>(); }, 100);
    awaitScene(GameNumber::Hub);
    wait(10);
    EXPECT_EQ(Star::getTotalStar(), starsBefore + 3);
}

INSTANTIATE_TEST_SUITE_P(Widths, DonutRoadTest, testing::Values(1024, 1363, 1792));

TEST_F(DonutPlayTest, GoingHomeInTheMiddleOfEveryStepLeavesTheGameSound) {
    const auto leaveMidway = [this](GameNumber step, const std::function<void()>& play) {
        startAt(step);
        play();
        wait(1);
        goHome();
        wait(10);
        EXPECT_EQ(sceneNumber(), GameNumber::Hub);
    };
    leaveMidway(GameNumber::DonutDough, [this] { carryToBowl("flour"); });
    leaveMidway(GameNumber::DonutDough, [this] {
        carryToBowl("flour"), carryToBowl("milk"), carryToBowl("egg"), awaitHand();
        touchDown(pointOf("caiban"));
        wait(2);
        touchUp();  // Home goes while the pause is still pending.
    });
    leaveMidway(GameNumber::DonutRoll, [this] { swipe(3); });
    leaveMidway(GameNumber::DonutRoll, [this] { roll(), cut(1); });
    leaveMidway(GameNumber::DonutFry, [this] { switchOn(), dropIntoOil(1), dropIntoOil(2); });
    leaveMidway(GameNumber::DonutDeco, [this] { glazeAll(), tapNext(); });
    leaveMidway(GameNumber::DonutShow, [this] { bite(1), bite(2); });
}

}  // namespace
}  // namespace tavvy::test
