#include <algorithm>
#include <cstdlib>
#include <utility>

#include "Bench.h"
#include "PeakMemory.h"
#include "ProbedProgram.h"
#include "Tour.h"
#include "XServer.h"
#include "support/ScratchFolder.h"

namespace tavvy::bench {
namespace {

constexpr int kFramesBetweenDraws = 30;
constexpr int kWindowWidth = 1363;
constexpr int kWindowHeight = 768;
/// The narrowest screen of the game's shapes, where the picture is least cropped.
constexpr int kNarrowWidth = 1024;

/// Draws now and then, and all the time behind the curtain: the driver lets go of the old scene at the next picture.
class MemoryTour : public Tour {
    void stepOnce() override {
        Tour::stepOnce();
        if (++frames_ % kFramesBetweenDraws == 0 || !scene()) draw();
    }

    int frames_ = 0;
};

/// Every game is played, but the harness has no sound.
double peakOfPlayedTour() {
    MemoryTour().run();
    return peakResidentMebibytes();
}

/// The real program in a window, with its movie and its sound, but nobody touches it.
double peakOfProgram() {
    const XServer screen(kWindowWidth, kWindowHeight);
    const ScratchFolder save;
    return ProbedProgram("tavvy", "../lib/libtavvy-probe-visits.so", {"--data-dir", save.path()}, screen.display())
        .await("peak_rss_mib");
}

double peakOfLaunch(const XServer& screen, const ScratchFolder& save) {
    return ProbedProgram("tavvy", "../lib/libtavvy-probe-launch.so", {"--data-dir", save.path()}, screen.display())
        .await("peak_rss_mib");
}

/// The real program launched untouched into the hub, as a new user first sees it: with a new data folder and nothing
/// cached by the layers below, so the first launch makes its settings and shows the day's gift. Then launched again.
std::pair<double, double> peaksOfLaunches() {
    const XServer screen(kNarrowWidth, kWindowHeight);
    const ScratchFolder save;
    const ScratchFolder cache;
    setenv("XDG_CACHE_HOME", cache.path().c_str(), true);
    const double first = peakOfLaunch(screen, save);
    return {first, peakOfLaunch(screen, save)};
}

void benchMemory() {
    const double played = peakOfPlayedTour();
    report("played_peak_rss_mib", played);
    const double program = peakOfProgram();
    report("program_peak_rss_mib", program);
    const auto [first, later] = peaksOfLaunches();
    report("first_launch_peak_rss_mib", first);
    report("later_launch_peak_rss_mib", later);
    report("peak_rss_mib", std::max({played, program, first, later}));
}

const Benchmark memory("memory", benchMemory);

}  // namespace
}  // namespace tavvy::bench
