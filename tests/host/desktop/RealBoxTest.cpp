/*
 * Runs the real program on a virtual desktop and checks the message box that it shows in a process
 * of its own: when the saved game is already in use, and when its folder can't be written. The
 * tests find the box through /proc and the list of windows, then end it, the game or both, and
 * look at what is left: output, exit status, processes and the folder's lock. The waits go by the
 * real clock and give up after kPatience.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "RealProgram.h"
#include "engine/core/Log.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {
namespace {

using namespace std::chrono_literals;

/// Until a box shows beside the game's window.
testing::AssertionResult awaitBox(const Desktop& desktop) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The box bears the same title as the game's window, so a count of two means that both are up.
    while (desktop.windowsOfTheGame() < 2) {
        if (std::chrono::steady_clock::now() > deadline) {
            return testing::AssertionFailure() << "waited " << kPatience.count() << " s in vain for a box to show";
        }
        std::this_thread::sleep_for(100ms);
    }
    return testing::AssertionSuccess();
}

/// A folder that may be read but not written; root could write anyway, so the game runs as `asAnyUser()` there.
std::string readOnlyFolder(const ScratchFolder& folder) {
    std::string save = folder.path("read-only/");
    std::filesystem::create_directory(save);
    std::filesystem::permissions(save, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    return save;
}

// Root passes over file permissions by two capabilities. With these out of the bounding set, the
// program started by setpriv doesn't get them, and the read-only folder holds for it too. The
// spaces at both ends let the result stand between the words of a command.
std::string asAnyUser() { return geteuid() == 0 ? " setpriv --bounding-set=-dac_override,-dac_read_search " : " "; }

int threadsOf(pid_t process) {
    const std::filesystem::directory_iterator tasks(format("/proc/%d/task", process));
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

/// The processes in a process group, the dead ones that no one has reaped included.
std::vector<pid_t> processesIn(pid_t group) {
    std::vector<pid_t> members;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream file(entry.path() / "stat");
        std::string stat;
        // "pid (name) state parent group …", where the name may hold spaces and parentheses.
        if (!std::getline(file, stat)) continue;
        // Searching from the end copes with odd names: in "12 (a) b) S 1 9" the last parenthesis
        // closes the name, and what follows gives state S, parent 1 and group 9. std::stoi() then
        // reads the 12 at the start of the line.
        const size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) continue;
        std::istringstream fields(stat.substr(nameEnd + 1));
        char state = 0;
        pid_t parent = 0;
        pid_t itsGroup = 0;
        if (fields >> state >> parent >> itsGroup && itsGroup == group) members.push_back(std::stoi(stat));
    }
    return members;
}

/// Until no process of the group is left, reaped ones included.
testing::AssertionResult isGoneWhole(pid_t group) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The list is taken anew on each round. A dead process stays on it until its parent reaps it,
    // so this also waits for the reaping.
    for (std::vector<pid_t> left; !(left = processesIn(group)).empty();) {
        if (std::chrono::steady_clock::now() > deadline) {
            return testing::AssertionFailure()
                   << "waited " << kPatience.count() << " s in vain for the box's processes to be gone and reaped ("
                   << left.size() << " left)";
        }
        std::this_thread::sleep_for(50ms);
    }
    return testing::AssertionSuccess();
}

TEST(RealBox, EndsOnATermSignalToItOrToTheGameAndTheRefusedGameSaysOnlyWhy) {
    const ScratchFolder folder;
    const Desktop desktop(1363, 768);
    // O_CLOEXEC keeps the descriptor out of the programs started below. They would otherwise share
    // the lock and could hold it beyond the close() at the end.
    const int save = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_TRUE(lockFolder(save)) << "as a running copy holds it";
    for (const bool toTheBox : {false, true}) {
        const Program game(desktop.environment() + " " TAVVY_PROGRAM " --data-dir " + folder.path() + " 2>&1");
        ASSERT_TRUE(awaitBox(desktop)) << toTheBox;
        const pid_t box = game.box();
        ASSERT_NE(box, 0);
        // Whichever of the two gets the signal, the box must go and the game must end with the
        // same words and status.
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
    const std::string save = readOnlyFolder(folder);
    const std::string told = "tavvy: Tavvy's Seaside Day can't save in " + save;
    const Desktop desktop(1363, 768);
    {
        const Program game(desktop.environment() + asAnyUser() + TAVVY_PROGRAM " --data-dir " + save + " 2>&1");
        ASSERT_TRUE(awaitBox(desktop));
        const std::vector<uint8_t> withTheBox = desktop.screen();
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        // The game's picture moves, so two shots of the screen differ as long as the game still
        // draws behind the box.
        while (desktop.screen() == withTheBox && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(200ms);
        }
        EXPECT_LT(std::chrono::steady_clock::now(), deadline) << "the picture behind the box stood still";

        const pid_t box = game.box();
        ASSERT_NE(box, 0);
        // SIGKILL gives the game no chance to close its box, so the box has to notice the death by
        // itself.
        kill(game.pid(), SIGKILL);
        EXPECT_TRUE(endsSoon(box));
        const auto [said, status] = game.rest();
        EXPECT_THAT(said, testing::StartsWith(told));
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << "one plain line, and no other word of the fault:\n" << said;
    }
    // The kernel drops such a lock once the last descriptor that shares it is closed. A process
    // left over from the game could still hold one, and the lock would then fail here.
    const int folderDescriptor = open(save.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_TRUE(lockFolder(folderDescriptor)) << "the folder is still held";
    close(folderDescriptor);

    // Program puts `env` before the command, so it may begin with options and variables. With no
    // display to show a box on, the reason must still come out as a line of text.
    const Program nextLaunch("-u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy" + asAnyUser() +
                             TAVVY_PROGRAM " --data-dir " + save + " 2>&1");
    EXPECT_THAT(nextLaunch.readLine(), testing::StartsWith(told));
    kill(nextLaunch.pid(), SIGTERM);
    EXPECT_EQ(nextLaunch.rest().second, "0");
}

TEST(RealBox, HasOneThreadWhenItsDesktopForksAndClosedWithItsButtonIsReapedWhileTheGamePlaysOn) {
    const ScratchFolder folder;
    const std::string save = readOnlyFolder(folder);
    const Desktop desktop(1363, 768);
    // stop() takes the next line of output for the exit status, so the game's complaint about the
    // folder must not get into the pipe.
    Program game(desktop.environment() + asAnyUser() + TAVVY_PROGRAM " --data-dir " + save + " 2>/dev/null");
    ASSERT_TRUE(awaitBox(desktop));
    const pid_t box = game.box();
    ASSERT_NE(box, 0);
    // The desktop shows the box in a copy of the program, which a fork while another thread ran could leave stuck.
    EXPECT_EQ(threadsOf(box), 1);

    // The game's window is the last word that the box is given.
    std::ifstream words(format("/proc/%d/cmdline", box));
    std::string gameWindow;
    // The words in cmdline are separated by null bytes; the loop leaves the last one in
    // `gameWindow`.
    for (std::string word; std::getline(words, word, '\0');) gameWindow = word;
    std::string boxWindow;
    std::istringstream windows(outputOf(desktop.display() + " xwininfo -root -children"));
    for (std::string line; std::getline(windows, line);) {
        std::istringstream fields(line);
        std::string window;
        // Both windows have the same title, so only the id tells them apart. xwininfo prints it in
        // hexadecimal and the box was given it in decimal: 0x1400003 is compared as 20971523.
        if (fields >> window && line.find("\"Tavvy's Seaside Day\"") != std::string::npos &&
            std::to_string(std::stoul(window, nullptr, 16)) != gameWindow)
            boxWindow = window;
    }
    ASSERT_FALSE(boxWindow.empty()) << "the box has no window";
    ASSERT_TRUE(succeeds(desktop.display() + " xdotool key --window " + boxWindow + " Return"));
    // The box's process id serves as its group's id, so helpers that it started in that group must
    // be gone as well.
    EXPECT_TRUE(isGoneWhole(box));
    EXPECT_EQ(desktop.windowsOfTheGame(), 1);
    EXPECT_EQ(game.stop(), "0") << "the game played on";
}

}  // namespace
}  // namespace tavvy::test
