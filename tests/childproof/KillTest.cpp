#include <gmock/gmock.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "Dials.h"
#include "app/GameManager.h"
#include "app/PLoader.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {
namespace {

/// What one run of doomed-game printed, and how it ended.
struct Life {
    std::string found;
    /// The last state that it had saved, and the one that it was saving.
    std::string saved;
    std::string saving;
    /// Where it was saving.
    GameNumber scene = GameNumber::None;
    int status = 0;
};

Life live(const std::string& dataFolder, int seed, GameNumber scene) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("doomed-game");
    const std::string arguments = std::to_string(seed) + " " + std::to_string(static_cast<int>(scene));
    FILE* output = popen(("exec '" + program + "' '" + dataFolder + "' " + arguments).c_str(), "r");
    Life life;
    for (char news[16], state[200]; std::fscanf(output, "%15s %199[^\n]", news, state) == 2;) {
        const std::string_view word = news;
        if (word == "in") {
            life.scene = static_cast<GameNumber>(std::stoi(state));
            continue;
        }
        life.saving = state;
        if (word != "saving") life.saved = state;
        if (word == "found") life.found = state;
    }
    life.status = pclose(output);
    return life;
}

int countFiles(const std::string& folder, const char* extension) {
    return static_cast<int>(std::ranges::count(FileSystem::listFiles(folder), extension, extensionOf));
}

/// Each life is killed in the next registered scene, so that as many kills as there are scenes strike in all of them.
TEST(KillTest, TheNextLaunchShowsTheOldStateOrTheNewInEveryScene) {
    const std::vector<GameNumber> scenes = PLoader::getGameNumbers();
    const ScratchFolder save;
    const int kills = dial("TAVVY_KILLS", static_cast<int>(scenes.size()));
    const int seed = dial("TAVVY_SEED", 1);
    const auto sceneOfLife = [&](int life) { return scenes[static_cast<unsigned>(seed + life) % scenes.size()]; };
    std::set<GameNumber> killedIn;
    int keptTheOld = 0;
    std::printf("life 1: seed %d in scene %d (TAVVY_SEED=%d replays this run)\n", seed,
                static_cast<int>(sceneOfLife(1)), seed);
    Life killed = live(save.path(), seed, sceneOfLife(1));
    for (int kill = 1; kill <= kills; ++kill) {
        ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL) << "life " << kill;
        EXPECT_EQ(killed.scene, sceneOfLife(kill)) << "life " << kill << " didn't reach its scene";
        killedIn.insert(killed.scene);
        // What a cut-off save leaves lying about goes with the next one.
        EXPECT_LE(countFiles(save.path(), ".tmp"), 1);
        EXPECT_LE(countFiles(save.path(), ".png"), GameManager::kPhotoSlotCount + 1);

        const int nextSeed = kill < kills ? seed + kill : 0;
        std::printf("life %d: seed %d in scene %d\n", kill + 1, nextSeed, static_cast<int>(sceneOfLife(kill + 1)));
        const Life next = live(save.path(), nextSeed, sceneOfLife(kill + 1));
        EXPECT_THAT(next.found, testing::AnyOf(killed.saved, killed.saving)) << "after kill " << kill;
        keptTheOld += next.found != killed.saving;
        killed = next;
    }
    EXPECT_EQ(killed.status, 0);
    if (kills >= static_cast<int>(scenes.size())) {
        EXPECT_EQ(killedIn, std::set(scenes.begin(), scenes.end())) << "a scene that no kill struck";
    }
    std::printf("%d kills, %d before the new state was safe; at last %s\n", kills, keptTheOld, killed.found.c_str());
}

}  // namespace
}  // namespace tavvy::test
