/*
 * Walks the hub: the beach that goes round, the entrances, the proposal in the bubble and the
 * photo in the window. The entrances come from the kGames table, so a new row is tested without a
 * change here. The tests share GameTest's driver, except for the photo test, which runs two games
 * one after the other on one save folder.
 */
#include <set>

#include "app/GameManager.h"
#include "app/PBase.h"
#include "app/PLoader.h"
#include "config/GameRows.h"
#include "engine/io/FileSystem.h"
#include "framework/node/KXButton.h"
#include "framework/node/KXSprite.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"
#include "support/games/PlayThroughs.h"
#include "ui/dialogs/DailyBonus.h"
#include "world/characters/PrincessModel.h"
#include "world/hub/Entity.h"

namespace tavvy::test {
namespace {

// The names have to differ from each other: the beach test compares this list with a set, where a
// repeated name would count once and the sizes would no longer match.
std::vector<std::string> entrances() {
    std::vector<std::string> names;
    for (const GameRow& game : kGames) names.emplace_back(game.entrance);
    return names;
}

using HubPlayTest = GameTest;

TEST_F(HubPlayTest, AfterTheFirstGiftTheBeachGoesRoundPastEveryEntrance) {
    launch();
    ASSERT_TRUE(findFirst<DailyBonus>());
    await("the calendar to close", [] { return !findFirst<DailyBonus>(); });
    EXPECT_TRUE(GameManager::getInstance()->getDailBonusGiftHaved(1));

    // Asks for the entrance's box anew at each call, since the beach moves; the point is fixed in
    // the window.
    const auto isInView = [](const std::string& name) { return worldBox(*hubPlace(name)).containsPoint({900, 250}); };
    // The set starts empty for each direction, so either way round has to pass all entrances by
    // itself. The 36 swipes move the finger 4680 units, to which the flings add.
    for (const float way : {-130.f, 130.f}) {
        std::set<std::string> passed;
        for (int swipe = 0; swipe < 36; ++swipe) {
            drag({700, 700}, {700 + way, 700}, swipe % 2 ? 0.15f : 0.4f);  // Every other one flings.
            wait(0.5f);
            for (const std::string& name : entrances()) {
                if (isInView(name)) passed.insert(name);
            }
        }
        EXPECT_THAT(passed, testing::UnorderedElementsAreArray(entrances()));
    }
    // None of the drags may have counted as a tap on an entrance.
    EXPECT_EQ(sceneNumber(), GameNumber::Hub);
}

TEST_F(HubPlayTest, EachEntranceStartsItsGame) {
    launchWithoutGift();
    for (const GameRow& game : kGames) {
        const std::string entrance(game.entrance);
        SCOPED_TRACE(entrance);
        // Without one, no test would play the game.
        EXPECT_NO_THROW(playThrough(entrance));
        EXPECT_TRUE(FileSystem::fileExists(game.bubbleIcon)) << "Tavvy could not propose it";
        const GameNumber first = game.first;
        // An entrance whose game isn't in the build leaves the hub as it was, or the next could not be reached.
        ASSERT_EQ(enterFromHub(*this, entrance), PLoader::getLoader(first) != nullptr);
        if (!PLoader::getLoader(first)) {
            ASSERT_TRUE(scene()->isEnabled());
            continue;
        }
        EXPECT_EQ(sceneNumber(), first);
        // The next turn looks for its entrance in the hub, so each game that started is left again
        // here.
        gotoScene(GameNumber::Hub);
        awaitPlay();
        EXPECT_TRUE(isOnScreen(*hubPlace(entrance)));
    }
}

TEST_F(HubPlayTest, TavvyProposesAnotherGameEachTimeAndATapStartsIt) {
    launchWithoutGift();
    const int first = GameManager::getInstance()->currentGameIndex;
    gotoScene(GameNumber::Hub);
    awaitPlay();
    // Loading the hub again makes a new proposal, which must differ from the one before.
    const int second = GameManager::getInstance()->currentGameIndex;
    EXPECT_NE(second, first);
    tap("bubble");
    awaitScene(firstSceneOf(second));
}

TEST_F(HubPlayTest, AnEntranceOrABubbleWithoutAGameSaysSoAndTheHubStaysOpenToTaps) {
    launchWithoutGift();
    // Has to exist before the first tap, as the count below expects one message from the entrance
    // and one from the bubble.
    const LogCapture log;
    // The cast to a reference throws if the place is no Entity, which ends the test here instead
    // of at a null pointer.
    auto& entrance = dynamic_cast<Entity&>(*hubPlace("donuts"));
    entrance.setEntityItemTypes(EntityItemType::None);
    EXPECT_FALSE(enterFromHub(*this, "donuts"));
    EXPECT_TRUE(scene()->isEnabled());

    findFirst<PrincessModel>()->setItemBubbleType(EntityItemType::None);
    tap("bubble");
    wait(1);
    EXPECT_TRUE(scene()->isEnabled());
    EXPECT_EQ(sceneNumber(), GameNumber::Hub);
    EXPECT_EQ(log.count("starts no game"), 2);

    // Both can be tapped again: the bubble once it proposes a game, the entrance once it has one.
    findFirst<PrincessModel>()->setItemBubbleType(EntityItemType::Mermaid);
    tap("bubble");
    awaitScene(GameNumber::TailDesign);
    gotoScene(GameNumber::Hub);
    awaitPlay();
    // Looked up again, because the entrance from above belongs to the hub that was left for the
    // other game.
    auto& again = dynamic_cast<Entity&>(*hubPlace("donuts"));
    again.setEntityItemTypes(EntityItemType::None);
    EXPECT_FALSE(enterFromHub(*this, "donuts"));
    again.setEntityItemTypes(EntityItemType::Donuts);
    EXPECT_TRUE(enterFromHub(*this, "donuts"));
    EXPECT_EQ(sceneNumber(), GameNumber::DonutDough);
}

TEST(HubPhotoTest, AKeptPhotoHangsInTheWindowAfterARestart) {
    // Declared before both games, so the folder is destroyed after them.
    const ScratchFolder save;
    {
        // This game ends with the block, so the second one can know the photo only from the save.
        GameDriver game({.dataDir = save.path()});
        game.launchWithoutGift();
        ASSERT_TRUE(enterFromHub(game, "mermaid"));
        game.awaitPlay();
        game.tap(*game.scene()->getPhotoButton());
        game.wait(2);
        game.tap("togame");
        game.wait(2);
    }
    GameDriver game({.dataDir = save.path()});
    game.launchWithoutGift();
    ASSERT_TRUE(dragHubTo(game, "windows"));
    Node* pane = &game.node("left");
    Entity* page = pane->getChildByName<Entity>("page1");
    ASSERT_TRUE(page);
    // The page's position is in the pane's coordinates, so it has arrived once it is within 1 of
    // the middle of the pane's content.
    game.await("the photo", [&] { return page->getPosition().distance(pane->getContentSize().center()) < 1; });
    EXPECT_THAT(findFirst<KXSprite>(page)->getSpriteFileName(), testing::StartsWith(GameManager::getAtlasSavePath()));
    EXPECT_NEAR(worldBox(*page).size.height, pane->getContentSize().height, 1);
}

}  // namespace
}  // namespace tavvy::test
