#include "Bench.h"
#include "FillFloor.h"
#include "support/GameDriver.h"
#include "support/HubWalk.h"

namespace tavvy::bench {
namespace {

/// Whole frames of the drifting hub: where it opens, and over the lagoon, which has the most waving sea.
void benchHub() {
    constexpr float kUntilItDrifts = 7;
    test::GameDriver game;
    game.launchWithoutGift();
    const FillFloor floor;
    const auto measure = [&](const char* name) {
        game.wait(kUntilItDrifts);
        const auto frame = [&] {
            game.step();
            game.draw();
        };
        reportRatio(name, frame, [&] { floor.drawFrame(); });
    };
    measure("hub");
    test::dragHubTo(game, "fish");
    measure("hub_lagoon");
}

const Benchmark hub("hub", benchHub);

}  // namespace
}  // namespace tavvy::bench
