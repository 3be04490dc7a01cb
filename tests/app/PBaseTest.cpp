/*
 * Checks what scenes share around their play: the opening, music, buttons, photo, Back key,
 * advertising banner, particle buttons and debug menu. A PlainScene is put on the stage, time is
 * advanced with wait, and the tests read its counter of starts, the positions of its furniture and
 * the sounds recorded since the last takeSounds. Because that call empties the record, it is made
 * just before the step whose sounds matter. Host replies and damaged layout files are set up
 * before the step that reads them.
 */
#include "app/AppTest.h"
#include "app/PLoader.h"
#include "app/debug/TestGameMenu.h"
#include "config/GameRows.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Label.h"
#include "framework/node/KXButton.h"
#include "framework/platform/TRModalDialog.h"
#include "sound/SoundTemplate.h"
#include "support/NodeQueries.h"
#include "ui/stars/ProgressBar.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

using testing::Contains;

constexpr Vec2 kTopRight{1303, 708};
constexpr Vec2 kBesideNext{1188, 708};
constexpr Vec2 kSkipButton{1258, 708};

/// The registry takes the scene's argument by value.
Node* createPlainScene(SceneArgument /*argument*/) {  // NOLINT(performance-unnecessary-value-param)
    return PlainScene::create(GameNumber::None);
}

class PBaseTest : public AppTest {
protected:
    // The flag is set before add, so the scene already has it when it enters the stage.
    static PlainScene* openWithTalk() {
        PlainScene* scene = PlainScene::create(GameNumber::FanMaking);
        scene->opensWithTalk = true;
        return add(scene);
    }

    // Counts direct children only; a particle system deeper in the tree is missed.
    static int particlesIn(const Node* node) {
        return std::ranges::count_if(node->getChildren(),
                                     [](Node* child) { return dynamic_cast<ParticleSystem*>(child); });
    }
};

TEST_F(PBaseTest, TheFurnitureFliesInAndPlayStartsAfterTwoSeconds) {
    PlainScene* scene = add(PlainScene::create(GameNumber::DonutFry));
    EXPECT_THAT(takeSounds(), Contains("BGM:003"));
    wait(0.9f);
    EXPECT_GT(scene->getHomeButton()->getPositionY(), kDesignSize.height);
    EXPECT_LT(scene->getProgressBar()->getPositionWorld().x, 0);

    wait(0.9f);
    // At 1.8 seconds the opening is still running. Had this tap been taken, the five seconds that
    // follow would have shown a loading screen or another scene.
    tapOn(scene->getHomeButton());
    EXPECT_EQ(scene->starts, 0);
    wait(5);
    EXPECT_FALSE(Loading::isLoading() || onStage<PBase>() != scene) << "the opening takes no touches";
    EXPECT_EQ(scene->starts, 1);
    EXPECT_TRUE(isNear(scene->getHomeButton()->getPosition(), {60, 708}));
    EXPECT_TRUE(isNear(scene->getPhotoButton()->getPosition(), kTopRight));
    EXPECT_TRUE(isNear(scene->getProgressBar()->getPositionWorld(), {40, 384}));
}

TEST_F(PBaseTest, EachSceneHasItsGamesMusic) {
    // The first and last scene of each game, where its music starts and ends.
    using enum GameNumber;
    const std::pair<GameNumber, const char*> kMusic[] = {
        {DressUp, "BGM:001"},      {TailShow, "BGM:001"},     {FanMaking, "BGM:002"},  {KiteFly, "BGM:002"},
        {LollyClean, "BGM:003"},   {CandyMachine, "BGM:003"}, {DonutShow, "BGM:003"},  {SpaSelect, "BGM:001"},
        {SpaSunshine, "BGM:001"},  {LetterWrite, "BGM:004"},  {LetterRead, "BGM:004"}, {FishingDeco, "BGM:002"},
        {FishingCatch, "BGM:002"}, {CardSelect, "BGM:004"},   {AnimalHunt, "BGM:004"}, {Hub, "BGM:Homepage"},
        {Sale, "BGM:004"},
    };
    for (const auto& [number, music] : kMusic) {
        // Drops the sounds of the previous round, so that a scene which starts no music can't pass
        // on its predecessor's.
        takeSounds();
        PlainScene* scene = add(PlainScene::create(number));
        EXPECT_THAT(takeSounds(), Contains(music)) << static_cast<int>(number);
        scene->removeFromParent();
    }
    // A game that this table doesn't name yet: a music without a row would leave it silent.
    for (const GameRow& game : kGames) {
        EXPECT_TRUE(game.music.starts_with("BGM:") && isExistSoundId(std::string(game.music))) << game.entrance;
    }
}

TEST_F(PBaseTest, TheFurnitureWaitsOutsideDuringATalkAndPlayStartsASecondAfterItIsSkipped) {
    PlainScene* scene = openWithTalk();
    // Three seconds is longer than the ordinary two-second opening, so furniture that is still
    // outside is being held back by the talk.
    wait(3);
    EXPECT_GT(scene->getPhotoButton()->getPositionY(), kDesignSize.height);
    EXPECT_EQ(scene->starts, 0);

    tap(kSkipButton);
    ASSERT_TRUE(waitUntil([&] { return scene->starts == 1; }, 2));
    wait(0.1f);
    EXPECT_TRUE(isNear(scene->getPhotoButton()->getPosition(), kTopRight));
    EXPECT_TRUE(isNear(scene->getProgressBar()->getPositionWorld(), {40, 384}));
}

