#include <malloc.h>

#include <set>

#include "Dials.h"
#include "app/GameManager.h"
#include "app/PLoader.h"
#include "engine/core/Random.h"
#include "engine/io/Settings.h"
#include "engine/render/Texture.h"
#include "support/GameTest.h"
#include "support/Monkey.h"
#include "ui/stars/Star.h"

/// AddressSanitizer's own count; null in a build without it.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace tavvy::test {
namespace {

/// The first rounds fill the caches.
constexpr int kWarmUpRounds = 2;
constexpr float kSecondsInEachScene = 3;
/// Containers keep the room that they once needed.
constexpr double kMemorySlack = 64 * 1024;

/// With threads, the software rasteriser hangs on to deleted textures for as long as their timing happens to have it.
const int withoutRasteriserThreads = setenv("LP_NUM_THREADS", "0", true);

struct Holdings {
    int objects = Ref::liveCount();
    int textures = Texture::liveCount();
    double bytes =
        static_cast<double>(__sanitizer_get_current_allocated_bytes ? __sanitizer_get_current_allocated_bytes()
                                                                    : mallinfo2().uordblks + mallinfo2().hblkhd);
};

/// The groups of the registered scenes; that of the hub stands for the scenes that games share.
std::set<int> games() {
    std::set<int> groups;
    for (const GameNumber scene : PLoader::getGameNumbers()) groups.insert(gameGroupOf(scene));
    return groups;
}

class RoundsTest : public testing::WithParamInterface<int>, public GameTest {
protected:
    Holdings playRound() {
        for (const GameNumber scene : PLoader::getGameNumbers()) {
            if (gameGroupOf(scene) != GetParam() || scene == GameNumber::Hub) continue;
            Random::fixSeed(1);
            gotoScene(scene);
            awaitPlay();
            Monkey(*this, static_cast<unsigned>(scene)).play(kSecondsInEachScene);
        }
        // The same hub every time, down to the last sparkle, with no photos in its window and as many stars, which
        // a game that the monkey finishes would otherwise add to.
        for (int slot = 1; slot <= GameManager::kPhotoSlotCount; ++slot) {
            Settings::instance().remove(GameManager::photoKey(slot));
        }
        Star::setOwedStars(0);
        Star::subStar(Star::getTotalStar());
        Random::fixSeed(1);
        GameManager::getInstance()->currentGameIndex = 0;
        gotoScene(GameNumber::Hub);
        awaitPlay();
        draw();
        takeSounds();
        return {};
    }
};

TEST_P(RoundsTest, ThereAndBackLeavesNothingBehind) {
    launchWithoutGift();
    Holdings settled;
    for (int round = 1; round <= kWarmUpRounds; ++round) settled = playRound();
    Holdings last;
    for (int round = kWarmUpRounds + 1; round <= dial("TAVVY_ROUNDS", 20); ++round) last = playRound();

    std::printf("objects %d -> %d, textures %d -> %d, KiB %.0f -> %.0f\n", settled.objects, last.objects,
                settled.textures, last.textures, settled.bytes / 1024, last.bytes / 1024);
    EXPECT_EQ(last.objects, settled.objects);
    EXPECT_EQ(last.textures, settled.textures);
    EXPECT_LE(last.bytes, settled.bytes + kMemorySlack);
}

INSTANTIATE_TEST_SUITE_P(Each, RoundsTest, testing::ValuesIn(games()),
                         [](const auto& game) { return game.param ? gameGroupWord(game.param) : "Shared"; });

}  // namespace
}  // namespace tavvy::test
