/*
 * Finds the pitch of a voice by comparing short windows of the signal with themselves a little
 * later; the shift at which they match is the period. Frames that are too quiet are ruled out
 * first, against the loudest frame of the whole recording, and then each remaining one is searched
 * for its period. The statistics leave out the unvoiced frames, which are stored as 0.
 */
#include "sound/Pitch.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace bake::sound {
namespace {

constexpr double kLowestHertz = 70;
constexpr double kHighestHertz = 700;
constexpr double kWindowSeconds = 0.03;
/// How alike a frame must be to itself one period on to count as voiced, from 0 to 1.
constexpr double kVoicedLikeness = 0.6;
/// The shortest period that comes this near to the best is taken: a voice is alike to itself two periods on, too.
constexpr double kOctaveTolerance = 0.9;
/// Frames this far below the loudest are breath and silence.
constexpr double kQuietDecibels = -35;
constexpr double kSemitonesPerOctave = 12;

double energyOf(const float* samples, size_t count) {
    double sum = 0;
    for (size_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
    return sum;
}

/// The normalised likeness of the window to itself `lag` samples on.
double likeness(const float* window, size_t length, size_t lag) {
    double product = 0;
    for (size_t i = 0; i < length; ++i) product += double(window[i]) * window[i + lag];
    const double energies = energyOf(window, length) * energyOf(window + lag, length);
    return energies > 0 ? product / std::sqrt(energies) : 0;
}

// Returns the period in samples, not hertz, or 0 for an unvoiced frame.
double pitchOfFrame(const float* window, size_t length, size_t shortest, size_t longest) {
    std::vector<double> likenesses(longest + 1, 0);
    for (size_t lag = shortest; lag <= longest; ++lag) likenesses[lag] = likeness(window, length, lag);
    const double best = *std::max_element(likenesses.begin(), likenesses.end());
    if (best < kVoicedLikeness) return 0;
    // Stops one short at both ends, as a peak needs two neighbours. With a best of 0.95 at lag 160
    // and a peak of 0.9 at lag 80, the bar is 0.855 and 80 wins: 200 Hz at a rate of 16000, not
    // 100.
    for (size_t lag = shortest + 1; lag < longest; ++lag) {
        const bool isPeak = likenesses[lag] >= likenesses[lag - 1] && likenesses[lag] >= likenesses[lag + 1];
        if (isPeak && likenesses[lag] >= kOctaveTolerance * best) return static_cast<double>(lag);
    }
    // No peak inside the range came near enough, for instance because the best lag is at its edge.
    return static_cast<double>(std::max_element(likenesses.begin(), likenesses.end()) - likenesses.begin());
}

std::vector<double> voiced(const std::vector<double>& hertz) {
    std::vector<double> result;
    std::copy_if(hertz.begin(), hertz.end(), std::back_inserter(result), [](double value) { return value > 0; });
    return result;
}

}  // namespace

PitchTrack trackPitch(const std::vector<float>& mono, int rate) {
    const auto hop = static_cast<size_t>(rate * PitchTrack::kFrameSeconds);
    const auto length = static_cast<size_t>(rate * kWindowSeconds);
    const auto shortest = static_cast<size_t>(rate / kHighestHertz);
    const auto longest = static_cast<size_t>(rate / kLowestHertz);
    PitchTrack track;
    // At 16000 samples a second the window is 480 and the longest lag 228, so 709 samples are
    // needed. Without this check the unsigned subtraction below would wrap around.
    if (mono.size() < length + longest + 1) return track;

    const size_t frames = (mono.size() - length - longest - 1) / hop + 1;
    std::vector<double> energies(frames);
    for (size_t frame = 0; frame < frames; ++frame) energies[frame] = energyOf(&mono[frame * hop], length);
    // Energy is a power, hence the division by 10: -35 dB is about 0.0003 of the loudest. The
    // loudest must be known first, which takes a pass of its own.
    const double quiet = *std::max_element(energies.begin(), energies.end()) * std::pow(10, kQuietDecibels / 10);
    for (size_t frame = 0; frame < frames; ++frame) {
        // The comparison is strict, so that in total silence, where both sides are 0, no frame is
        // searched.
        const double period = energies[frame] > quiet ? pitchOfFrame(&mono[frame * hop], length, shortest, longest) : 0;
        track.hertz.push_back(period > 0 ? rate / period : 0);
    }
    return track;
}

// Takes its own copy because `nth_element` reorders it. Picks the nearest value without
// interpolating: a share of 0.9 of 11 values is the one at index 9.
double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto place = static_cast<size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(place), values.end());
    return values[place];
}

// 220 to 440 Hz gives 12; a fall gives a negative number. Both must be above 0.
double semitonesBetween(double lowHertz, double highHertz) {
    return kSemitonesPerOctave * std::log2(highHertz / lowHertz);
}

double PitchTrack::median() const { return percentile(voiced(hertz), 0.5); }

double PitchTrack::spread() const {
    constexpr double kLow = 0.1;
    constexpr double kHigh = 0.9;
    const std::vector<double> values = voiced(hertz);
    return values.empty() ? 0 : semitonesBetween(percentile(values, kLow), percentile(values, kHigh));
}

}  // namespace bake::sound
