#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include "RealProgram.h"
#include "engine/core/Log.h"
#include "host/desktop/Window.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {
namespace {

/// On its first day the hub offers the day's present, at a moment of its own, and dims all behind it.
constexpr const char* kPresentsCloseButton = "game/json/dailybonus/no.png";

/// Clicks as a child does, again for as long as nothing comes of it, and closes the day's present whenever it is
/// in the way.
testing::AssertionResult clickPastThePresentUntil(const Desktop& desktop, const std::string& picture,
                                                  const std::string& outcome) {
    return desktop.await(outcome, [&] {
        desktop.click(kPresentsCloseButton);
        desktop.click(picture);
    });
}

/// Screens as wide as the game's design, and smaller ones, where the window must fit for its corners to show.
class RealWindowOnScreen : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(RealWindowOnScreen, AMouseSkipsTheMovieAndLeadsFromTheHubIntoTheDressUpRoom) {
    const ScratchFolder folder;
    // With a decoder that never says it has finished, only the button can end the movie. It goes with the game, as
    // one that writes does, so that a game killed as a test gives up leaves nothing behind.
    const std::string decoder = folder.write(
        "bin/ffmpeg", "#!/bin/sh\nPATH=${PATH#*:}\nffmpeg \"$@\"\nwhile kill -0 $PPID 2>/dev/null; do sleep 1; done\n");
    std::filesystem::permissions(decoder, std::filesystem::perms::owner_all);

    const Desktop desktop(GetParam().first, GetParam().second);
    Program game(desktop.environment() + " PATH=" + folder.path("bin") + ":\"$PATH\" " TAVVY_PROGRAM " --data-dir " +
                 folder.path());
    ASSERT_TRUE(clickPastThePresentUntil(desktop, "game/01_common/skip.png", "button/menu.png"));
    // On a first visit Tavvy's bubble proposes dressing up.
    ASSERT_TRUE(clickPastThePresentUntil(desktop, "game/02_main/icon/p001.png", "game/json/p001/bg_001c.png"));
    EXPECT_TRUE(desktop.await("button/home.png"));
    EXPECT_TRUE(desktop.await("button/camera.png"));
    EXPECT_EQ(game.stop(), "0");
}

INSTANTIATE_TEST_SUITE_P(Screens, RealWindowOnScreen, testing::Values(std::pair(1363, 768), std::pair(1024, 768)),
                         [](const auto& screen) { return format("%dx%d", screen.param.first, screen.param.second); });

/// The numbers that follow the first mark in the text, as "0, 0, 1366, 728" after "= ".
std::vector<int> numbersAfter(const std::string& text, const std::string& mark) {
    std::vector<int> numbers;
    const size_t start = text.find(mark);
    if (start == std::string::npos) return numbers;
    std::istringstream in(text.substr(start + mark.size()));
    for (int number = 0; in >> number; in.ignore(1, ',')) numbers.push_back(number);
    return numbers;
}

/// A desktop as a parent has one: a window manager that frames the windows, and a panel of 40 pixels along the
/// bottom, which windows are to keep clear of.
class FramedDesktop : public Desktop {
public:
    static constexpr int kPanelHeight = 40;

    /// Those of the programs that it needs which can't be found.
    static std::string missingPrograms() {
        std::string missing;
        for (const char* program : {"openbox", "tint2", "wmctrl", "xprop", "xwininfo", "xdotool"}) {
            if (!succeeds(format("command -v %s >/dev/null", program))) missing += format(" %s", program);
        }
        return missing;
    }

    /// The panel's settings are written into the folder.
    FramedDesktop(int width, int height, const ScratchFolder& folder)
        : Desktop(width, height),
          manager_(display() + " openbox --sm-disable 2>/dev/null"),
          panel_(display() + " tint2 -c " +
                 folder.write("panel", format("panel_items = T\npanel_size = 100%% %d\n", kPanelHeight) +
                                           "panel_position = bottom center horizontal\nstrut_policy = follow_size\n") +
                 " 2>/dev/null") {
        // The window is lower than the game's design, and the pictures are smaller by as much.
        setPictureScale([this] {
            const std::optional<Framed> window = gameWindow();
            return window ? static_cast<float>(window->inside.height) / kDesignSize.height : 1.0f;
        });
    }

    /// Where windows may go, once the panel has taken its strip.
    std::optional<ScreenArea> workArea() const {
        const auto deadline = std::chrono::steady_clock::now() + kToolPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::vector<int> area = numbersAfter(outputOf(display() + " xprop -root _NET_WORKAREA"), "= ");
            if (area.size() >= 4 && area[3] == height() - kPanelHeight)
                return ScreenArea{area[0], area[1], area[2], area[3]};
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }

