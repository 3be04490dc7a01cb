/*
 * Runs the game and its tools as child processes and watches them from outside: through their
 * output, /proc and shots of a virtual X screen. Piped starts one command and reads its standard
 * output against a deadline. Program uses it to run the game under bash, which prints the process
 * id first, then lets the game speak, then prints its exit status, so the lines have to be read in
 * that order. Desktop keeps an Xvfb server the same way and finds the game's pictures on its
 * screen with Likeness.
 */
#include "RealProgram.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "host/desktop/overlay/ChildProcess.h"
#include "support/Harness.h"

namespace tavvy::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// xwininfo prints names in quotes. With them in the search, a longer title that only contains this
// one doesn't match.
constexpr const char* kTitle = "\"Tavvy's Seaside Day\"";
/// How long a program is given to end with its object, once asked, before it is killed.
constexpr Seconds kEndingPatience{30};

/// Gone, or dead and waiting to be reaped.
bool hasEnded(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string state;
    // The state follows the name in parentheses, as in "12 (sh) S". A file that can't be read
    // means that the process is gone.
    if (!std::getline(stat, state, ')') || !(stat >> state)) return true;
    return state == "Z" || state == "X";
}

/// "`xwininfo`", or for a command in the shell's words "`Xvfb -displayfd 1 …`".
std::string nameOf(const std::vector<std::string>& command) {
    // A shell command has the form {"sh", "-c", words}, of which only the words tell a reader
    // anything.
    return "`" + (command.size() == 3 && command[1] == "-c" ? command[2] : command[0]) + "`";
}

/// Knows one of the game's pictures again, by a scatter of its opaque pixels.
class Likeness {
public:
    // Takes each seventh pixel of each seventh row, and keeps it if it is opaque, since the
    // background shows through the others. A picture of 70 by 70 gives at most 100 probes. They
    // point into the picture's own pixels, so `picture_` has to live as long as they do.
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
            // Turned into byte offsets once, so that the search only adds them to a corner. At
            // four bytes a pixel, scale 1 and a width of 1363, the spot (7, 7) lies 4 * (7 * 1363
            // + 7) = 38192 bytes on.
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

