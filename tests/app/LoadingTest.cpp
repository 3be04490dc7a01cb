/*
 * Checks the change from one scene to another behind a curtain, including its timing, blocked
 * input, repeated requests and failures. The fixture enters two scenes of its own under test
 * numbers, one with a preload step and one without, and puts a third on the stage as the scene to
 * leave. Tests start a switch through Loading and look at the stage at set moments or after the
 * curtain has gone.
 */
#include "app/AppTest.h"
#include "app/PLoader.h"
#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/core/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "framework/layout/KXLayerJsonPreload.h"
#include "framework/node/KXButton.h"
#include "support/TestScenes.h"

namespace tavvy::test {
namespace {

constexpr GameNumber kPlain = kPlainTestScene;
constexpr GameNumber kPreloading = kPreloadingTestScene;

// Kept outside the fixture because the loaders take plain functions, which can't hold a pointer to
// it. The fixture's constructor sets it back to 0 for each test.
int scenesCreated = 0;

void preloadLayout() { KXLayerJsonPreload::getInstance()->asyncPreload("plain.json"); }

template <GameNumber Number>
Node* createScene(SceneArgument argument) {
    ++scenesCreated;
    // Asks for the same preload again while the scene is being created, so that finishing a
    // preload during creation can't lead to a second scene unnoticed.
    if (Number == kPreloading) preloadLayout();
    return PlainScene::create(Number, std::move(argument));
}

class LoadingTest : public AppTest {
protected:
    LoadingTest() { scenesCreated = 0; }

