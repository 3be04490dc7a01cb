/*
 * Renders a tone or noise layer as a number of grains mixed into one clip. `renderWave` takes the
 * options of the whole scatter, while `Wave` takes those of a single grain and renders it anew
 * each time at a shifted pitch. One `Dice` serves both the scatter and the noise, so the order of
 * the rolls is part of the sound: an added or moved roll changes what follows it.
 */
#include "sound/Waves.h"

#include "core/Error.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace bake::sound {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kLowestHz = 20;
constexpr double kHighestHz = 16000;

/// The same numbers on every machine, which the standard distributions don't promise.
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}

    /// From -1 to 1.
    double roll() { return 2.0 * static_cast<double>(engine_()) / std::mt19937::max() - 1; }

private:
    std::mt19937 engine_;
};

/// A state-variable filter, which stays stable while its centre sweeps.
class BandPass {
public:
    double filter(double input, double hz, double q) {
        // The tangent grows without bound towards half the sample rate, so `hz` must stay below
        // that.
        const double g = std::tan(std::numbers::pi * hz / kSampleRate);
        const double band = (band_ + g * (input - low_)) / (1 + g * (g + 1 / q));
        low_ += 2 * g * band;
        band_ = 2 * band - band_;
        // The band's gain at its centre is `q`; dividing by it keeps the centre at 1, however
        // narrow the band.
        return band / q;
    }

private:
    double band_ = 0;
    double low_ = 0;
};

/// A swing of `depth`, `hz` times a second.
struct Wobble {
    explicit Wobble(std::pair<double, double> option) : hz(option.first), depth(option.second) {}
    double at(double seconds) const { return depth * std::sin(kTurn * hz * seconds); }

    double hz;
    double depth;
};

class Wave {
public:
    explicit Wave(Layer& layer)
        : isNoise_(layer.source() == "noise"),
          seconds_(layer.takePositive("time", 0.2)),
          hz_{layer.takeList("hz", {1000})},
          shape_{layer.takeList("shape", {1})},
          decay_(layer.take("decay", 0)),
          fade_(layer.takePair("fade", {0.004, 0.02})),
          vibrato_(layer.takePair("vibrato", {0, 0})),
          flutter_(layer.takePair("flutter", {0, 0})),
          q_(isNoise_ ? layer.takePositive("q", 1) : 1),
          harmonics_(isNoise_ ? std::vector<double>() : layer.takeList("harmonics", {1})) {}

    Clip render(double pitchFactor, Dice& dice) const {
        Clip clip;
        clip.resize(framesIn(seconds_));
        BandPass filters[2];
        double phase = 0;
        for (std::size_t frame = 0; frame < clip.frames(); ++frame) {
            const double now = static_cast<double>(frame) / kSampleRate;
            const double progress = now / seconds_;
            // Vibrato's depth is a fraction of the pitch: 0.01 at 1000 Hz swings from 990 to 1010.
            // The clamp comes last, so that no glide, shift or swing leaves the range.
            const double hz =
                std::clamp(hz_.at(progress) * pitchFactor * (1 + vibrato_.at(now)), kLowestHz, kHighestHz);
            // Two filters in a row make the band's slopes steeper. Each has its own state, which
            // starts from rest with every grain.
            const double wave =
                isNoise_ ? filters[1].filter(filters[0].filter(dice.roll(), hz, q_), hz, q_) : toneAt(phase);
            // `decay_` is in decibels over the whole length: with 40, the grain is 20 dB down
            // halfway.
            const double volume = shape_.at(progress) * factorOf(-decay_ * progress) * (1 + flutter_.at(now));
            std::fill_n(&clip.samples[frame * kChannels], kChannels, static_cast<float>(wave * volume));
            // Summing the steps keeps the wave unbroken while `hz` changes; a phase worked out
            // from `now * hz` would jump.
            phase += kTurn * hz / kSampleRate;
        }
        clip.fade(fade_.first, fade_.second);
        return clip;
    }

private:
    double toneAt(double phase) const {
        double sum = 0;
        int multiple = 0;
        // The list starts at the fundamental: {1, 0.5} adds the second harmonic at half strength.
        for (const double strength : harmonics_) sum += strength * std::sin(phase * ++multiple);
        return sum;
    }

    // Must stay declared before `q_` and `harmonics_`, whose initializers read it.
    bool isNoise_;
    double seconds_;
    Curve hz_;
    Curve shape_;
    double decay_;
    std::pair<double, double> fade_;
    Wobble vibrato_;
    Wobble flutter_;
    double q_;
    std::vector<double> harmonics_;
};

}  // namespace

Clip renderWave(Layer& layer) {
    if (!layer.words().empty()) throw Error(layer.source() + " takes no notes: '" + layer.words().front() + "'");
    const Wave wave(layer);
    const int times = static_cast<int>(layer.takePositive("times", 1));
    const double every = layer.takePositive("every", 0.1);
    const double scatter = layer.take("scatter", 0);
    const double vary = layer.take("vary", 0);
    const double climb = layer.take("climb", 0);
    const Curve swell{layer.takeList("swell", {1})};
    Dice dice(static_cast<unsigned>(layer.takePositive("seed", 1)));

    Clip clip;
    for (int i = 0; i < times; ++i) {
        // Runs from 0 for the first grain to 1 for the last; a single grain stays at 0, without
        // dividing by zero.
        const double progress = static_cast<double>(i) / std::max(1, times - 1);
        // Rolls even if `vary` is 0, so that setting it leaves the later random numbers as they
        // were.
        const double semitones = climb * progress + vary * dice.roll();
        Clip grain = wave.render(std::exp2(semitones / 12), dice);
        grain.amplify(swell.at(progress) * (1 + scatter * dice.roll() / 2));
        // With `every` 0.1 and `scatter` 1, the third grain starts between 0.15 and 0.25 seconds.
        // The first could fall before the clip's start, hence the floor at 0.
        clip.add(grain, std::max(0.0, every * (i + scatter * dice.roll() / 2)));
    }
    return clip;
}

}  // namespace bake::sound