    // Each hit earns 1 and each miss costs 6, from a start of 18. Three misses at the outset bring
    // the credit to 0, which still passes, and a fourth ends the look, so most wrong places cost
    // few probes. Over 100 probes up to 16 misses can pass, as 18 + 84 - 96 is 6, which leaves
    // room for something small drawn over the picture.
    static bool isAt(const uint8_t* corner, const std::vector<Probe>& probes) {
        constexpr int kTolerance = 60;
        constexpr int kHitsPerMiss = 6;
        int credit = 3 * kHitsPerMiss;
        for (const auto& [offset, color] : probes) {
            int difference = 0;
            // The tolerance is for red, green and blue together; alpha isn't compared.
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

// Always throws. The callers count on this to get out of their waiting loops.
void gaveUpWaitingFor(const std::string& what, Seconds patience) {
    throw std::runtime_error(
        format("waited %lld s in vain for %s", static_cast<long long>(patience.count()), what.c_str()));
}

// A dead process that no one has reaped counts as ended, so this also works for processes that
// aren't the caller's children.
testing::AssertionResult endsSoon(pid_t pid, Seconds patience) {
    const auto deadline = Clock::now() + patience;
    while (!hasEnded(pid)) {
        if (Clock::now() > deadline) {
            return testing::AssertionFailure()
                   << format("process %d still runs after %lld s", pid, static_cast<long long>(patience.count()));
        }
        std::this_thread::sleep_for(50ms);
    }
    return testing::AssertionSuccess();
}

// Returns at once with false if the lock is held elsewhere. The lock belongs to the opened folder,
// not to the process, and lasts until the last descriptor sharing it is closed.
bool lockFolder(int folder) { return flock(folder, LOCK_EX | LOCK_NB) == 0; }

// Takes the command by value because posix_spawnp() wants pointers to writable characters; they
// stay valid until the constructor returns. The list of words must end with a null pointer.
Piped::Piped(std::vector<std::string> command) : name_(nameOf(command)) {
    std::vector<char*> words;
    for (std::string& word : command) words.push_back(word.data());
    words.push_back(nullptr);
    int pipeEnds[2];
    // O_CLOEXEC keeps both ends out of the programs started. The copy that adddup2 puts on
    // standard output doesn't carry the flag, so it is the one that the child keeps.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("no pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // Returns the error's number and doesn't report through errno.
    const int error = posix_spawnp(&pid_, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a writing end, reading would never come to the end of the output.
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (error != 0) {
        // No destructor runs for an object whose constructor throws, so the pipe is closed by
        // hand.
        close(output_);
        throw std::runtime_error(format("can't start %s: %s", words[0], std::strerror(error)));
    }
}

Piped::~Piped() {
    // Once reaped, the process id may belong to another process and must not get a signal.
    // Otherwise the kill comes first, so that the wait for the end is short.
    if (!reaped_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(output_);
}

// Returns when there is something to read or the writer has closed its end, which the caller's
// read then sees. The deadline is a fixed point in time, so a wait interrupted by a signal goes on
// without gaining time. `patience` serves only the message.
void Piped::awaitOutput(Clock::time_point deadline, Seconds patience) const {
    for (;;) {
        // Rounded up, as half a millisecond would otherwise become 0 and count as expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd output = {.fd = output_, .events = POLLIN};
        const int ready = left.count() > 0 ? poll(&output, 1, static_cast<int>(left.count())) : 0;
        if (ready > 0) return;
        if (ready == 0) gaveUpWaitingFor("the output of " + name_, patience);
        if (errno != EINTR)
            throw std::runtime_error(format("%s can't be read: %s", name_.c_str(), std::strerror(errno)));
    }
}

// Reads byte by byte, so that what follows the line stays in the pipe for the next call. The
// deadline holds for the whole line. A last line without a line break is still returned; after it
// comes nullopt, which differs from the empty string of an empty line.
std::optional<std::string> Piped::readLine(Seconds patience) const {
    const auto deadline = Clock::now() + patience;
    std::string line;
    for (;;) {
        awaitOutput(deadline, patience);
        char byte = 0;
        const ssize_t count = ::read(output_, &byte, 1);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return line.empty() ? std::nullopt : std::optional(line);
        if (byte == '\n') return line;
        line += byte;
    }
}

size_t Piped::read(std::span<uint8_t> buffer, Seconds patience) const {
    const auto deadline = Clock::now() + patience;
    // One deadline covers the whole buffer. The count is smaller than the buffer if the output
    // ends early.
    return readFully(output_, buffer, [&] { awaitOutput(deadline, patience); });
}

int Piped::status(Seconds patience) const {
    const auto deadline = Clock::now() + patience;
    while (!reaped_) {
        // With WNOHANG, waitpid() returns 0 while the process runs. Once it has been reaped the
        // status is kept, so later calls return the same and the destructor sends no signal.
        reaped_ = waitpid(pid_, &status_, WNOHANG) != 0;
        if (!reaped_ && Clock::now() > deadline) gaveUpWaitingFor("the end of " + name_, patience);
        std::this_thread::sleep_for(10ms);
    }
    // -1 stands for an end by a signal, which leaves no exit status.
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

std::string outputOf(const std::string& command, Seconds patience) {
    const Piped shell({"sh", "-c", command});
    // At most 65536 bytes are kept; a longer output is cut there, and the shell is killed if it
    // still writes when `shell` is destroyed.
    std::vector<uint8_t> output(1 << 16);
    output.resize(shell.read(output, patience));
    std::string text(output.begin(), output.end());
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

bool succeeds(const std::string& command, Seconds patience) {
    const Piped shell({"sh", "-c", command});
    std::vector<uint8_t> output(1 << 16);
    // The output is read though no one wants it: a command that fills the pipe would otherwise
    // block and never reach its end.
    shell.read(output, patience);
    return shell.status(patience) == 0;
}

// The inner shell prints its own process id and then becomes the program through exec, which keeps
// the id, so `pid_` is the game's and not bash's. When it ends, the outer shell prints the exit
// status as the last line. `shell_` must be initialised before `pid_`, which is read from it.
Program::Program(const std::string& command)
    : shell_({"bash", "-c", "(echo $BASHPID; exec env " + command + "); echo $?"}), pid_(std::stoi(readLine())) {}

// Asks first, so that the program can end in order, and kills it only if it still runs after
// kEndingPatience. The shell around it goes afterwards, with `shell_`.
Program::~Program() {
    end();
    if (!endsSoon(pid_, kEndingPatience)) kill(pid_, SIGKILL);
}

std::string Program::readLine(Seconds patience) const {
    const std::optional<std::string> line = shell_.readLine(patience);
    if (!line) throw std::runtime_error("the output of a program ended before its exit status");
    return *line;
}

void Program::end() {
    // Marks the request as made, so that stop() followed by the destructor sends only one SIGTERM.
    if (!std::exchange(askedToEnd_, true) && !hasEnded(pid_)) kill(pid_, SIGTERM);
}

// Takes the next unread line for the exit status, so whatever the program printed must have been
// read before.
std::string Program::stop() {
    end();
    return readLine();
}

std::pair<std::string, std::string> Program::readToEnd(Seconds patience) const {
    std::string said;
    std::string line = readLine(patience);
    // The first line that is empty or begins with a digit is taken for the status, so a program
    // read this way must not print such a line itself.
    for (; !line.empty() && !std::isdigit(line[0]); line = readLine(patience)) said += line + "\n";
    return {said, line};
}

// Waits for the end without asking for it. A program that had to be killed gets "killed" in place
// of its status, so a test that expects a number fails.
std::pair<std::string, std::string> Program::rest() const {
    const bool ended = endsSoon(pid_);
    if (!ended) kill(pid_, SIGKILL);
    const auto [said, status] = readToEnd(kEndingPatience);
    return {said, ended ? status : "killed"};
}

pid_t Program::box() const {
    // Linux lists a child under the thread that started it, so the children of all the game's
    // threads are looked through. Returns 0 when none bears the box's name.
    for (const auto& thread : std::filesystem::directory_iterator(format("/proc/%d/task", pid_))) {
        std::ifstream children(thread.path() / "children");
        for (pid_t child = 0; children >> child;) {
            std::ifstream name(format("/proc/%d/comm", child));
            if (std::string word; name >> word && word == "tavvy-box") return child;
        }
    }
    return 0;
}

// Xvfb picks a free display and prints its number once it is ready, so reading that line also
// waits for the server. With "5" the screen is ":5" and the variable "DISPLAY=:5". -noreset keeps
// the server as it is when its last client leaves, as between two launches of the game.
Desktop::Desktop(int width, int height)
    : width_(width),
      height_(height),
      server_(format("Xvfb -displayfd 1 -noreset -screen 0 %dx%dx24", width, height)),
      screenName_(":" + server_.readLine(kToolPatience)),
      display_("DISPLAY=" + screenName_) {}

// Counts the box along with the game's window, since both have the same title.
int Desktop::windowsOfTheGame() const {
    const Piped list({"xwininfo", "-display", screenName_, "-root", "-children"});
    int count = 0;
    for (std::optional<std::string> line; (line = list.readLine(kToolPatience));)
        count += line->find(kTitle) != std::string::npos;
    return count;
}

std::vector<uint8_t> Desktop::screen() const {
    // The mouse pointer is left out, so that it can't hide a picture or make two shots differ.
    const Piped camera({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "x11grab", "-draw_mouse", "0", "-i",
                        screenName_, "-frames:v", "1", "-pix_fmt", "rgba", "-f", "rawvideo", "-"});
    std::vector<uint8_t> screen(static_cast<size_t>(kBytesPerPixel) * width_ * height_);
    // One raw frame has a known size, 1363 * 768 * 4 = 4187136 bytes for the usual screen. Fewer
    // bytes mean that the grab failed.
    if (camera.read(screen, kToolPatience) < screen.size()) throw std::runtime_error("the screen can't be read");
    return screen;
}

// Clicks the middle of the picture, where find() places it. If the picture isn't shown, nothing is
// clicked and no failure is noted.
void Desktop::click(const std::string& picture) const {
    const std::optional<Vec2> at = find(picture);
    if (!at) return;
    EXPECT_TRUE(succeeds(format("%s xdotool mousemove %.0f %.0f click 1", display_.c_str(), at->x, at->y)));
}

testing::AssertionResult Desktop::await(const std::string& picture, const std::function<void()>& meanwhile) const {
    const auto deadline = Clock::now() + kPatience;
    for (;;) {
        // Kept for the failure below, so that the saved file is the very shot in which the picture
        // wasn't found.
        const std::vector<uint8_t> shot = screen();
        if (Likeness(picture).findOn(shot, width_, pictureScale_())) return testing::AssertionSuccess();
        if (Clock::now() > deadline) {
            // What showed instead.
            static int failures = 0;
            // The process id and the count keep test processes running side by side, and several
            // failures in one of them, from writing over each other's files.
            const std::string file = (std::filesystem::temp_directory_path() /
                                      format("tavvy-screen-%d-%d.png", static_cast<int>(getpid()), ++failures))
                                         .string();
            const RefPtr<Image> image = Image::blank(width_, height_);
            std::copy(shot.begin(), shot.end(), image->getData());
            const bool saved = image->saveToFile(file, true);
            return testing::AssertionFailure() << format("waited %lld s in vain for %s to show",
                                                         static_cast<long long>(kPatience.count()), picture.c_str())
                                               << (saved ? "; the screen then is " + file : "");
        }
        // Runs only after a look in vain, so it isn't called at all if the picture shows at once.
        meanwhile();
        // The game is given the time that looking again at once would take from it.
        std::this_thread::sleep_for(100ms);
    }
}

std::optional<Vec2> Desktop::find(const std::string& picture) const {
    return Likeness(picture).findOn(screen(), width_, pictureScale_());
}

}  // namespace tavvy::test