    // Constructing a PLoader is what enters it under its number, so both must exist before a test
    // calls gotoScene().
    const PLoader plain{kPlain, createScene<kPlain>, nullptr};
    const PLoader preloading{kPreloading, createScene<kPreloading>, preloadLayout};
    // Weak, so that a test can see the moment at which the old scene is destroyed.
    const WeakPtr<PlainScene> first = play(GameNumber::KiteDeco);
};

TEST_F(LoadingTest, ExchangesTheSceneBehindTheCurtainAndHandsOverTheArgument) {
    EXPECT_NE(Loading::gotoScene(kPlain, 7), nullptr);
    // A second request during a switch is refused with null, and the first one goes on.
    EXPECT_EQ(Loading::gotoScene(kPreloading), nullptr);

    // The old scene is still alive at 0.45 seconds and gone by 0.95. The new one is there by 1.1,
    // and the curtain has left by 1.65.
    wait(0.45f);
    EXPECT_NE(first, nullptr);
    wait(0.5f);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(onStage<PBase>(), nullptr) << "the curtain stays down for half a second";

    wait(0.15f);
    ASSERT_NE(onStage<PlainScene>(), nullptr);
    EXPECT_EQ(onStage<PlainScene>()->argument(), 7);
    wait(0.55f);
    EXPECT_FALSE(Loading::isLoading());
    EXPECT_EQ(stage()->getChildrenCount(), 1);
}

TEST_F(LoadingTest, TheCurtainKeepsTouchesAndTheBackKeyFromTheScene) {
    first->showNextButton(false, 0, false);
    wait(1);
    // Drops the sounds made so far, so that the next check sees only those made under the curtain.
    takeSounds();

    Loading::showLoading();
    tapOn(first->getNextButton());
    pressKey(KeyCode::Back);
    ASSERT_TRUE(waitForCurtain());
    EXPECT_EQ(takeSounds(), Strings{});

    // The same tap works once the curtain is gone, which shows that the curtain caused the silence
    // and not a misplaced tap.
    tapOn(first->getNextButton());
    wait(1);
    EXPECT_EQ(takeSounds(), Strings{kButtonSound});
}

TEST_F(LoadingTest, ThereIsNeverMoreThanOneCurtain) {
    Loading::showLoading();
    wait(1);
    first->onClickHomeButton(first->getHomeButton(), nullptr);
    Loading::showLoading();
    // The two children are the scene and one curtain; neither the home button nor the second call
    // has added another.
    EXPECT_EQ(stage()->getChildrenCount(), 2);
    ASSERT_TRUE(waitForCurtain());
    EXPECT_TRUE(first->isEnabled());

    Loading::gotoScene(kPlain);
    Loading::showLoading();
    ASSERT_TRUE(waitForCurtain());
    EXPECT_EQ(onStage<Loading>(), nullptr);
}

TEST_F(LoadingTest, CreatesTheSceneOnceWhateverElseIsBeingPreloaded) {
    Loading::gotoScene(kPreloading);
    wait(0.55f);
    // These finish while the switch is waiting for its own preload, and none of them may set off
    // another creation.
    for (int i = 0; i < 10; ++i) preloadLayout();
    ASSERT_TRUE(waitForCurtain());
    EXPECT_EQ(scenesCreated, 1);
    EXPECT_EQ(onStage<PBase>()->getGameNumber(), kPreloading);
}

TEST_F(LoadingTest, ANumberWithoutASceneLeavesTheCallerUsable) {
    const LogCapture log;
    PUtils::gotoNextScene(first, kAbsentTestScene, "", 0.1f);
    // The caller is disabled as soon as the switch is asked for, before the delay of 0.1 seconds
    // ends and the lookup fails. It has to be enabled again then, or the player would be stuck.
    EXPECT_FALSE(first->getHomeButton()->isEnabled());
    wait(0.2f);
    EXPECT_EQ(log.count(format("no scene %d", static_cast<int>(kAbsentTestScene))), 1);
    EXPECT_TRUE(first->getHomeButton()->isEnabled());
    EXPECT_FALSE(Loading::isLoading());
}

TEST_F(LoadingTest, ASwitchFinishesWithoutTheCurtainsLayoutAndWhenTheClockIsSetBack) {
    folder.write(GameManager::kFirstLoadingLayout, "{ damaged");
    Loading::gotoScene(kPlain);
    wait(0.55f);
    // One hour back, in milliseconds. A wait measured against the wall clock would now last an
    // hour longer, far beyond the 20 seconds allowed below.
    Clock::useVirtual(Clock::wallMilliseconds() - 3'600'000);
    EXPECT_TRUE(waitForCurtain());
}

TEST_F(LoadingTest, TheCurtainsPicturesGoOnceItHasLifted) {
    // The curtain gets a picture that no other layout here uses, so nothing else can keep it in
    // the cache.
    writeLayout(GameManager::kFirstLoadingLayout,
                node2x("Sprite", "bay", fileKey("FileData", "game/json/bay.png") + R"(, "Size": {"X": 80, "Y": 80})"));
    writeSquare("game/json/bay.png");
    const auto cached = [] { return Director::instance().getTextureCache().getTextureForKey("game/json/bay.png"); };
    Loading::gotoScene(kPlain);
    wait(0.1f);
    EXPECT_NE(cached(), nullptr);
    ASSERT_TRUE(waitForCurtain());
    wait(0.1f);
    EXPECT_EQ(cached(), nullptr);
}

TEST_F(LoadingTest, TheNextSceneFillsAWindowThatHasChangedItsShapeAndTheCurtainStaysOverItsMiddle) {
    View& view = Director::instance().getView();
    // Maximised over a panel of 60 pixels.
    view.setFrameSize({1920, 1020});
    EXPECT_EQ(VisibleRect::getWinsize(), kDesignSize) << "a scene keeps the shape it was laid out in";
    const WeakPtr<Loading> curtain = Loading::gotoScene(kPlain);
    wait(0.6f);
    EXPECT_EQ(first, nullptr);
    // A window of 1920 by 1020 shows 768 units in height, and 1920 * 768 / 1020 is about 1445.6,
    // rounded to 1446. The middle checked below is half of that, 723.
    EXPECT_EQ(VisibleRect::getWinsize(), Size(1446, 768));
    EXPECT_EQ(view.getViewport(), Rect(0, 0, 1920, 1020));
    ASSERT_NE(curtain, nullptr);
    ASSERT_FALSE(curtain->getChildren().empty());
    EXPECT_EQ(curtain->getChildren().front()->getWorldPosition().x, 723);

    ASSERT_TRUE(waitForCurtain());
    ASSERT_NE(onStage<PlainScene>(), nullptr);
    EXPECT_EQ(onStage<PlainScene>()->getContentSize(), Size(1446, 768));
}

TEST_F(LoadingTest, TheFirstEntryOfANumberWins) {
    { const PLoader late{kPlain, createScene<kPreloading>, nullptr}; }
    // The late entry has come and gone by now, and neither its arrival nor its end may disturb the
    // one made by the fixture.
    EXPECT_EQ(PLoader::getLoader(kPlain), &plain);
}

}  // namespace
}  // namespace tavvy::test
