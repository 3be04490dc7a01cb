#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "RealProgram.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 60s;

/// Until a box shows beside the game's window; false when patience runs out.
bool awaitBox(const Desktop& desktop) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (desktop.windowsOfTheGame() < 2) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

TEST(RealBox, EndsOnATermSignalToItOrToTheGameAndTheRefusedGameSaysOnlyWhy) {
    const ScratchFolder folder;
    const Desktop desktop(1363, 768);
    const int save = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_TRUE(lockFolder(save)) << "as a running copy holds it";
    for (const bool toTheBox : {false, true}) {
        const Program game(desktop.environment() + " " TAVVY_PROGRAM " --data-dir " + folder.path() + " 2>&1");
        ASSERT_TRUE(awaitBox(desktop)) << toTheBox;
        const pid_t box = game.box();
        ASSERT_NE(box, 0);
        kill(toTheBox ? box : game.pid(), SIGTERM);
        EXPECT_TRUE(endsSoon(box)) << toTheBox;
        const auto [said, status] = game.rest();
        EXPECT_EQ(said,
                  "tavvy: Tavvy's Seaside Day is already running, on the same saved game. Switch to that window to "
                  "play.\n")
            << toTheBox;
        EXPECT_EQ(status, "1") << toTheBox;
    }
    close(save);
}

TEST(RealBox, TheGamePlaysOnBehindTheCantSaveBoxAndKilledThereLeavesNoLock) {
    const ScratchFolder folder;
    const std::string save = folder.path("read-only/");
    std::filesystem::create_directory(save);
    std::filesystem::permissions(save, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root could write anyway.
    const std::string asAnyUser = geteuid() == 0 ? " setpriv --bounding-set=-dac_override,-dac_read_search " : " ";
    const std::string told = "tavvy: Tavvy's Seaside Day can't save in " + save;
    const Desktop desktop(1363, 768);
    {
        const Program game(desktop.environment() + asAnyUser + TAVVY_PROGRAM " --data-dir " + save + " 2>&1");
        ASSERT_TRUE(awaitBox(desktop));
        const std::vector<uint8_t> withTheBox = desktop.screen();
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (desktop.screen() == withTheBox && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(200ms);
        }
        EXPECT_LT(std::chrono::steady_clock::now(), deadline) << "the picture behind the box stood still";

        const pid_t box = game.box();
        ASSERT_NE(box, 0);
        kill(game.pid(), SIGKILL);
        EXPECT_TRUE(endsSoon(box));
        const auto [said, status] = game.rest();
        EXPECT_THAT(said, testing::StartsWith(told));
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << "one plain line, and no other word of the fault:\n" << said;
    }
    const int folderDescriptor = open(save.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_TRUE(lockFolder(folderDescriptor)) << "the folder is still held";
    close(folderDescriptor);

    const Program nextLaunch("-u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy" + asAnyUser +
                             TAVVY_PROGRAM " --data-dir " + save + " 2>&1");
    EXPECT_THAT(nextLaunch.readLine(), testing::StartsWith(told));
    kill(nextLaunch.pid(), SIGTERM);
    EXPECT_EQ(nextLaunch.rest().second, "0");
}

}  // namespace
}  // namespace tavvy::test
