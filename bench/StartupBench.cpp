#include <optional>

#include "Bench.h"
#include "ProbedProgram.h"
#include "framework/Prelude.h"
#include "support/ScratchFolder.h"

namespace tavvy::bench {
namespace {

using namespace std::string_literals;

constexpr int kLaunches = 30;

/// From the launch of the real program to its first picture, over the same for a bare window.
void benchStartup() {
    const ScratchFolder save;
    const auto launch = [&](const char* name) {
        std::optional<ProbedProgram> program;
        return millisecondsOf([&] {
            // The bare window's size: off screen the game would fit a smaller screen.
            program.emplace(name, "../lib/libtavvy-probe-first-picture.so",
                            std::vector{"--data-dir"s, save.path(), "--size"s, "1363x768"s});
            program->await("pictures");
        });
    };
    reportRatioOfTimes(
        "startup", [&] { return launch("tavvy"); }, [&] { return launch("tavvy-bare-window"); }, kLaunches);
}

const Benchmark startup("startup", benchStartup);

}  // namespace
}  // namespace tavvy::bench
