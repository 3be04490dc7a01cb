#pragma once

#include <cstddef>
#include <vector>

namespace bake::sound {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;

/// The number of frames in a time.
std::size_t framesIn(double seconds);
double factorOf(double decibels);
double decibelsOf(double factor);

/// A stereo sound. Full scale is 1.
struct Clip {
    /// Left and right by turns.
    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / kChannels; }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
    void resize(std::size_t frameCount) { samples.resize(frameCount * kChannels); }

    float peak() const;
    /// Of the loudest 400 ms, in LUFS: one measure that suits a click as well as a tune. Silence is minus infinity.
    double loudness() const;

    /// Mixes `other` in from a time on, and grows to hold it.
    void add(const Clip& other, double atSeconds);
    void amplify(double factor);
    /// From -1, left, to 1, right.
    void pan(double position);
    /// Takes the edge off whatever lies above `hz`.
    void soften(double hz);
    /// Makes it `lufs` loud, or as nearly as leaves headroom for other sounds. With `limitsPeaks` it reaches `lufs`,
    /// and the few peaks that would rise above the headroom are held down instead.
    void level(double lufs, bool limitsPeaks = false);
    /// Holds every sample within that many decibels of full scale, by turning down smoothly what comes near them.
    void limitPeaks(double decibels);
    /// The ramps keep the power even where a fade-out overlaps a fade-in.
    void fade(double inSeconds, double outSeconds);
    /// Drops the end that is too faint to hear.
    void trimTail();
    /// Makes a loop of that length: what rings on beyond its end is mixed into its start.
    void wrap(double loopSeconds);
};

}  // namespace bake::sound
