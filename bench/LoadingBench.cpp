#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "Bench.h"
#include "Tour.h"
#include "app/Loading.h"

namespace tavvy::bench {
namespace {

using Time = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr auto kFrame = std::chrono::nanoseconds(std::chrono::seconds(1)) / test::kFramesPerSecond;

/// Times each scene from the moment the one before has gone until it is built. Meanwhile frames come in real time, and
/// are drawn. The harness holds a frame up until its picture is decoded, so the program itself is no slower than this.
class LoadingTour : public Tour {
public:
    void reportScenes() const {
        double worst = 0;
        for (const auto& [scene, times] : times_) {
            report(nameOf(scene) + "_loading_ms", std::ranges::max(times));
            worst = std::max(worst, std::ranges::max(times));
        }
        report("worst_loading_ms", worst);
    }

private:
    void stepOnce() override {
        Tour::stepOnce();
        if (!Loading::isLoading()) return;
        const Loading* curtain = test::findFirst<Loading>();
        if (curtain->isWaitingForScene()) {
            if (!start_) start_ = nextFrame_ = Time::now();
            draw();
            std::this_thread::sleep_until(nextFrame_ += kFrame);
        } else if (start_) {
            times_[curtain->getTarget()].push_back(Milliseconds(Time::now() - *std::exchange(start_, {})).count());
        }
    }

    std::optional<Time::time_point> start_;
    Time::time_point nextFrame_;
    std::map<GameNumber, std::vector<double>> times_;
};

void benchLoading() {
    LoadingTour tour;
    tour.run();
    tour.reportScenes();
}

const Benchmark loading("loading", benchLoading);

}  // namespace
}  // namespace tavvy::bench
