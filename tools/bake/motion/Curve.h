#pragma once

#include "core/Text.h"

#include <functional>

namespace bake {

/// A value for every time in seconds, also before the first key and after the last.
using Curve = std::function<double(double)>;

/// The values of one line of a motion, such as "0:0 .3:-20 out", "0 10 0" or "sin 8".
class KeyList {
public:
    explicit KeyList(const std::string& text);

    /// Whether its keys take their times from the motion's length.
    bool isSpread() const;
    double lastTime() const;
    /// `number` reads one value; `rest` is what a wave swings about; `order` is the target's place in its list.
    Curve curve(double duration, const std::function<double(const std::string&)>& number, double rest,
                size_t order) const;
    /// (time, text) for values that are names.
    std::vector<std::pair<double, std::string>> timedTexts(double duration) const;

private:
    struct Key {
        std::optional<double> time;
        std::string value;
        std::string easing;
    };

    double timeOf(size_t index, double duration) const;

    std::vector<Key> keys_;
    bool isWave_ = false;
    double lag_ = 0;
};

/// A key of a sampled motion. From it the values run straight to the next one's, unless they hold.
struct Sample {
    int frame = 0;
    std::vector<double> values;
    bool holds = false;
};

constexpr double kFramesPerSecond = 60;

/// The number of frames that a motion lasts; at least 1.
int framesIn(double seconds);

/// Few keys that follow the curves, at every frame, to within `tolerance`.
std::vector<Sample> sample(const std::vector<Curve>& curves, double duration, double tolerance);

}  // namespace bake
