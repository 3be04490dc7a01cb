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

namespace tavvy::test {
namespace {

constexpr Size kWindows[] = {{1024, 768}, {1363, 768}, {1792, 768}};
constexpr int kMostTries = 40;

class MonkeyTest : public testing::WithParamInterface<GameNumber>, public GameTest {
protected:
    MonkeyTest() : GameTest({.size = kWindows[seed() % std::size(kWindows)], .seed = seed()}) {}

    static unsigned seed() { return dial("TAVVY_SEED", 1) + static_cast<unsigned>(GetParam()); }

    /// The buttons that close a dialog, or else the home button; null if there is neither.
    static Node* wayOut() {
        const auto closers = findNodes([](Node& node) {
            return (node.getTag() == kBackButtonTag || node.getTag() == kCloseButtonTag) && isOnScreen(node);
        });
        if (!closers.empty()) return *std::ranges::max_element(closers, [](Node* a, Node* b) { return a->isBehind(*b); });
        const auto homes = findNodes([](Node& node) { return node.getName() == "homeButton" && isOnScreen(node); });
        return homes.empty() ? nullptr : homes.front();
    }

    static bool isOnTheHub() { return sceneNumber() == GameNumber::Hub && !Loading::isLoading() && !wayOut(); }

    void findTheHub(bool byKey) {
        for (int tries = 0; tries < kMostTries && !isOnTheHub(); ++tries) {
            if (byKey) {
                pressKey(KeyCode::Back);
            } else if (Node* button = wayOut()) {
                tap(*button);
            }
            wait(1);
        }
    }

    /// All but the complaint about an entrance whose game isn't built, and the one that `missingAssets` sifts.
    std::vector<std::string> complaints() const {
        std::vector<std::string> lines = log_.errors();
        std::erase_if(lines, [](const std::string& line) {
            return line.starts_with("There is no scene") || line.starts_with("Missing file");
        });
        return lines;
    }

private:
    LogCapture log_;
};

TEST_P(MonkeyTest, BreaksNothingAndTheChildCanPlayOn) {
    // Half of the monkeys can afford whatever has a price.
    if (seed() / 2 % 2 == 0) Settings::instance().setInt("star", 500);
    launchWithoutGift();
    Settings::instance().remove("days");
    gotoScene(GetParam());

    Monkey monkey(*this, seed());
    monkey.play(static_cast<float>(dial("TAVVY_SECONDS", 40)));
    for (const auto& [scene, seconds] : monkey.whereabouts()) {
        std::printf("scene %d: %.0f s\n", static_cast<int>(scene), seconds);
    }

    const bool byKey = seed() % 2 == 0;
    findTheHub(byKey);
    ASSERT_TRUE(isOnTheHub()) << "no way out of scene " << static_cast<int>(sceneNumber())
                              << (byKey ? " by the back key" : " by touch");
    EXPECT_TRUE(enterFromHub(*this, "cloth"));
    EXPECT_THAT(complaints(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(StartedIn, MonkeyTest, testing::ValuesIn(PLoader::getGameNumbers()),
                         [](const auto& scene) { return format("Scene%d", static_cast<int>(scene.param)); });

}  // namespace
}  // namespace tavvy::test
