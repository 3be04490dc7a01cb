#include <gmock/gmock.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>

#include "Dials.h"
#include "app/GameManager.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {
namespace {

/// What one run of doomed-game printed, and how it ended.
struct Life {
    std::string found;
    /// The last state that it had saved, and the one that it was saving.
    std::string saved;
    std::string saving;
    int status = 0;
};

Life live(const std::string& dataFolder, int seed) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("doomed-game");
    FILE* output = popen(("exec '" + program + "' '" + dataFolder + "' " + std::to_string(seed)).c_str(), "r");
    Life life;
    for (char news[16], state[200]; std::fscanf(output, "%15s %199[^\n]", news, state) == 2;) {
        life.saving = state;
        if (news != std::string("saving")) life.saved = state;
        if (news == std::string("found")) life.found = state;
    }
    life.status = pclose(output);
    return life;
}

int countFiles(const std::string& folder, const char* extension) {
    return static_cast<int>(std::ranges::count(FileSystem::listFiles(folder), extension, extensionOf));
}

TEST(KillTest, TheNextLaunchShowsTheOldStateOrTheNew) {
    const ScratchFolder save;
    const int kills = dial("TAVVY_KILLS", 6);
    const int seed = dial("TAVVY_SEED", 1);
    int keptTheOld = 0;
    std::printf("life 1: seed %d (TAVVY_SEED=%d replays this run)\n", seed, seed);
    Life killed = live(save.path(), seed);
    for (int kill = 1; kill <= kills; ++kill) {
        ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL) << "life " << kill;
        // What a cut-off save leaves lying about goes with the next one.
        EXPECT_LE(countFiles(save.path(), ".tmp"), 1);
        EXPECT_LE(countFiles(save.path(), ".png"), GameManager::kPhotoSlotCount + 1);

        const int nextSeed = kill < kills ? seed + kill : 0;
        std::printf("life %d: seed %d\n", kill + 1, nextSeed);
        const Life next = live(save.path(), nextSeed);
        EXPECT_THAT(next.found, testing::AnyOf(killed.saved, killed.saving)) << "after kill " << kill;
        keptTheOld += next.found != killed.saving;
        killed = next;
    }
    EXPECT_EQ(killed.status, 0);
    std::printf("%d kills, %d before the new state was safe; at last %s\n", kills, keptTheOld, killed.found.c_str());
}

}  // namespace
}  // namespace tavvy::test
