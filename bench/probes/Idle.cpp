// Leaves the game untouched, first on the hub and then in the dress-up room, and reports the cores that it keeps busy
// in each: its processor time, over all its threads, over the time that passed.

#include <ctime>
#include <optional>

#include "Probe.h"
#include "app/Loading.h"
#include "engine/core/Clock.h"

namespace tavvy::bench {
namespace {

/// Long enough for a scene's opening to be over.
constexpr double kSecondsToSettle = 8;
constexpr double kSecondsMeasured = 20;

double processorSeconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

class Idle {
public:
    /// Called on every turn of the main loop, whether or not it draws.
    void onTurn() {
        const double now = Clock::seconds();
        if (Loading::isLoading()) {
            settledAt_ = now + kSecondsToSettle;
            start_.reset();
        }
        if (!settledAt_ || now < *settledAt_) return;
        if (!start_) start_ = {now, processorSeconds()};
        if (now < start_->wall + kSecondsMeasured) return;
        report((processorSeconds() - start_->processor) / (now - start_->wall));
    }

private:
    struct Moment {
        double wall;
        double processor;
    };

    void report(double cores) {
        if (inRoom_) probe::finish("idle_room_cores", cores);
        dprintf(STDOUT_FILENO, "idle_hub_cores %g\n", cores);
        inRoom_ = true;
        settledAt_.reset();
        start_.reset();
        Loading::gotoScene(GameNumber::DressUp);
    }

    /// Empty until the first curtain, which follows the movie.
    std::optional<double> settledAt_;
    std::optional<Moment> start_;
    bool inRoom_ = false;
};

}  // namespace
}  // namespace tavvy::bench

int SDL_PollEvent(SDL_Event* event) {
    static tavvy::bench::Idle idle;
    static const auto poll = reinterpret_cast<decltype(&SDL_PollEvent)>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    const int polled = poll(event);
    if (!polled) idle.onTurn();
    return polled;
}