    /// The game's window as the program sees it, and the frame that the window manager has put round it.
    struct Framed {
        ScreenArea inside;
        WindowFrame frame;

        ScreenArea outside() const {
            return {inside.x - frame.left, inside.y - frame.top, frame.left + inside.width + frame.right,
                    frame.top + inside.height + frame.bottom};
        }
    };
    std::optional<Framed> gameWindow() const {
        const std::string id = outputOf(display() + " xdotool search --name 'Seaside Day' | head -n 1");
        if (id.empty()) return std::nullopt;
        const std::string geometry = outputOf(display() + " xwininfo -id " + id);
        const auto number = [&](const char* mark) {
            const std::vector<int> numbers = numbersAfter(geometry, mark);
            return numbers.empty() ? -1 : numbers.front();
        };
        // Left, right, top, bottom.
        const std::vector<int> sides =
            numbersAfter(outputOf(display() + " xprop -id " + id + " _NET_FRAME_EXTENTS"), "= ");
        if (sides.size() != 4) return std::nullopt;
        return Framed{
            {number("Absolute upper-left X:"), number("Absolute upper-left Y:"), number("Width:"), number("Height:")},
            {sides[0], sides[2], sides[1], sides[3]}};
    }

    /// As a parent would, through the window manager. Gives the window once it has stopped changing.
    std::optional<Framed> maximise() const {
        EXPECT_TRUE(succeeds(display() + " wmctrl -r 'Seaside Day' -b add,maximized_vert,maximized_horz"));
        const std::string state =
            display() + " xprop -id $(" + display() + " xdotool search --name 'Seaside Day' | head -n 1) _NET_WM_STATE";
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        std::optional<Framed> before;
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const std::optional<Framed> now = gameWindow();
            const bool maximised = outputOf(state).find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos;
            if (maximised && now && before && now->inside == before->inside) return now;
            before = now;
        }
        return std::nullopt;
    }

