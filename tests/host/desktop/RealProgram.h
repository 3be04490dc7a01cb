#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "framework/Prelude.h"

namespace tavvy::test {

using Seconds = std::chrono::seconds;

/// The screens are read as RGBA.
inline constexpr int kBytesPerPixel = 4;
/// How long the game may take to show its next picture, to say its next line or to end, on a busy machine too.
inline constexpr Seconds kPatience{120};
/// How long a small tool may take, as one that reads the screen or moves the mouse: on a machine short of memory, one
/// took more than half a minute to read the screen.
inline constexpr Seconds kToolPatience{90};

/// Fails the test at once, saying what it waited for: "waited 60 s in vain for WHAT".
[[noreturn]] void gaveUpWaitingFor(const std::string& what, Seconds patience);

/// Until the process is gone, or dead and waiting to be reaped; false after that long.
testing::AssertionResult endsSoon(pid_t pid, Seconds patience = kPatience);

/// Holds a folder as a running copy of the game would; false if another process has it.
bool lockFolder(int folder);

/// A program whose standard output is read, each read within a deadline. It is killed with this object.
class Piped {
public:
    /// The first word is looked for on the PATH.
    explicit Piped(std::vector<std::string> command);
    Piped(const Piped&) = delete;
    Piped& operator=(const Piped&) = delete;
    ~Piped();

    /// The next line, without its break; nothing once the output has ended.
    std::optional<std::string> readLine(Seconds patience) const;
    /// Fills the buffer, or gives what there was when the output ended.
    size_t read(std::span<uint8_t> buffer, Seconds patience) const;
    /// Its exit status, once its output has ended.
    int status(Seconds patience) const;

private:
    /// Waits for output, or its end, until the deadline.
    void awaitOutput(std::chrono::steady_clock::time_point deadline, Seconds patience) const;

    std::string name_;
    pid_t pid_ = 0;
    int output_ = -1;
    /// Once it is, its number may be another's.
    mutable bool reaped_ = false;
    mutable int status_ = 0;
};

/// What a command run by the shell writes to its standard output, without the last line break.
std::string outputOf(const std::string& command, Seconds patience = kToolPatience);
/// Whether a command run by the shell succeeds.
bool succeeds(const std::string& command, Seconds patience = kToolPatience);

/// A command run by the shell, whose output is read; its exit status is its last line. Asked to end with this
/// object, and killed when it doesn't.
class Program {
public:
    explicit Program(const std::string& command);
    ~Program();

    pid_t pid() const { return pid_; }
    /// Its next line; the test fails when none comes in time.
    std::string readLine(Seconds patience = kPatience) const;

    /// Asks it to end, as closing its window would.
    void end();
    /// The same, and gives its exit status.
    std::string stop();

    /// All that it says up to its exit status, which is last; each line comes within `patience`.
    std::string saysUntilItEnds(Seconds patience = kPatience) const { return readToEnd(patience).first; }
    /// All that it says until it ends, and then its exit status; "killed" when it doesn't end in time.
    std::pair<std::string, std::string> rest() const;

    /// The process that shows its box; 0 when there is none.
    pid_t box() const;

private:
    std::pair<std::string, std::string> readToEnd(Seconds patience) const;

    Piped shell_;
    pid_t pid_;
    bool askedToEnd_ = false;
};

/// An X server of our own. All that is known of the game is what it shows there.
class Desktop {
public:
    Desktop(int width, int height);

    /// The environment variable that leads to it.
    const std::string& display() const { return display_; }
    /// What a program needs in its environment to show itself here.
    std::string environment() const { return display_ + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy"; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// How many of the game's windows show, its boxes included.
    int windowsOfTheGame() const;

    /// How many times larger than they are the game draws its pictures at the moment; they are looked for at that
    /// size.
    void setPictureScale(std::function<float()> scale) { pictureScale_ = std::move(scale); }

    /// RGBA, row by row from the top.
    std::vector<uint8_t> screen() const;

    bool shows(const std::string& picture) const { return find(picture).has_value(); }

    /// Does nothing if the picture isn't showing.
    void click(const std::string& picture) const;

    /// Keeps looking, and doing `meanwhile`, until the picture shows; fails, saying which and where the screen then was
    /// saved, when patience runs out.
    testing::AssertionResult await(
        const std::string& picture, const std::function<void()>& meanwhile = [] {}) const;

    /// Clicks as a child does: again, for as long as nothing comes of it.
    testing::AssertionResult clickUntil(const std::string& picture, const std::string& outcome) const {
        return await(outcome, [&] { click(picture); });
    }

private:
    std::optional<Vec2> find(const std::string& picture) const;

    int width_;
    int height_;
    std::function<float()> pictureScale_ = [] { return 1.0f; };
    /// It takes a free display, and writes the number when it is ready.
    Program server_;
    std::string screenName_;
    std::string display_;
};

}  // namespace tavvy::test
