#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "framework/Prelude.h"
#include "host/desktop/overlay/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 60s;
constexpr const char* kTitle = "\"Tavvy's Seaside Day\"";

std::string lineOf(const ChildProcess& process) {
    std::string line;
    for (uint8_t byte = 0; process.read({&byte, 1}) == 1 && byte != '\n';) line += static_cast<char>(byte);
    return line;
}

/// Gone, or dead and waiting to be reaped.
bool hasEnded(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string state;
    if (!std::getline(stat, state, ')') || !(stat >> state)) return true;
    return state == "Z" || state == "X";
}

bool endsSoon(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!hasEnded(pid)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

/// A command run by the shell, whose output and error are read; its exit status is its last line.
class Program {
public:
    explicit Program(const std::string& command)
        : shell_({"bash", "-c", "(echo $BASHPID; exec env " + command + "); echo $?"}),
          pid_(std::stoi(lineOf(shell_))) {}
    ~Program() {
        if (!hasEnded(pid_)) kill(pid_, SIGKILL);
    }

    pid_t pid() const { return pid_; }
    std::string readLine() const { return lineOf(shell_); }

    /// All that it says until it ends, and then its exit status; "killed" when it doesn't end in time.
    std::pair<std::string, std::string> rest() const {
        const bool ended = endsSoon(pid_);
        if (!ended) kill(pid_, SIGKILL);
        std::string said;
        std::string line = readLine();
        for (; !line.empty() && !std::isdigit(line[0]); line = readLine()) said += line + "\n";
        return {said, ended ? line : "killed"};
    }

    /// The process that shows its box; 0 when there is none.
    pid_t box() const {
        for (const auto& thread : std::filesystem::directory_iterator(format("/proc/%d/task", pid_))) {
            std::ifstream children(thread.path() / "children");
            for (pid_t child = 0; children >> child;) {
                std::ifstream name(format("/proc/%d/comm", child));
                if (std::string word; name >> word && word == "tavvy-box") return child;
            }
        }
        return 0;
    }

private:
    ChildProcess shell_;
    pid_t pid_;
};

/// An X server of our own, without a window manager.
class Desktop {
public:
    Desktop() : server_("Xvfb -displayfd 1 -noreset -screen 0 1363x768x24"), display_(":" + server_.readLine()) {}

    /// What a program needs in its environment to show itself here.
    std::string environment() const { return "DISPLAY=" + display_ + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy"; }

    /// Until a box shows beside the game's window; false when patience runs out.
    bool awaitBox() const {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (windowsOfTheGame() < 2) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(100ms);
        }
        return true;
    }

    /// The whole screen, as RGB.
    std::vector<uint8_t> picture() const {
        const ChildProcess camera({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "x11grab", "-draw_mouse", "0",
                                   "-i", display_, "-frames:v", "1", "-pix_fmt", "rgb24", "-f", "rawvideo", "-"});
        std::vector<uint8_t> screen(size_t{3} * 1363 * 768);
        if (camera.read(screen) < screen.size()) throw std::runtime_error("the screen can't be read");
        return screen;
    }

private:
    int windowsOfTheGame() const {
        const ChildProcess list({"xwininfo", "-display", display_, "-root", "-children"});
        std::string windows;
        for (uint8_t byte = 0; list.read({&byte, 1}) == 1;) windows += static_cast<char>(byte);
        int count = 0;
        for (size_t at = windows.find(kTitle); at != std::string::npos; at = windows.find(kTitle, at + 1)) ++count;
        return count;
    }

    Program server_;
    std::string display_;
};

bool lockFolder(int folder) { return flock(folder, LOCK_EX | LOCK_NB) == 0; }

TEST(RealBox, EndsOnATermSignalToItOrToTheGameAndTheRefusedGameSaysOnlyWhy) {
    const ScratchFolder folder;
    const Desktop desktop;
    const int save = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_TRUE(lockFolder(save)) << "as a running copy holds it";
    for (const bool toTheBox : {false, true}) {
        const Program game(desktop.environment() + " " TAVVY_PROGRAM " --data-dir " + folder.path() + " 2>&1");
        ASSERT_TRUE(desktop.awaitBox()) << toTheBox;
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
    const Desktop desktop;
    {
        const Program game(desktop.environment() + asAnyUser + TAVVY_PROGRAM " --data-dir " + save + " 2>&1");
        ASSERT_TRUE(desktop.awaitBox());
        const std::vector<uint8_t> withTheBox = desktop.picture();
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (desktop.picture() == withTheBox && std::chrono::steady_clock::now() < deadline) {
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
