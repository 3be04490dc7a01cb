// Leaves the game untouched from its launch until the hub plays, past the movie, the curtain and whatever the hub
// shows first (on a new data folder, the day's gift), and reports its peak memory.

#include <algorithm>
#include <optional>

#include "../PeakMemory.h"
#include "Probe.h"
#include "app/Loading.h"
#include "app/PBase.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "framework/platform/TRModalDialog.h"

namespace tavvy::bench {
namespace {

/// Long enough for a gift that has gone to take what it held along, and for the hub to drift.
constexpr double kSecondsPlaying = 4;

bool showsADialog(Node& node) {
    if (dynamic_cast<TRModalDialog*>(&node)) return true;
    return std::ranges::any_of(node.getChildren(), [](const auto& child) { return showsADialog(*child); });
}

/// The hub waits for a touch, with nothing over it.
bool isPlaying() {
    Scene* root = Director::instance().getRunningScene();
    if (!root || Loading::isLoading() || showsADialog(*root)) return false;
    return std::ranges::any_of(root->getChildren(), [](const auto& child) {
        const auto* game = dynamic_cast<const PBase*>(child.get());
        return game && game->isInNormalState();
    });
}

class Launch {
public:
    /// Called on every turn of the main loop, whether or not it draws.
    void onTurn() {
        const double now = Clock::seconds();
        if (!isPlaying()) {
            playingSince_.reset();
            return;
        }
        if (!playingSince_) playingSince_ = now;
        if (now >= *playingSince_ + kSecondsPlaying) probe::finish("peak_rss_mib", peakResidentMebibytes());
    }

private:
    std::optional<double> playingSince_;
};

}  // namespace
}  // namespace tavvy::bench

void SDL_GL_SwapWindow(SDL_Window* window) { tavvy::bench::probe::swapWindow(window); }

int SDL_PollEvent(SDL_Event* event) {
    static tavvy::bench::Launch launch;
    static const auto poll = reinterpret_cast<decltype(&SDL_PollEvent)>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    const int polled = poll(event);
    if (!polled) launch.onTurn();
    return polled;
}
