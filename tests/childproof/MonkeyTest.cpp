/*
 * Lets a random player loose in the game and then checks that the hub can be reached, that a game
 * can be entered from it and that no unexpected error was logged. MonkeyTest holds the shared
 * course: a seed fixes the setup, letTheMonkeyLoose plays, and findTheHub leaves by key or by
 * touch. One suite starts the monkey in each registered scene, the other in the middle of a game
 * that was being played properly.
 */
#include <algorithm>

#include "Dials.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "engine/io/Settings.h"
#include "framework/platform/WidgetBasics.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/LogCapture.h"
#include "support/Monkey.h"
#include "support/games/PlayThroughs.h"

namespace tavvy::test {
namespace {

constexpr Size kWindows[] = {{1024, 768}, {1363, 768}, {1792, 768}};
constexpr int kMostTries = 40;

/// The seed also picks the window, the purse and the way home.
class MonkeyTest : public GameTest {
protected:
    // Window, purse and way home follow from the seed modulo 3, its second bit and its lowest bit,
    // so twelve seeds in a row cover every combination.
    explicit MonkeyTest(unsigned seed)
        : GameTest({.size = kWindows[seed % std::size(kWindows)], .seed = seed}), seed_(seed) {}

    void SetUp() override {
        if (seed_ / 2 % 2 == 0) Settings::instance().setInt("star", 500);
        launchWithoutGift();
    }

    void letTheMonkeyLoose() {
        Settings::instance().remove("days");  // It is to meet the daily gifts too.
        Monkey monkey(*this, seed_);
        monkey.play(static_cast<float>(dial("TAVVY_SECONDS", 40)));
        whereabouts_ = monkey.whereabouts();
        for (const auto& [scene, seconds] : whereabouts_) {
            std::printf("scene %d: %.0f s\n", static_cast<int>(scene), seconds);
        }

        const bool byKey = seed_ % 2 == 0;
        findTheHub(byKey);
        // A failed assertion leaves only this function; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(isOnTheHub()) << "no way out of scene " << static_cast<int>(sceneNumber())
                                  << (byKey ? " by the back key" : " by touch");
        EXPECT_TRUE(enterFromHub(*this, "cloth"));
        EXPECT_THAT(complaints(), testing::IsEmpty());
    }

    const unsigned seed_;
    /// The seconds that the monkey spent in each scene.
    std::map<GameNumber, float> whereabouts_;

private:
    /// The buttons that close a dialog, or else the home button; null if there is neither.
    static Node* wayOut() {
        const auto closers = findNodes([](Node& node) {
            return (node.getTag() == kBackButtonTag || node.getTag() == kCloseButtonTag) && isOnScreen(node);
        });
        if (!closers.empty())
            return *std::ranges::max_element(closers, [](Node* a, Node* b) { return a->isBehind(*b); });
        const auto homes = findNodes([](Node& node) { return node.getName() == "homeButton" && isOnScreen(node); });
        return homes.empty() ? nullptr : homes.front();
    }

    // A dialog over the hub still offers a way out, so the hub counts as reached only once that is
    // closed.
    static bool isOnTheHub() { return sceneNumber() == GameNumber::Hub && !Loading::isLoading() && !wayOut(); }

    void findTheHub(bool byKey) {
        for (int tries = 0; tries < kMostTries && !isOnTheHub(); ++tries) {
            if (byKey) {
                pressKey(KeyCode::Back);
            } else if (Node* button = wayOut()) {
                tap(*button);
            }
            // Waits even when there was nothing to tap, so that a loading scene gets time to
            // finish.
            wait(1);
        }
    }

    /// The logged errors, bar those about an entrance whose game isn't built and those that `missingAssets` covers.
    std::vector<std::string> complaints() const {
        std::vector<std::string> lines = log_.errors();
        std::erase_if(lines, [](const std::string& line) {
            return line.find("There is no scene") != line.npos || line.find("Missing file") != line.npos;
        });
        return lines;
    }

    LogCapture log_;
};

class MonkeyInASceneTest : public testing::WithParamInterface<GameNumber>, public MonkeyTest {
protected:
    // Neighbouring scenes get different setups. With the default seed, scene 4 has seed 5: the
    // 1792 window, 500 stars and the way home by touch.
    MonkeyInASceneTest() : MonkeyTest(dial("TAVVY_SEED", 1) + static_cast<unsigned>(GetParam())) {}
};

TEST_P(MonkeyInASceneTest, BreaksNothing) {
    gotoScene(GetParam());
    letTheMonkeyLoose();
    EXPECT_TRUE(whereabouts_.contains(GetParam())) << "the monkey never played in its scene";
}

INSTANTIATE_TEST_SUITE_P(Each, MonkeyInASceneTest, testing::ValuesIn(PLoader::getGameNumbers()),
                         [](const auto& scene) { return format("Scene%d", static_cast<int>(scene.param)); });

/// The monkey snatches the game from a child who plays it properly, and so gets what she has made so far.
class MonkeyMidGameTest : public testing::WithParamInterface<std::string>, public MonkeyTest {
protected:
    struct Snatched {};

    MonkeyMidGameTest() : MonkeyTest(dial("TAVVY_SEED", 1) + static_cast<unsigned>(GetParam().size())) {}

    // Counts every frame and, at the chosen one, breaks out of the playthrough by an exception.
    // The count is at least 1 here, so a snatchFrame_ of 0 means never.
    void stepOnce() override {
        MonkeyTest::stepOnce();
        if (++frames_ == snatchFrame_) throw Snatched();
    }

    int frames_ = 0;
    int snatchFrame_ = 0;
};

TEST_P(MonkeyMidGameTest, BreaksNothing) {
    // The launch has already counted frames, and only those of the playthrough are wanted.
    frames_ = 0;
    playGame(*this, GetParam());
    std::mt19937 chance(seed_);
    // The first playthrough measured the length. If it took 1000 frames, the second is cut off
    // somewhere from frame 1001 to 2000.
    snatchFrame_ = frames_ + std::uniform_int_distribution(1, frames_)(chance);
    try {
        playGame(*this, GetParam());
    } catch (const Snatched&) {
        // The exception may have come in the middle of a drag, with the finger still down.
        touchUp();
    }
    // If the second playthrough ended before its frame came, the exception would otherwise strike
    // outside the try block, while the monkey plays.
    snatchFrame_ = 0;
    letTheMonkeyLoose();
}

INSTANTIATE_TEST_SUITE_P(Each, MonkeyMidGameTest, testing::ValuesIn(playableGames()),
                         [](const auto& game) { return game.param; });

}  // namespace
}  // namespace tavvy::test
