/*
 * Runs the game's shell around a scene that has no play of its own, following photos, earned stars
 * and the daily gift between that scene and the hub. The fixture registers the scene, and a test
 * launches the game before going there. Stars pass from the scene's progress through the star
 * dialog to the balance on the hub, and several tests cut or delay that path to see that none are
 * lost or paid twice.
 */
#include "app/GameScene.h"
#include "engine/io/Settings.h"
#include "framework/node/KXButton.h"
#include "framework/platform/TRModalDialog.h"
#include "support/GameTest.h"
#include "support/NodeQueries.h"
#include "support/TestScenes.h"
#include "ui/dialogs/DailyBonus.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

constexpr float kDaySeconds = 24 * 60 * 60;

/// Nothing but the furniture.
class BareScene : public GameScene<BareScene, kBareTestScene> {
public:
    static constexpr const char* kLayout = "game/json/loading_main.json";
    // Static, so the layout can be loaded before a scene object exists; init then builds from the
    // same path.
    static void asyncLoadSceneResource() { preloadLayout(kLayout); }
    bool init() override { return initWithLayout(kLayout); }
};

/// The shell around the scenes, with the real art and the real hub.
class ShellTest : public GameTest {
protected:
    template <class Dialog>
    static bool isOpen() {
        return findFirst<Dialog>() != nullptr;
    }

    void pressBack() {
        pressKey(KeyCode::Back);
        wait(1.5f);
    }

    // Returns 0.1 seconds after the dialog is shown, while the three stars are still on their way
    // and not yet in the balance.
    void finishAGameWithThreeStars() {
        gotoScene(BareScene::kNumber);
        awaitPlay();
        scene()->setProgressStarNum(3);
        scene()->showStarDialog(0);
        wait(0.1f);
    }

    // Registers BareScene for as long as the fixture lives; gotoScene needs it to find the number.
    const PLoader loader = PLoader::of<BareScene>();
};

TEST_F(ShellTest, AGameIsPhotographedAndItsStarsReachTheBalance) {
    launchWithoutGift();
    gotoScene(BareScene::kNumber);
    awaitPlay();

    tap("photoButton");
    wait(1.5f);
    EXPECT_TRUE(isOpen<TRModalDialog>());
    pressBack();
    EXPECT_FALSE(isOpen<TRModalDialog>());
    // Back must close the photo dialog alone and not leave the scene too.
    ASSERT_EQ(sceneNumber(), BareScene::kNumber);
    EXPECT_TRUE(scene()->getHomeButton()->isVisible());

    const int before = Star::getTotalStar();
    scene()->setProgressStarNum(2);
    scene()->showStarDialog(0);
    awaitScene(GameNumber::Hub);
    wait(5);
    EXPECT_EQ(Star::getTotalStar(), before + 2);
    EXPECT_TRUE(scene()->isEnabled());
}

TEST_F(ShellTest, EarnedStarsArePaidExactlyOnceWhereverTheirWayToTheCounterIsCut) {
    launchWithoutGift();
    int earned = 0;
    // The cuts: right after Back, on reaching the hub, after one star has arrived and after all
    // three. The last two read earned by reference, so in the third round, with 6 earned, the wait
    // is for 7.
    const std::function<bool()> moments[] = {
        [] { return true; },
        [] { return sceneNumber() == GameNumber::Hub; },
        [&] { return Star::getTotalStar() == earned + 1; },
        [&] { return Star::getTotalStar() == earned + 3; },
    };
    for (const auto& moment : moments) {
        finishAGameWithThreeStars();
        pressKey(KeyCode::Back);
        await("the moment", moment);
        gotoScene(BareScene::kNumber);
        // Leaving pays what is still due, and earned grows with the check: 3, 6, 9, 12. A star
        // paid twice in one round would show here.
        EXPECT_EQ(Star::getTotalStar(), earned += 3);
    }
}

TEST_F(ShellTest, StarsOnShowAreOnDiskAtOnceAndTheNextLaunchPaysThem) {
    Settings::instance().setInt("starsOwed", 2);
    launchWithoutGift();
    EXPECT_EQ(Star::getTotalStar(), 2);

    Settings::instance().open(dataDir() + "killed.db");
    finishAGameWithThreeStars();
    // A second Settings object reads the file while the first is still open, as the next launch
    // would after a kill. The debt must be there without any orderly close.
    Settings onDisk;
    onDisk.open(dataDir() + "killed.db");
    EXPECT_EQ(onDisk.getInt("starsOwed"), 3);
}

TEST_F(ShellTest, AGiftThatFallsDueWhileStarsAreArrivingWaitsForThem) {
    launch();
    finishAGameWithThreeStars();
    awaitScene(GameNumber::Hub);
    background(kDaySeconds);
    await("the second day's gift", isOpen<DailyBonus>);
    // Three at the moment the gift opens means that the last star had arrived before it.
    EXPECT_EQ(Star::getTotalStar(), 3);
    await("the gift to close", [] { return !isOpen<DailyBonus>(); });
}

TEST_F(ShellTest, TheHubsMenuOpensTheInformationDialogAndThePreview) {
    launchWithoutGift();
    tap("menuButton");
    wait(1);
    tap("infoButton");
    wait(1.5f);
    EXPECT_TRUE(isOpen<TRModalDialog>());
    pressBack();
    EXPECT_FALSE(isOpen<TRModalDialog>());

    tap("cameraButton");
    wait(2);
    EXPECT_FALSE(scene()->getSceneStar()->isVisible());
    // Here Back ends the preview and brings the stars' counter back.
    pressBack();
    EXPECT_TRUE(scene()->getSceneStar()->isVisible());
}

TEST_F(ShellTest, ComingBackOnAnotherDayOffersTheGiftOnlyOnTheHub) {
    launch();
    gotoScene(BareScene::kNumber);
    background(kDaySeconds);
    wait(1.5f);
    EXPECT_FALSE(isOpen<DailyBonus>());

    awaitPlay();
    // The gift that fell due during the game isn't lost: it is offered on reaching the hub.
    goHome();
    await("the second day's gift", isOpen<DailyBonus>);
    wait(1.5f);
    pressBack();
    await("the gift to close", [] { return !isOpen<DailyBonus>(); });

    // Already on the hub, the next day's gift needs no change of scene.
    background(kDaySeconds);
    wait(1.5f);
    EXPECT_TRUE(isOpen<DailyBonus>());
}

}  // namespace
}  // namespace tavvy::test