TEST_F(PBaseTest, ATalkThatCannotBeStagedGivesWayToPlay) {
    // Has to be written before the scene opens, since the talk fails on reading it. Play must then
    // start without a skip, or the scene would hang with its furniture outside.
    folder.write("game/json/dia.json", "{ damaged");
    PlainScene* scene = openWithTalk();
    wait(1.1f);
    EXPECT_EQ(scene->starts, 1);
    EXPECT_TRUE(isNear(scene->getPhotoButton()->getPosition(), kTopRight));
    EXPECT_TRUE(isNear(scene->getSceneStar()->getPosition(), {200, 690}));
}

TEST_F(PBaseTest, ThePhotoButtonMakesRoomForTheNextButtonAndTakesItBack) {
    PlainScene* scene = play(GameNumber::DonutFry);
    takeSounds();
    scene->showNextButton(true, 1, true);
    // The button is due after one second: hidden at 0.9, shown by 1.9.
    wait(0.9f);
    EXPECT_FALSE(scene->getNextButton()->isVisible());
    wait(1);
    // Repeating the call for a button already shown must change nothing: the record holds one
    // sound for both calls, and the photo button has moved left once, from 1303 to 1188, not by
    // another 115.
    scene->showNextButton(true, 1, true);
    EXPECT_EQ(takeSounds(), Strings{"Common:046"});
    EXPECT_TRUE(scene->getNextButton()->isVisible());
    EXPECT_TRUE(isNear(scene->getPhotoButton()->getPosition(), kBesideNext));

    scene->hideNextButton();
    wait(0.6f);
    EXPECT_TRUE(isNear(scene->getPhotoButton()->getPosition(), kTopRight));
}

TEST_F(PBaseTest, APhotoHidesTheFurnitureAndBringsBackOnlyWhatWasThere) {
    PlainScene* scene = play(GameNumber::DonutFry);
    // The second round matters as much as the first: a close that simply showed everything would
    // pass with the next button shown, but would reveal it in the round where it was hidden.
    for (const bool nextShown : {false, true}) {
        if (nextShown) scene->showNextButton();
        wait(1);
        scene->showSnapshot();
        wait(2);
        EXPECT_FALSE(scene->getHomeButton()->isVisible() || scene->getNextButton()->isVisible() ||
                     scene->getProgressBar()->isVisible());

        // Called directly in place of closing the dialog, so this covers the restoring alone.
        scene->onSnapshotClosed();
        EXPECT_TRUE(scene->getHomeButton()->isVisible() && scene->getProgressBar()->isVisible());
        EXPECT_EQ(scene->getNextButton()->isVisible(), nextShown);
    }
}

TEST_F(PBaseTest, APhotoDialogThatCannotOpenLeavesTheFurnitureInPlace) {
    folder.write("game/json/savealbum.json", "{ damaged");
    PlainScene* scene = play(GameNumber::DonutFry);
    tapOn(scene->getPhotoButton());
    wait(1);
    // The sound shows that the tap reached the photo button, so the visible furniture below isn't
    // just the result of a missed tap.
    EXPECT_THAT(takeSounds(), Contains(kCameraSound));
    EXPECT_TRUE(scene->getHomeButton()->isVisible());
}

TEST_F(PBaseTest, TheBackKeyGoesHomeDroppingQueuedCommandsAndOnTheHubOffersToQuit) {
    PlainScene* scene = play(GameNumber::DonutFry);
    scene->setSaveStarCommand();
    pressKey(KeyCode::Back);
    // Checked before the curtain, since the command has to be gone by the time the hub could carry
    // it out.
    EXPECT_FALSE(GameManager::getInstance()->isExistGameCommand());
    ASSERT_TRUE(waitForCurtain());
    EXPECT_EQ(onStage<PBase>()->getGameNumber(), GameNumber::Hub);
    // The hub has no home button, so code that handles any PBase must allow for null here.
    EXPECT_EQ(onStage<PBase>()->getHomeButton(), nullptr);

    pressKey(KeyCode::Back);
    EXPECT_THAT(host.takeSent(), Contains("16:"));
}

TEST_F(PBaseTest, TheTopInterfaceStepsAsideForABannerAndReturns) {
    host.answers[KX_ACTION_GET_ADS_SIZE] = "{320,50}";
    PlainScene* scene = play(GameNumber::DonutFry);
    Common::showAds(true);
    // The answer changes after showAds and no further call is made to the scene, so the interface
    // has to follow what the host reports over time, not the request.
    host.answers[KX_ACTION_IS_ADS_REALLY_VISIBLE] = "Y";
    wait(0.5f);
    // The home button drops by the banner's height of 50 and a gap of 10, from 708 to 648.
    EXPECT_TRUE(isNear(scene->getHomeButton()->getPositionWorld(), {60, 708 - 50 - 10}));

    host.answers[KX_ACTION_IS_ADS_REALLY_VISIBLE] = "N";
    wait(0.5f);
    EXPECT_TRUE(isNear(scene->getHomeButton()->getPositionWorld(), {60, 708}));
}

