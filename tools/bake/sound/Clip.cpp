/*
 * Measures and shapes stereo sounds in place, as samples that alternate left and right, so that
 * each step counts in whole frames or strides by the channel count. Levels are reckoned in
 * decibels and turned into plain factors just before they are applied. Levelling builds on the
 * peak, the loudness meter and the limiter, while trimming ends with a short fade so that the cut
 * doesn't click.
 */
#include "sound/Clip.h"

#include "core/Error.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bake::sound {
namespace {

constexpr double kHeadroomDecibels = -3;
constexpr double kFaintDecibels = -48;
constexpr double kLoudnessHopSeconds = 0.1;
constexpr double kTrimFadeSeconds = 0.02;
/// The limiter turns down over this time before a peak, and back up over about this one after it.
constexpr double kLimiterAttackSeconds = 0.004;
constexpr double kLimiterReleaseSeconds = 0.08;
/// The loudness moves a little as peaks are limited, so it is measured again this many times.
constexpr int kLevellingPasses = 3;

// A quarter sine: at the same place in an overlap, the squares of a rising and a falling ramp add
// up to 1. The length must not be 0, which the loops in `fade` ensure by not running then.
double ramp(std::size_t frame, std::size_t length) {
    return std::sin(std::numbers::pi / 2 * static_cast<double>(frame) / static_cast<double>(length));
}

}  // namespace

// Rounds to the nearest frame, so 0.02 s is 882 frames. The time must not be negative, since the
// result is unsigned.
std::size_t framesIn(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

double factorOf(double decibels) { return std::pow(10, decibels / 20); }

double decibelsOf(double factor) { return 20 * std::log10(factor); }

float Clip::peak() const {
    float highest = 0;
    for (const float sample : samples) highest = std::max(highest, std::abs(sample));
    return highest;
}

double Clip::loudness() const {
    ebur128_state* meter = ebur128_init(kChannels, kSampleRate, EBUR128_MODE_M);
    const std::size_t hop = framesIn(kLoudnessHopSeconds);
    double loudest = -HUGE_VAL;
    // The meter looks back over 400 ms, so reading it every 100 ms lets its windows overlap and a
    // short burst isn't split between two of them.
    for (std::size_t frame = 0; frame < frames(); frame += hop) {
        ebur128_add_frames_float(meter, &samples[frame * kChannels], std::min(hop, frames() - frame));
        double now = -HUGE_VAL;
        ebur128_loudness_momentary(meter, &now);
        loudest = std::max(loudest, now);
    }
    ebur128_destroy(&meter);
    return loudest;
}

void Clip::add(const Clip& other, double atSeconds) {
    const std::size_t start = framesIn(atSeconds);
    // Growing comes first and fills the new part with silence, so that the mix can simply add.
    resize(std::max(frames(), start + other.frames()));
    for (std::size_t i = 0; i < other.samples.size(); ++i) samples[start * kChannels + i] += other.samples[i];
}

void Clip::amplify(double factor) {
    for (float& sample : samples) sample *= static_cast<float>(factor);
}

void Clip::pan(double position) {
    // The squares of the two gains add up to 2 at every position, which keeps the power even; the
    // centre leaves both sides at 1. A position outside -1 to 1 would give the root of a negative
    // number.
    const float gains[kChannels] = {static_cast<float>(std::sqrt(1 - position)),
                                    static_cast<float>(std::sqrt(1 + position))};
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= gains[i % kChannels];
}

void Clip::soften(double hz) {
    const auto follow = static_cast<float>(1 - std::exp(-2 * std::numbers::pi * hz / kSampleRate));
    for (int pass = 0; pass < 2; ++pass) {
        // Each sample moves a part of the way from the one before it in the same channel, already
        // softened, to its own value. At 4000 Hz that part is about 0.43. The first frame has none
        // before it and stays as it is.
        for (std::size_t i = kChannels; i < samples.size(); ++i) {
            samples[i] = samples[i - kChannels] + follow * (samples[i] - samples[i - kChannels]);
        }
    }
}

void Clip::level(double lufs, bool limitsPeaks) {
    // Silence has a loudness of minus infinity, which would ask for an infinite gain.
    if (peak() == 0) return;
    if (!limitsPeaks) {
        // The smaller gain wins. From -22 to -16 LUFS takes a factor of about 2, but a peak of 0.5
        // allows only 0.708 / 0.5, or about 1.42.
        amplify(std::min(factorOf(lufs - loudness()), factorOf(kHeadroomDecibels) / peak()));
        return;
    }
    for (int pass = 0; pass < kLevellingPasses; ++pass) {
        amplify(factorOf(lufs - loudness()));
        // Limiting comes last in each pass, so the ceiling holds at the end even if the loudness
        // is slightly off.
        limitPeaks(kHeadroomDecibels);
    }
}

void Clip::limitPeaks(double decibels) {
    const auto ceiling = static_cast<float>(factorOf(decibels));
    // One gain for both channels of a frame, so that limiting doesn't shift the sound sideways.
    std::vector<float> gains(frames(), 1);
    for (std::size_t frame = 0; frame < frames(); ++frame) {
        for (int channel = 0; channel < kChannels; ++channel) {
            const float sample = std::abs(samples[frame * kChannels + channel]);
            if (sample > ceiling) gains[frame] = std::min(gains[frame], ceiling / sample);
        }
    }
    // Down in a ramp that ends on each peak, then slowly up again.
    const auto attack = static_cast<float>(1 / (kLimiterAttackSeconds * kSampleRate));
    // Runs backwards so that each gain can prepare for the one after it. Both this pass and the
    // next only ever lower gains, so no peak gets back above the ceiling.
    for (std::size_t frame = frames(); frame-- > 1;)
        gains[frame - 1] = std::min(gains[frame - 1], gains[frame] + attack);
    const auto release = static_cast<float>(std::exp(-1 / (kLimiterReleaseSeconds * kSampleRate)));
    for (std::size_t frame = 1; frame < frames(); ++frame) {
        gains[frame] = std::min(gains[frame], 1 - (1 - gains[frame - 1]) * release);
    }
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= gains[i / kChannels];
}

void Clip::fade(double inSeconds, double outSeconds) {
    const std::size_t in = std::min(framesIn(inSeconds), frames());
    const std::size_t out = std::min(framesIn(outSeconds), frames());
    for (std::size_t i = 0; i < in * kChannels; ++i) samples[i] *= static_cast<float>(ramp(i / kChannels, in));
    for (std::size_t i = 0; i < out * kChannels; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(ramp(i / kChannels, out));
    }
}

void Clip::trimTail() {
    const double faint = peak() * factorOf(kFaintDecibels);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [faint](float s) { return std::abs(s) >= faint; });
    // The distance to the reverse end is the index of the last loud sample plus 1; one more rounds
    // up to a whole frame. Index 4 gives (5 + 1) / 2 = 3 frames.
    resize(static_cast<std::size_t>(samples.rend() - last + 1) / kChannels);
    fade(0, kTrimFadeSeconds);
}

void Clip::wrap(double loopSeconds) {
    const std::size_t length = framesIn(loopSeconds) * kChannels;
    if (length == 0) throw Error("the loop is too short");
    // A tail longer than the loop goes round several times. A sound shorter than the loop skips
    // this and is filled up with silence below.
    for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

}  // namespace bake::sound
