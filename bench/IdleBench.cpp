#include "Bench.h"
#include "ProbedProgram.h"
#include "XServer.h"
#include "framework/Prelude.h"
#include "support/ScratchFolder.h"

namespace tavvy::bench {
namespace {

using namespace std::string_literals;

constexpr int kWidth = 1363;
constexpr int kHeight = 768;

/// The battery's cost of a game that nobody touches: the cores that the real program keeps busy in a window.
void benchIdle() {
    const XServer screen(kWidth, kHeight);
    const ScratchFolder save;
    ProbedProgram program("tavvy", "../lib/libtavvy-probe-idle.so", {"--data-dir"s, save.path()}, screen.display());
    for (const char* figure :
         {"idle_hub_pictures_per_second", "idle_hub_cores", "idle_room_pictures_per_second", "idle_room_cores"}) {
        report(figure, program.await(figure));
    }
}

const Benchmark idle("idle", benchIdle);

}  // namespace
}  // namespace tavvy::bench
