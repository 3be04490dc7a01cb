#include <algorithm>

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

void benchMemory() {
    const double played = peakOfPlayedTour();
    report("played_peak_rss_mib", played);
    const double program = peakOfProgram();
    report("program_peak_rss_mib", program);
    report("peak_rss_mib", std::max(played, program));
}

const Benchmark memory("memory", benchMemory);

}  // namespace
}  // namespace tavvy::bench
