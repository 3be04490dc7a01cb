#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "framework/Prelude.h"
#include "host/desktop/overlay/ChildProcess.h"

namespace tavvy::test {

/// The screens are read as RGBA.
inline constexpr int kBytesPerPixel = 4;

/// Until the process is gone, or dead and waiting to be reaped; false after half a minute.
bool endsSoon(pid_t pid);

/// Holds a folder as a running copy of the game would; false if another process has it.
bool lockFolder(int folder);

/// A command run by the shell, whose output is read; its exit status is its last line. Asked to end with this
/// object, and killed when it doesn't.
class Program {
public:
    explicit Program(const std::string& command);
    ~Program();

    pid_t pid() const { return pid_; }
    std::string readLine() const;

    /// Asks it to end, as closing its window would.
    void end();
    /// The same, and gives its exit status.
    std::string stop();

    /// All that it says up to its exit status, which is last.
    std::string saysUntilItEnds() const { return readToEnd().first; }
    /// All that it says until it ends, and then its exit status; "killed" when it doesn't end in time.
    std::pair<std::string, std::string> rest() const;

    /// The process that shows its box; 0 when there is none.
    pid_t box() const;

private:
    std::pair<std::string, std::string> readToEnd() const;

    ChildProcess shell_;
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

    /// Keeps looking, and doing `meanwhile`, until the picture shows; false when patience runs out.
    bool await(
        const std::string& picture, const std::function<void()>& meanwhile = [] {}) const;

    /// Clicks as a child does: again, for as long as nothing comes of it.
    bool clickUntil(const std::string& picture, const std::string& outcome) const {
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