TEST_F(PBaseTest, AShowScenePlaysOneParticleEffectAtATime) {
    for (const int number : {1, 2, 3, 4}) writeSquare(format("button/particle%03d.png", number));
    writeSquare("particles/dot.png");
    for (const char* name : {"bg001", "bg002", "bg003", "bg003a"}) {
        folder.write(format("particles/%s.plist", name), R"(<plist><dict><key>maxParticles</key><real>5</real>
            <key>particleLifespan</key><real>1</real><key>textureFileName</key><string>dot.png</string></dict></plist>)");
    }
    PlainScene* scene = play(GameNumber::TailShow);
    // A button counts as accepted if its tap leads to some sound within 1.2 seconds. Emptying the
    // record first keeps earlier sounds out of the answer.
    const auto accepts = [&](int button) {
        takeSounds();
        tapOn(scene->getParticleButtonLayer()->getChildByTag(button));
        wait(1.2f);
        return !takeSounds().empty();
    };

    EXPECT_TRUE(accepts(0));
    EXPECT_TRUE(accepts(1));
    // The first effect was running when the second was chosen, so a count of one shows that it was
    // replaced, not joined.
    EXPECT_EQ(particlesIn(scene->getSceneJson()), 1);
    EXPECT_FALSE(accepts(1)) << "the second effect isn't restarted";
    EXPECT_TRUE(accepts(2));
    EXPECT_FALSE(accepts(0)) << "the third one's prelude isn't interrupted";
    // The refused tap already took 1.2 seconds; with this second the prelude is over and the
    // buttons work again.
    wait(1);
    EXPECT_TRUE(accepts(1));
}

// Which numbers are scenes is the registry's to say: a game may take any free number, before the sale or after it.
TEST_F(PBaseTest, TheDebugMenuListsEveryNumberAndJumpsOnlyToARegisteredScene) {
    constexpr int kSale = static_cast<int>(GameNumber::Sale);
    // A scene of the test's own after every other, as a new game's is, and a free number before it, which isn't listed.
    const auto later = static_cast<GameNumber>(std::max(static_cast<int>(PLoader::getGameNumbers().back()), kSale) + 2);
    const PLoader laterScene(later, &createPlainScene, nullptr);
    std::vector<std::string> titles;
    // Refills titles on each opening. itemOf looks up a position in titles and uses it on menu, so
    // both must come from the same opening.
    const auto openMenu = [&] {
        TestGameMenu::show();
        wait(1);
        const Node* menu = onStage<TRModalDialog>()->getContentNode()->getChildren().back();
        titles.clear();
        for (const auto& item : menu->getChildren())
            titles.push_back(static_cast<Label&>(*item->getChildren()[0]).getString());
        return menu;
    };
    const Node* menu = openMenu();
    std::vector<std::string> expected;
    // Up to the sale a number is listed whether or not it has a scene; beyond it, only registered
    // ones are. The free number before the test's own scene must therefore be absent.
    for (int number = 1; number <= kSale; ++number)
        expected.push_back(Common::getGameName(static_cast<GameNumber>(number)));
    for (const GameNumber number : PLoader::getGameNumbers()) {
        if (number > GameNumber::Sale) expected.push_back(Common::getGameName(number));
    }
    expected.emplace_back("Back");
    // Fatal because the taps below find their items by position in titles; a name that isn't there
    // would index past the last item.
    ASSERT_EQ(titles, expected);
    EXPECT_TRUE(isOnScreen(*menu->getChildren().back())) << "Back";
    const auto itemOf = [&](GameNumber number) {
        return menu->getChildren()[std::ranges::find(titles, Common::getGameName(number)) - titles.begin()].get();
    };

    // Self is never a scene, so some number up to the sale's always leads nowhere.
    int unregistered = 1;
    while (unregistered < kSale && PLoader::getLoader(static_cast<GameNumber>(unregistered))) ++unregistered;
    // The loop also stops at the sale's number without having looked it up, so this confirms that
    // the number found is really free.
    ASSERT_FALSE(PLoader::getLoader(static_cast<GameNumber>(unregistered)));
    tapOn(itemOf(static_cast<GameNumber>(unregistered)));
    EXPECT_FALSE(Loading::isLoading()) << unregistered << " is no scene";

    tapOn(itemOf(later));
    ASSERT_TRUE(waitForCurtain());
    EXPECT_NE(onStage<PlainScene>(), nullptr) << "the scene after the sale didn't come";
    // The earlier pointer belongs to the menu of the scene that was left, so it is replaced before
    // itemOf uses it again.
    menu = openMenu();
    tapOn(itemOf(GameNumber::Hub));
    ASSERT_NE(onStage<Loading>(), nullptr);
    EXPECT_EQ(onStage<Loading>()->getTarget(), GameNumber::Hub);
}

}  // namespace
}  // namespace tavvy::test
