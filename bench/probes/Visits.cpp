// Lets the movie play, takes the game from the hub into every registered scene and back in real time, and reports its
// peak memory.

#include <optional>

#include "../PeakMemory.h"
#include "Probe.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "engine/core/Clock.h"

namespace tavvy::bench {
namespace {

constexpr double kSecondsInEachScene = 1;

/// The hub between each two scenes, as a child goes.
std::vector<GameNumber> tourFromTheHub() {
    std::vector<GameNumber> tour;
    for (const GameNumber scene : PLoader::getGameNumbers()) {
        if (scene == GameNumber::Hub) continue;
        tour.push_back(scene);
        tour.push_back(GameNumber::Hub);
    }
    return tour;
}

class Visits {
public:
    /// Called on every turn of the main loop, whether or not it draws.
    void onTurn() {
        if (Loading::isLoading()) leaveAt_ = Clock::seconds() + kSecondsInEachScene;
        if (!leaveAt_ || Clock::seconds() < *leaveAt_) return;
        if (next_ == scenes_.size()) probe::finish("peak_rss_mib", peakResidentMebibytes());
        Loading::gotoScene(scenes_[next_++]);
    }

private:
    const std::vector<GameNumber> scenes_ = tourFromTheHub();
    size_t next_ = 0;
    /// Empty until the first curtain, which follows the movie.
    std::optional<double> leaveAt_;
};

}  // namespace
}  // namespace tavvy::bench

void SDL_GL_SwapWindow(SDL_Window* window) { tavvy::bench::probe::swapWindow(window); }

int SDL_PollEvent(SDL_Event* event) {
    static tavvy::bench::Visits visits;
    static const auto poll = reinterpret_cast<decltype(&SDL_PollEvent)>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    const int polled = poll(event);
    if (!polled) visits.onTurn();
    return polled;
}
