#include <algorithm>
#include <map>

#include "Bench.h"
#include "FillFloor.h"
#include "Tour.h"
#include "app/Loading.h"
#include "engine/render/GL.h"

namespace tavvy::bench {
namespace {

/// Only one frame in so many is drawn and timed, to keep the tour short. A prime falls in with no rhythm of the game's.
constexpr int kFramesPerSample = 13;
constexpr double kSlowFraction = 0.95;

/// Times whole frames of play (touches, step and drawing), each followed by a frame of the fill floor.
class FrameTour : public Tour {
public:
    void reportScenes() const {
        double worst = 0;
        for (const auto& [scene, samples] : samples_) {
            const double slowFrame = percentile(samples.frames, kSlowFraction), floor = median(samples.floors);
            report(nameOf(scene) + "_p95_ms", slowFrame);
            report(nameOf(scene) + "_floor_ms", floor);
            report(nameOf(scene) + "_ratio", slowFrame / floor);
            worst = std::max(worst, slowFrame / floor);
        }
        report("worst_scene_ratio", worst);
    }

private:
    struct Samples {
        std::vector<double> frames;
        std::vector<double> floors;
    };

    void sendTouch(TouchPhase phase, int finger, Vec2 point) override {
        milliseconds_ += millisecondsOf([&] { Tour::sendTouch(phase, finger, point); });
    }

    void stepOnce() override {
        milliseconds_ += millisecondsOf([this] { Tour::stepOnce(); });
        if (++frames_ % kFramesPerSample == 0 && scene() && !Loading::isLoading()) {
            Samples& samples = samples_[sceneNumber()];
            samples.frames.push_back(milliseconds_ + millisecondsOf([this] { draw(); }));
            samples.floors.push_back(millisecondsOf([this] { floor_.drawFrame(); }));
        }
        glFinish();  // What an undrawn frame has painted off screen is no part of the next.
        milliseconds_ = 0;
    }

    const FillFloor floor_;
    int frames_ = 0;
    double milliseconds_ = 0;
    std::map<GameNumber, Samples> samples_;
};

void benchScenes() {
    FrameTour tour;
    tour.run();
    tour.reportScenes();
}

const Benchmark scenes("scenes", benchScenes);

}  // namespace
}  // namespace tavvy::bench
