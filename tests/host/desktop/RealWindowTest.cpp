#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "host/desktop/overlay/ChildProcess.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr std::chrono::minutes kPatience{4};

class Program {
public:
    explicit Program(const std::string& command)
        : shell_({"bash", "-c", "(echo $BASHPID; exec env " + command + "); echo $?"}), pid_(std::stoi(readLine())) {}
    ~Program() { stop(); }

    std::string readLine() const {
        std::string line;
        for (uint8_t byte = 0; shell_.read({&byte, 1}) == 1 && byte != '\n';) line += static_cast<char>(byte);
        return line;
    }

    /// Asks it to end, as closing its window would.
    void end() {
        if (pid_ != 0) kill(std::exchange(pid_, 0), SIGTERM);
    }
    /// The same, and gives its exit status.
    std::string stop() {
        end();
        return readLine();
    }

private:
    ChildProcess shell_;
    pid_t pid_;
};

/// Knows one of the game's pictures again, by a scatter of its opaque pixels.
class Likeness {
public:
    explicit Likeness(const std::string& file) : picture_(Image::load(assetFolder() + file)) {
        constexpr int kSpacing = 7;
        if (!picture_) throw std::runtime_error("there is no " + file);
        for (int y = 0; y < picture_->getHeight(); y += kSpacing) {
            for (int x = 0; x < picture_->getWidth(); x += kSpacing) {
                const uint8_t* color = picture_->getData() + kBytesPerPixel * (y * picture_->getWidth() + x);
                if (color[3] == kOpaque) probes_.push_back({x, y, color});
            }
        }
    }

    /// Where its centre is, on a screen of that width.
    std::optional<Vec2> findOn(const std::vector<uint8_t>& screen, int width) const {
        const int height = static_cast<int>(screen.size() / kBytesPerPixel) / width;
        for (int y = 0; y + picture_->getHeight() <= height; ++y) {
            for (int x = 0; x + picture_->getWidth() <= width; ++x) {
                if (!isAt(&screen[kBytesPerPixel * (y * width + x)], width)) continue;
                return Vec2(x + picture_->getWidth() / 2, y + picture_->getHeight() / 2);
            }
        }
        return std::nullopt;
    }

private:
    struct Probe {
        int x;
        int y;
        const uint8_t* color;
    };

    bool isAt(const uint8_t* corner, int width) const {
        constexpr int kTolerance = 60;
        constexpr int kHitsPerMiss = 6;
        int credit = 3 * kHitsPerMiss;
        for (const auto& [x, y, color] : probes_) {
            const int offset = kBytesPerPixel * (y * width + x);
            int difference = 0;
            for (int channel = 0; channel < 3; ++channel)
                difference += std::abs(corner[offset + channel] - color[channel]);
            credit += difference <= kTolerance ? 1 : -kHitsPerMiss;
            if (credit < 0) return false;
        }
        return true;
    }

    RefPtr<Image> picture_;
    std::vector<Probe> probes_;
};

/// An X server of our own. All that is known of the game is what it shows there.
class Desktop {
public:
    Desktop(int width, int height)
        : width_(width),
          height_(height),
          server_(format("Xvfb -displayfd 1 -noreset -screen 0 %dx%dx24", width, height)),
          display_("DISPLAY=:" + server_.readLine()) {}

    /// The environment variable that leads to it.
    const std::string& display() const { return display_; }

    bool shows(const std::string& picture) const { return find(picture).has_value(); }

    /// Does nothing if the picture isn't showing.
    void click(const std::string& picture) const {
        const std::optional<Vec2> at = find(picture);
        if (!at) return;
        EXPECT_EQ(std::system(format("%s xdotool mousemove %.0f %.0f click 1", display_.c_str(), at->x, at->y).c_str()),
                  0);
    }

    /// Keeps looking, and doing `meanwhile`, until the picture shows; false when patience runs out.
    bool await(
        const std::string& picture, const std::function<void()>& meanwhile = [] {}) const {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!shows(picture)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            meanwhile();
        }
        return true;
    }

    /// Clicks as a child does: again, for as long as nothing comes of it.
    bool clickUntil(const std::string& picture, const std::string& outcome) const {
        return await(outcome, [&] { click(picture); });
    }

