// Leaves the game untouched, first on the hub and then in the dress-up room, and reports the cores that it keeps busy
// in each: its processor time, over all its threads, over the time that passed. The pictures it shows a second tell
// how much of that went into drawing, and whether a busy machine held it back.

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
        if (!start_) start_ = {now, processorSeconds(), presented_};
        if (now < start_->wall + kSecondsMeasured) return;
        const double seconds = now - start_->wall;
        report((processorSeconds() - start_->processor) / seconds, (presented_ - start_->presented) / seconds);
    }

    void onPresent() { ++presented_; }

private:
    struct Moment {
        double wall;
        double processor;
        long presented;
    };

    void report(double cores, double picturesPerSecond) {
        dprintf(STDOUT_FILENO, "idle_%s_pictures_per_second %g\n", inRoom_ ? "room" : "hub", picturesPerSecond);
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
    long presented_ = 0;
    bool inRoom_ = false;
};

Idle& idle() {
    static Idle watcher;
    return watcher;
}

}  // namespace
}  // namespace tavvy::bench

int SDL_PollEvent(SDL_Event* event) {
    return tavvy::bench::probe::pollEvent(event, [] { tavvy::bench::idle().onTurn(); });
}

// Unlike the other probes', this doesn't wait for the picture: the program is measured as it runs.
void SDL_GL_SwapWindow(SDL_Window* window) {
    static const auto swap = reinterpret_cast<decltype(&SDL_GL_SwapWindow)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    swap(window);
    tavvy::bench::idle().onPresent();
}
