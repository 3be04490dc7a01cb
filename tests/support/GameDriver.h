#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/GameNumber.h"
#include "engine/scene/Application.h"
#include "host/desktop/answers/DesktopHost.h"
#include "support/Harness.h"
#include "support/NodeQueries.h"

namespace tavvy {
class PBase;
class ScrollItem;
class ScrollLayer;
}  // namespace tavvy

namespace tavvy::test {

/// A step that could not be carried out.
struct DriveError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// Plays the whole game on the harness, by touch as a child would. A step that can't be done throws DriveError.
/// To restart the game, make another driver on the same data folder.
class GameDriver : public Harness {
public:
    explicit GameDriver(const HarnessOptions& options = {});
    ~GameDriver() override;

    /// Starts the game and returns at once, at the splash: the save has been read and repaired, and nothing of the
    /// hub is loaded yet.
    void start();
    /// Returns when the hub is in its normal state.
    void launch();
    /// The same, with a save whose daily gifts are all in the past.
    void launchWithoutGift();
    bool isLaunched() const { return application_ != nullptr; }
    /// Jumps through the curtain, and returns when that has gone.
    void gotoScene(GameNumber number, SceneArgument argument = {});
    void background(float seconds);

    /// Null between scenes.
    static PBase* scene();
    static GameNumber sceneNumber();

    /// Lets time pass until the condition holds; `what` names it in the error.
    void await(const std::string& what, const std::function<bool()>& condition, float seconds = kPatience);
    /// Until the scene is there and the curtain has gone.
    void awaitScene(GameNumber number, float seconds = kPatience);
    /// Until the scene's opening, a talk included, is over.
    void awaitPlay(float seconds = kPatience);

    /// The node of this name that is on screen; of several, the frontmost.
    static Node& node(const std::string& name);
    static Vec2 pointOf(const std::string& name) { return centerOnScreen(node(name)); }
    using Harness::tap;
    void tap(std::string_view name) { tap(node(std::string(name))); }
    /// Draws a frame first, as a child taps what she has seen.
    void tap(Node& target);
    /// Waits until the next button can be pressed, and presses it.
    void tapNext();
    /// Presses the home button and waits for the hub.
    void goHome();

    /// Waits for a picker that is shown, at rest and enabled.
    ScrollLayer& awaitPicker();
    /// Scrolls a cell's list by touch until the cell is in view; gives the cell's point.
    Vec2 scrollTo(ScrollItem& cell);
    void tapCell(int index);
    /// Pulls a cell of the shown picker out to the left, and drops it at a point.
    void dragCell(int index, Vec2 to);

    void saveScreenshot(const std::string& file);
    /// The sound ids played since the last call.
    std::vector<std::string> takeSounds() { return std::exchange(sounds_, {}); }
    /// The assets asked for and not found, by the names they were asked for by, an empty one too.
    static std::vector<std::string> missingAssets();

private:
    static constexpr float kPatience = 60;

    ScrollItem& cellOfPicker(int index);

    DesktopHost host_;
    std::unique_ptr<Application> application_;
    std::vector<std::string> sounds_;
};

}  // namespace tavvy::test