    /// Whether the picture comes to reach every edge of the window, as it does once a curtain has lifted: a black bar
    /// that runs the length of one is a letterbox.
    bool comesToFill(const ScreenArea& window) const {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!fills(window)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

private:
    bool fills(const ScreenArea& window) const {
        const std::vector<uint8_t> shot = screen();
        const auto isBlackLine = [&](int x, int y, int dx, int dy, int length) {
            int black = 0;
            for (int step = 0; step < length; ++step) {
                const uint8_t* color = &shot[kBytesPerPixel * ((y + dy * step) * width() + x + dx * step)];
                black += color[0] < 8 && color[1] < 8 && color[2] < 8;
            }
            return black > length * 9 / 10;
        };
        const int right = window.x + window.width - 1;
        const int bottom = window.y + window.height - 1;
        return !isBlackLine(window.x, window.y, 0, 1, window.height) &&
               !isBlackLine(right, window.y, 0, 1, window.height) &&
               !isBlackLine(window.x, window.y, 1, 0, window.width) &&
               !isBlackLine(window.x, bottom, 1, 0, window.width);
    }

    Program manager_;
    Program panel_;
};

bool contains(const ScreenArea& outer, const ScreenArea& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::string describe(const ScreenArea& area) {
    return format("%dx%d at %d,%d", area.width, area.height, area.x, area.y);
}

/// Screens on which a window at the game's full size, with its frame, would reach under the panel or off the screen.
class FramedWindowOnScreen : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(FramedWindowOnScreen, LiesInsideTheWorkAreaAndAMaximisedOneIsFilledFromTheNextSceneOn) {
    if (const std::string missing = FramedDesktop::missingPrograms(); !missing.empty()) {
        GTEST_SKIP() << "a desktop with a window manager and a panel needs" << missing
                     << ", which scripts/test installs";
    }
    const ScratchFolder folder;
    FramedDesktop desktop(GetParam().first, GetParam().second, folder);
    const std::optional<ScreenArea> workArea = desktop.workArea();
    ASSERT_TRUE(workArea) << "the panel never took its strip";
    Program game(desktop.environment() + " " TAVVY_PROGRAM " --data-dir " + folder.path("save"));
    ASSERT_TRUE(clickPastThePresentUntil(desktop, "game/01_common/skip.png", "button/menu.png"));

    const std::optional<FramedDesktop::Framed> opened = desktop.gameWindow();
    ASSERT_TRUE(opened);
    EXPECT_GT(opened->frame.top, 0) << "the window manager put no title bar on the window";
    EXPECT_TRUE(contains(*workArea, opened->outside()))
        << describe(opened->outside()) << " with its frame, in " << describe(*workArea);
    EXPECT_TRUE(desktop.comesToFill(opened->inside)) << describe(opened->inside);

    const std::optional<FramedDesktop::Framed> maximised = desktop.maximise();
    ASSERT_TRUE(maximised) << "the window manager didn't maximise the window";
    EXPECT_GE(maximised->inside.width, opened->inside.width);
    ASSERT_TRUE(clickPastThePresentUntil(desktop, "game/02_main/icon/p001.png", "game/json/p001/bg_001c.png"));
    EXPECT_TRUE(desktop.comesToFill(maximised->inside)) << describe(maximised->inside);
    EXPECT_EQ(game.stop(), "0");
}

INSTANTIATE_TEST_SUITE_P(Screens, FramedWindowOnScreen, testing::Values(std::pair(1366, 768), std::pair(1024, 768)),
                         [](const auto& screen) { return format("%dx%d", screen.param.first, screen.param.second); });

TEST(RealWindow, OnlyOneCopyPlaysOnASaveAndASecondSaysSo) {
    const ScratchFolder folder;
    const std::string offScreen =
        "-u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " TAVVY_PROGRAM " --data-dir " + folder.path();
    const int save = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_TRUE(lockFolder(save));
    {
        const Program second(offScreen + " 2>&1");
        // With no desktop to show its box on, it ends once it has said why, and says nothing else.
        const auto [said, status] = second.rest();
        EXPECT_EQ(said,
                  "tavvy: Tavvy's Seaside Day is already running, on the same saved game. Switch to that window to "
                  "play.\n");
        EXPECT_EQ(status, "1");
        EXPECT_FALSE(std::filesystem::exists(folder.path("settings.db")));
    }

    flock(save, LOCK_UN);
    Program first(offScreen + " 2>/dev/null");
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (lockFolder(save) && std::chrono::steady_clock::now() < deadline) {
        flock(save, LOCK_UN);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(lockFolder(save)) << "the game never took its folder";
    EXPECT_EQ(first.stop(), "0");
    close(save);
}

TEST(RealWindow, ASaveHeldByAnotherProgramIsGivenUpOnAfterAFewSecondsAndSaidSo) {
    const ScratchFolder folder;
    const std::string file = folder.write("settings.db", "");
    const int otherProgram = open(file.c_str(), O_RDWR);
    const struct flock wholeFile = {.l_type = F_WRLCK};
    ASSERT_EQ(fcntl(otherProgram, F_OFD_SETLK, &wholeFile), 0);
    const auto start = std::chrono::steady_clock::now();
    Program game("-u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 120 " TAVVY_PROGRAM
                 " --data-dir " +
                 folder.path() + " 2>&1");
    const std::string said = game.saysUntilItEnds();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_THAT(said, testing::HasSubstr("Another program is holding the saved game in " + folder.path()));
    EXPECT_EQ(FileSystem::read(file), "");
    close(otherProgram);
}

TEST(RealWindow, AFolderThatCantBeWrittenIsToldOfOnceAndTheGamePlaysOn) {
    const ScratchFolder folder;
    struct Case {
        const char* what;
        std::string dataFolder;
        /// Root could write anyway.
        const char* asAnyUser;
    };
    const Case cases[] = {
        {"a file in its place", folder.write("a-file", ""), ""},
        {"no rights", folder.path("read-only/"),
         geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " : ""},
    };
    std::filesystem::create_directory(folder.path("read-only"));
    std::filesystem::permissions(folder.path("read-only"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    for (const auto& [what, dataFolder, asAnyUser] : cases) {
        Program game(std::string("-u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 120 ") +
                     asAnyUser + TAVVY_PROGRAM " --data-dir " + dataFolder + " 2>&1");
        std::string said;
        for (std::string line = game.readLine(); !line.empty() && !std::isdigit(line[0]); line = game.readLine()) {
            said += line + "\n";
            if (line.find("can't save in") != std::string::npos) break;
        }
        std::this_thread::sleep_for(std::chrono::seconds(3));  // Long enough to play on into the first scene.
        game.end();
        said += game.saysUntilItEnds();
        const std::string told = "tavvy: Tavvy's Seaside Day can't save in " + dataFolder;
        EXPECT_THAT(said, testing::HasSubstr(told)) << what;
        EXPECT_EQ(said.find(told), said.rfind(told)) << what << ": told more than once";
        EXPECT_THAT(said, testing::Not(testing::HasSubstr("error:"))) << what << ": and in other words";
        EXPECT_THAT(said, testing::Not(testing::HasSubstr("could not start"))) << what;
    }
}

}  // namespace
}  // namespace tavvy::test