private:
    std::optional<Vec2> find(const std::string& picture) const {
        const ChildProcess camera({"sh", "-c",
                                   display_ + "; ffmpeg -nostdin -loglevel error -f x11grab -draw_mouse 0 -i $DISPLAY "
                                              "-frames:v 1 -pix_fmt rgba -f rawvideo -"});
        std::vector<uint8_t> screen(static_cast<size_t>(kBytesPerPixel) * width_ * height_);
        if (camera.read(screen) < screen.size()) throw std::runtime_error("the screen can't be read");
        return Likeness(picture).findOn(screen, width_);
    }

    int width_;
    int height_;
    /// It takes a free display, and writes the number when it is ready.
    Program server_;
    std::string display_;
};

/// Screens as wide as the game's design, and smaller ones, where the window must fit for its corners to show.
class RealWindowOnScreen : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(RealWindowOnScreen, AMouseSkipsTheMovieAndLeadsFromTheHubIntoTheDressUpRoom) {
    const ScratchFolder folder;
    // With a decoder that never says it has finished, only the button can end the movie.
    const std::string decoder =
        folder.write("bin/ffmpeg", "#!/bin/sh\nPATH=${PATH#*:}\nffmpeg \"$@\"\nexec sleep 600\n");
    std::filesystem::permissions(decoder, std::filesystem::perms::owner_all);

    const Desktop desktop(GetParam().first, GetParam().second);
    Program game(desktop.display() + " PATH=" + folder.path("bin") +
                 ":\"$PATH\" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " TAVVY_PROGRAM " --data-dir " + folder.path());
    ASSERT_TRUE(desktop.clickUntil("game/01_common/skip.png", "button/menu.png"));
    // On a first visit Tavvy's bubble proposes dressing up.
    ASSERT_TRUE(desktop.clickUntil("game/02_main/icon/p001.png", "game/json/p001/bg_001c.png"));
    EXPECT_TRUE(desktop.await("button/home.png"));
    EXPECT_TRUE(desktop.await("button/camera.png"));
    EXPECT_EQ(game.stop(), "0");
}

INSTANTIATE_TEST_SUITE_P(Screens, RealWindowOnScreen, testing::Values(std::pair(1363, 768), std::pair(1024, 768)),
                         [](const auto& screen) { return format("%dx%d", screen.param.first, screen.param.second); });

/// Holds a folder as a running copy of the game would; false if another process has it.
bool lockFolder(int folder) { return flock(folder, LOCK_EX | LOCK_NB) == 0; }

TEST(RealWindow, OnlyOneCopyPlaysOnASaveAndASecondSaysSo) {
    const ScratchFolder folder;
    const std::string offScreen =
        "-u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " TAVVY_PROGRAM " --data-dir " + folder.path();
    const int save = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_TRUE(lockFolder(save));
    {
        Program second(offScreen + " 2>&1");
        std::string said;
        for (std::string line = second.readLine(); !line.empty() && !std::isdigit(line[0]); line = second.readLine()) {
            said += line + "\n";
        }
        EXPECT_THAT(said, testing::HasSubstr("already running"));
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

/// All that the program says, up to its exit status, which is last.
std::string saysUntilItEnds(const Program& program) {
    std::string said;
    for (std::string line = program.readLine(); !line.empty() && !std::isdigit(line[0]); line = program.readLine()) {
        said += line + "\n";
    }
    return said;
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
    const std::string said = saysUntilItEnds(game);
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
        said += saysUntilItEnds(game);
        const std::string told = "tavvy: Tavvy's Seaside Day can't save in " + dataFolder;
        EXPECT_THAT(said, testing::HasSubstr(told)) << what;
        EXPECT_EQ(said.find(told), said.rfind(told)) << what << ": told more than once";
        EXPECT_THAT(said, testing::Not(testing::HasSubstr("error:"))) << what << ": and in other words";
        EXPECT_THAT(said, testing::Not(testing::HasSubstr("could not start"))) << what;
    }
}

}  // namespace
}  // namespace tavvy::test
