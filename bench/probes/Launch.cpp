// Leaves the game untouched from its launch until the hub plays, past the movie, the curtain and whatever the hub
// shows first (on a new data folder, the day's gift), and reports its peak memory.

#include <optional>

#include "../PeakMemory.h"
#include "Playing.h"
#include "Probe.h"
#include "engine/core/Clock.h"
#include "framework/platform/TRModalDialog.h"

namespace tavvy::bench {
namespace {

/// Long enough for a gift that has gone to take what it held along, and for the hub to drift.
constexpr double kSecondsPlaying = 4;

class Launch {
public:
    /// Called on every turn of the main loop, whether or not it draws.
    void onTurn() {
        const double now = Clock::seconds();
        // The hub waits for a touch, with no dialog over it.
        if (!isPlaying<TRModalDialog>()) {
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
    return tavvy::bench::probe::pollEvent(event, [] { launch.onTurn(); });
}
