/*
 * Plays the game from launch to check its hub: how the map drifts, follows a finger and flings,
 * what it frees on leaving, and where its entrances lie. Tests act through touches or plain
 * waiting and compare world positions taken before and after. Many rest on mapX, which lets one
 * entrance stand for the whole map, and on driftIn, whose wait counts towards the map's quiet
 * time, so the order of calls matters. HubSizeTest adds checks at several window widths.
 */
#include <algorithm>
#include <fstream>
#include <map>
#include <string_view>

#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/PBase.h"
#include "app/VisibleRect.h"
#include "app/commands/FindAnimalCommand.h"
#include "app/commands/GameStarCommand.h"
#include "config/GameRows.h"
#include "engine/io/Settings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "framework/platform/KXUtils.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"
#include "ui/dialogs/DailyBonus.h"
#include "world/hub/Entity.h"
#include "world/hub/GameConsole.h"

namespace tavvy::test {
namespace {

constexpr Vec2 kSky{700, 700};

float mapX() { return hubPlace("pets")->getWorldPosition().x; }

class HubTest : public GameTest {
protected:
    explicit HubTest(const HarnessOptions& options = {}) : GameTest(options) {}

    // The console lays out the map from the active piece and its position, so both are set before
    // initGameMapPosition. The offset counts from the window's middle, positive to the right.
    void reopenAt(std::string_view piece, float offset) {
        GameConsole* console = GameConsole::getInstance();
        console->activeEntityName = piece;
        console->activeEntityPosition = VisibleRect::center() + Vec2(offset, 0);
        console->initGameMapPosition();
    }

    float driftIn(float seconds) {
        const float before = mapX();
        wait(seconds);
        return mapX() - before;
    }

