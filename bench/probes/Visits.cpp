// Lets the movie play, takes the game through every registered scene in real time, and reports its peak memory.

#include <optional>

#include "../PeakMemory.h"
#include "Probe.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "engine/core/Clock.h"

namespace tavvy::bench {
namespace {

constexpr double kSecondsInEachScene = 1;

class Visits {
public:
    void onPicture() {
        if (Loading::isLoading()) leaveAt_ = Clock::seconds() + kSecondsInEachScene;
        if (!leaveAt_ || Clock::seconds() < *leaveAt_) return;
        if (next_ == scenes_.size()) probe::finish("peak_rss_mib", peakResidentMebibytes());
        Loading::gotoScene(scenes_[next_++]);
    }

private:
    const std::vector<GameNumber> scenes_ = PLoader::getGameNumbers();
    size_t next_ = 0;
    /// Empty until the first curtain, which follows the movie.
    std::optional<double> leaveAt_;
};

}  // namespace
}  // namespace tavvy::bench

void SDL_GL_SwapWindow(SDL_Window* window) {
    static tavvy::bench::Visits visits;
    tavvy::bench::probe::swapWindow(window);
    visits.onPicture();
}
