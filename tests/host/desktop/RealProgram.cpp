#include "RealProgram.h"

#include <gmock/gmock.h>
#include <sys/file.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "support/Harness.h"

namespace tavvy::test {
namespace {

using namespace std::chrono_literals;

/// How long a picture may take to show.
constexpr auto kPatience = 4min;
constexpr const char* kTitle = "\"Tavvy's Seaside Day\"";

/// Gone, or dead and waiting to be reaped.
bool hasEnded(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string state;
    if (!std::getline(stat, state, ')') || !(stat >> state)) return true;
    return state == "Z" || state == "X";
}

std::string lineOf(const ChildProcess& process) {
    std::string line;
    for (uint8_t byte = 0; process.read({&byte, 1}) == 1 && byte != '\n';) line += static_cast<char>(byte);
    return line;
}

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

    /// Where its centre is, on a screen of that width, drawn at that many pixels to one of its own.
    std::optional<Vec2> findOn(const std::vector<uint8_t>& screen, int width, float scale = 1) const {
        const int height = static_cast<int>(screen.size() / kBytesPerPixel) / width;
        const auto scaled = [scale](int length) { return static_cast<int>(std::lround(length * scale)); };
        std::vector<Probe> probes;
        for (const auto& [x, y, color] : probes_) {
            probes.push_back({kBytesPerPixel * (scaled(y) * width + scaled(x)), color});
        }
        const int shownWidth = scaled(picture_->getWidth());
        const int shownHeight = scaled(picture_->getHeight());
        for (int y = 0; y + shownHeight <= height; ++y) {
            for (int x = 0; x + shownWidth <= width; ++x) {
                if (!isAt(&screen[kBytesPerPixel * (y * width + x)], probes)) continue;
                return Vec2(x + shownWidth / 2, y + shownHeight / 2);
            }
        }
        return std::nullopt;
    }

private:
    struct Spot {
        int x;
        int y;
        const uint8_t* color;
    };
    /// A spot as it lies on the screen, in bytes from the picture's top left corner.
    struct Probe {
        int offset;
        const uint8_t* color;
    };

    static bool isAt(const uint8_t* corner, const std::vector<Probe>& probes) {
        constexpr int kTolerance = 60;
        constexpr int kHitsPerMiss = 6;
        int credit = 3 * kHitsPerMiss;
        for (const auto& [offset, color] : probes) {
            int difference = 0;
            for (int channel = 0; channel < 3; ++channel)
                difference += std::abs(corner[offset + channel] - color[channel]);
            credit += difference <= kTolerance ? 1 : -kHitsPerMiss;
            if (credit < 0) return false;
        }
        return true;
    }

    RefPtr<Image> picture_;
    std::vector<Spot> probes_;
};

}  // namespace

bool endsSoon(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!hasEnded(pid)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

bool lockFolder(int folder) { return flock(folder, LOCK_EX | LOCK_NB) == 0; }

Program::Program(const std::string& command)
    : shell_({"bash", "-c", "(echo $BASHPID; exec env " + command + "); echo $?"}), pid_(std::stoi(lineOf(shell_))) {}

Program::~Program() {
    end();
    if (!endsSoon(pid_)) kill(pid_, SIGKILL);
}

std::string Program::readLine() const { return lineOf(shell_); }

void Program::end() {
    if (!std::exchange(askedToEnd_, true) && !hasEnded(pid_)) kill(pid_, SIGTERM);
}

std::string Program::stop() {
    end();
    return readLine();
}

std::pair<std::string, std::string> Program::readToEnd() const {
    std::string said;
    std::string line = readLine();
    for (; !line.empty() && !std::isdigit(line[0]); line = readLine()) said += line + "\n";
    return {said, line};
}

std::pair<std::string, std::string> Program::rest() const {
    const bool ended = endsSoon(pid_);
    if (!ended) kill(pid_, SIGKILL);
    const auto [said, status] = readToEnd();
    return {said, ended ? status : "killed"};
}

pid_t Program::box() const {
    for (const auto& thread : std::filesystem::directory_iterator(format("/proc/%d/task", pid_))) {
        std::ifstream children(thread.path() / "children");
        for (pid_t child = 0; children >> child;) {
            std::ifstream name(format("/proc/%d/comm", child));
            if (std::string word; name >> word && word == "tavvy-box") return child;
        }
    }
    return 0;
}

Desktop::Desktop(int width, int height)
    : width_(width),
      height_(height),
      server_(format("Xvfb -displayfd 1 -noreset -screen 0 %dx%dx24", width, height)),
      screenName_(":" + server_.readLine()),
      display_("DISPLAY=" + screenName_) {}

int Desktop::windowsOfTheGame() const {
    const ChildProcess list({"xwininfo", "-display", screenName_, "-root", "-children"});
    std::string windows;
    for (uint8_t byte = 0; list.read({&byte, 1}) == 1;) windows += static_cast<char>(byte);
    int count = 0;
    for (size_t at = windows.find(kTitle); at != std::string::npos; at = windows.find(kTitle, at + 1)) ++count;
    return count;
}

std::vector<uint8_t> Desktop::screen() const {
    const ChildProcess camera({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "x11grab", "-draw_mouse", "0", "-i",
                               screenName_, "-frames:v", "1", "-pix_fmt", "rgba", "-f", "rawvideo", "-"});
    std::vector<uint8_t> screen(static_cast<size_t>(kBytesPerPixel) * width_ * height_);
    if (camera.read(screen) < screen.size()) throw std::runtime_error("the screen can't be read");
    return screen;
}

void Desktop::click(const std::string& picture) const {
    const std::optional<Vec2> at = find(picture);
    if (!at) return;
    EXPECT_EQ(std::system(format("%s xdotool mousemove %.0f %.0f click 1", display_.c_str(), at->x, at->y).c_str()), 0);
}

bool Desktop::await(const std::string& picture, const std::function<void()>& meanwhile) const {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!shows(picture)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        meanwhile();
    }
    return true;
}

std::optional<Vec2> Desktop::find(const std::string& picture) const {
    return Likeness(picture).findOn(screen(), width_, pictureScale_());
}

}  // namespace tavvy::test