    /// The name of the page that fills a pane of the photo window.
    static std::string pageIn(const std::string& paneName) {
        Node* pane = hubPlace("windows")->getChildByName("windows")->getChildByName(paneName);
        for (Entity* page : findAll<Entity>(pane)) {
            // A page on its way in or out may be visible too, so it must also lie within a point
            // of the pane's centre. While none does, the name comes back empty.
            if (page->isVisible() && page->getPosition().distance(pane->getContentSize().center()) < 1) {
                return page->getName();
            }
        }
        return "";
    }
};

TEST(BrokenHub, AMissingOrDamagedMapStopsTheGameAndSaysWhy) {
    for (const char* damage : {"", "{\"Content\": "}) {
        const ScratchFolder overInstallation;  // Found before the real assets.
        overInstallation.write("game/json/main.json", damage);
        // Declared before the game, the folder and the log outlive it, as locals are destroyed in
        // reverse order.
        const LogCapture log;
        GameDriver game;
        game.launchWithoutGift();
        EXPECT_TRUE(Director::instance().hasEnded());
        EXPECT_THAT(KXUtils::getInstallationFault(), testing::HasSubstr("game/json/main.json is missing or damaged"));
        EXPECT_GT(log.count("Please install the game again"), 0);
    }
}

TEST_F(HubTest, TheMapDriftsAfterSixQuietSecondsAndNeverUnderAFinger) {
    launchWithoutGift();
    EXPECT_EQ(driftIn(5.9f), 0);
    // 5.9 and 0.2 seconds make 6.1, just past the six quiet seconds, so the next second is all
    // drift: about 60 points to the left.
    wait(0.2f);
    EXPECT_NEAR(driftIn(1), -60, 1);
    touchDown(kSky);
    EXPECT_EQ(driftIn(8), 0);
    touchUp();
    EXPECT_EQ(driftIn(5.9f), 0);
    // This second runs from 5.9 to 6.9 after the finger left, so only about 0.9 of it is drift,
    // some 54 points; hence the looser bound.
    EXPECT_LT(driftIn(1), -50);
}

// Each entrance's sparkles lie on its piece of the map, and so drift with it.
TEST_F(HubTest, TheSparklesOfEveryPlaceDriftWithTheMap) {
    const LogCapture log;
    launchWithoutGift();
    EXPECT_EQ(log.count("The layout lacks the node"), 0);
    const std::vector<std::string> names = {"Particlecards",  "Particlefan",  "Particlespa",
                                            "Particlewindow", "Particlefish", "Particlebottle"};
    std::map<std::string, float> before;
    for (ParticleSystem* particles : findAll<ParticleSystem>())
        before[particles->getName()] = particles->getWorldPosition().x;
    // The later loop passes over what it doesn't find, so a missing emitter has to fail here.
    for (const std::string& name : names) EXPECT_TRUE(before.contains(name)) << name;
    const float drift = driftIn(7);
    ASSERT_LT(drift, -1);
    for (ParticleSystem* particles : findAll<ParticleSystem>()) {
        if (std::ranges::find(names, particles->getName()) == names.end()) continue;
        EXPECT_NEAR(particles->getWorldPosition().x - before[particles->getName()], drift, 0.5f)
            << particles->getName();
    }
}

TEST_F(HubTest, AsTheCurtainFallsThePiecesFarOutOfViewLetGoOfTheirPictures) {
    launchWithoutGift();
    // Those between stay or go as the drift may bring them in.
    constexpr float kFar = 200;
    const Rect seen = VisibleRect::getVisibleRect();
    // The window widened by 200 points on both sides. With a window from 0 to 1363, a piece that
    // starts at 1500 is left out of the check, while one at 1600 must let go of its picture.
    const Rect near{seen.origin - Vec2{kFar, 0}, {seen.size.width + 2 * kFar, seen.size.height}};
    std::map<std::string, bool> inView;
    for (const Entity* piece : GameConsole::getInstance()->entities) {
        const Rect box = piece->getBoundingBox();
        const Rect world{piece->getParent()->convertToWorldSpace(box.origin), box.size};
        if (world.intersectsRect(seen) || !world.intersectsRect(near))
            inView[piece->getName()] = world.intersectsRect(seen);
    }
    ASSERT_GT(std::ranges::count_if(inView, [](const auto& piece) { return !piece.second; }), 0);

    // Called on Loading itself, so the textures can be checked before awaitScene lets the change
    // finish.
    Loading::gotoScene(GameNumber::DressUp);
    for (const auto& [name, isSeen] : inView) {
        // The last three characters are the piece's number: seabg_005 has ground005.png.
        const std::string ground = "game/json/main/ground" + name.substr(name.size() - 3) + ".png";
        EXPECT_EQ(Director::instance().getTextureCache().getTextureForKey(ground) != nullptr, isSeen) << name;
    }
    awaitScene(GameNumber::DressUp);
}

TEST_F(HubTest, OnlyAQuickSwipeFlingsAndNeverBeyondFiveHundredPoints) {
    struct Swipe {
        float way, seconds, fling;
    };
    launchWithoutGift();
    // Speed alone doesn't decide: 400 points in 0.25 s are faster than 100 in 0.08 s (1600 against
    // 1250 points a second) and yet don't fling. 25 points are too short a way, and 300 in 0.05 s
    // reach the limit of 500.
    for (const Swipe swipe : {Swipe{100, 0.08f, 200}, Swipe{-400, 0.15f, -400}, Swipe{400, 0.25f, 0},
                              Swipe{25, 0.05f, 0}, Swipe{-300, 0.05f, -500}}) {
        SCOPED_TRACE(swipe.way);
        const float before = mapX();
        touchDown(kSky);
        slide(kSky + Vec2(swipe.way, 0), swipe.seconds);
        touchUp();
        EXPECT_NEAR(driftIn(1), swipe.fling, 1);
        EXPECT_NEAR(mapX() - before, swipe.way + swipe.fling, 1);
    }
}

TEST_F(HubTest, AFingerCatchesAFlingWhereItIs) {
    launchWithoutGift();
    drag(kSky, kSky - Vec2(300, 0), 0.05f);
    wait(0.2f);
    const float caught = mapX();
    touchDown({1300, 500});
    wait(1);
    EXPECT_NEAR(mapX(), caught, 0.1f);
}

TEST_F(HubTest, ArrivalsKeepTheHubDisabledAndPutOffTheGiftAndTheDrift) {
    launchWithoutGift();
    gotoScene(GameNumber::TailDesign);
    Settings::instance().setInt("days", 0);
    GameStarCommand* stars = GameStarCommand::create();
    stars->setStarNum(3);
    FindAnimalCommand* animals = FindAnimalCommand::create();
    animals->animalNumbers = {1, 2, 3};
    scene()->setGameCommand(stars, true, 0);
    scene()->setGameCommand(animals, false, 1);
    gotoScene(GameNumber::Hub);
    awaitPlay();
    step(2);

    // Read before the drag but compared only after the 5.9 quiet seconds, this one value shows
    // both that the disabled hub ignored the finger and that the drift counts from the end of the
    // arrivals.
    const float before = mapX();
    drag(kSky, kSky - Vec2(200, 0));
    await("the carriage to leave", [] { return scene()->isEnabled(); });
    EXPECT_EQ(Settings::instance().getInt("star"), 3);
    EXPECT_FALSE(findFirst<DailyBonus>());
    wait(5.9f);
    EXPECT_EQ(mapX(), before);
    EXPECT_LT(driftIn(1), -50);
}

TEST_F(HubTest, ThePanesTurnOutOfStepAndComeRound) {
    launchWithoutGift();
    const auto pages = [] { return pageIn("left") + pageIn("right"); };
    EXPECT_EQ(pages(), "page1page2");
    // The left pane has the odd pages and the right the even ones, and each turn changes one pane.
    // pageIn names only a page that is in place, so a pair matches once both have settled.
    for (const char* next : {"page3page2", "page3page4", "page5page4", "page5page6", "page7page6", "page7page8",
                             "page1page8", "page1page2"}) {
        EXPECT_TRUE(waitUntil([&] { return pages() == next; }, 6.5f)) << next;
    }
}

TEST_F(HubTest, APaneSkipsDamagedPhotosAndTurnsOnceForTwoQuickTaps) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the game starts.
    std::ofstream(GameManager::getAtlasSavePath() + "torn.png") << "no picture";
    for (const int slot : {3, 4, 6, 8}) Settings::instance().setString(GameManager::photoKey(slot), "torn.png");
    launchWithoutGift();
    reopenAt("seabg_005", -400);
    const Vec2 left = hubPlace("windows")->getWorldPosition() + Vec2(-100, -40);
    tap(left + Vec2(0, 150));
    wait(1.1f);
    EXPECT_EQ(pageIn("left"), "page1") << "a tap on the roof turned the page";
    tap(left);
    wait(0.5f);
    // This tap comes half a second after the first and must not count: from page1 the pane skips
    // the damaged 3 and shows 5, and a second turn would bring 7. The right pane stays at 2, since
    // 4, 6 and 8 are damaged.
    tap(left);
    tap(left + Vec2(200, 0));
    wait(1.1f);
    EXPECT_EQ(pageIn("left"), "page5");
    EXPECT_EQ(pageIn("right"), "page2");
}

// The hub and its walks find an entrance by its name among the pieces' nodes, so a prop of the same name would hide
// it from the child's finger.
TEST_F(HubTest, EachEntranceIsTheOnlyNodeOfItsName) {
    launchWithoutGift();
    std::map<std::string, int> named;
    for (const Entity* piece : GameConsole::getInstance()->entities) {
        for (const Node* node : piece->getContentNode()->getChildren()) ++named[node->getName()];
    }
    for (const GameRow& game : kGames) EXPECT_EQ(named[std::string(game.entrance)], 1) << game.entrance;
}

class HubSizeTest : public testing::WithParamInterface<float>, public HubTest {
protected:
    // GetParam is static and so can be used while the fixture is being built. Only the width
    // varies.
    HubSizeTest() : HubTest({.size = {GetParam(), kDesignSize.height}}) {}
};

TEST_P(HubSizeTest, EachEntranceIsInTheOpenWhereItsGameReturns) {
    constexpr float kMargin = 50;
    launchWithoutGift();
    const Rect bubble = worldBox(node("bubble"));
    for (const GameRow& game : kGames) {
        const std::string entrance(game.entrance);
        reopenAt(game.hubPlace.piece, game.hubPlace.offset);
        const Node* place = hubPlace(entrance);
        ASSERT_TRUE(place) << entrance;
        const float x = place->getWorldPosition().x;
        const std::string where =
            format("%s lies %.0f right of the window's middle", entrance.c_str(), x - VisibleRect::center().x);
        EXPECT_GT(x, bubble.getMaxX() + kMargin) << where << ", too near Tavvy's bubble";
        // At a width of 1024 the entrance must lie left of 924.
        EXPECT_LT(x, GetParam() - 2 * kMargin) << where << ", too near the window's right edge";
    }
}

TEST_P(HubSizeTest, TheMapCanBeDraggedFromTheWindowsFarEdge) {
    launchWithoutGift();
    const float before = mapX();
    drag({GetParam() - 10, 500}, {GetParam() - 210, 500});
    EXPECT_NEAR(mapX() - before, -200, 1);
}

// Under reuse what later pictures hide is left out; the pictures drawn over it look the same.
TEST_P(HubSizeTest, LeavesOutOnlyWhatIsHidden) {
    Renderer& renderer = Director::instance().getRenderer();
    const auto expectSameAsWhole = [&](const char* moment) {
        renderer.setFrameReuse(Renderer::FrameReuse::Changes);
        const RefPtr<Image> inPart = screenshot();
        renderer.setFrameReuse(Renderer::FrameReuse::None);
        const RefPtr<Image> whole = screenshot();
        int differing = 0;
        for (size_t i = 0; i < whole->getDataLength(); ++i) {
            // A difference of one step in a colour channel is let through.
            differing += std::abs(inPart->getData()[i] - whole->getData()[i]) > 1;
        }
        EXPECT_EQ(differing, 0) << moment;
    };
    launch();
    expectSameAsWhole("under the gift");
    wait(12);
    expectSameAsWhole("drifting");
}

INSTANTIATE_TEST_SUITE_P(Widths, HubSizeTest, testing::Values(1024, 1363, 1792));

}  // namespace
}  // namespace tavvy::test
