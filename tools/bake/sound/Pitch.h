#pragma once

#include <vector>

namespace bake::sound {

/// The pitch of a voice, frame by frame.
struct PitchTrack {
    static constexpr double kFrameSeconds = 0.01;
    /// In hertz; 0 where nothing is voiced.
    std::vector<double> hertz;

    /// Of the voiced frames: the median, and the semitones between the 10th and the 90th percentile.
    double median() const;
    double spread() const;
};

/// Follows the pitch of one speaker from 70 to 700 Hz in mono samples of any rate from 8 kHz up.
PitchTrack trackPitch(const std::vector<float>& mono, int rate);

/// The value below which that share of the values lie; 0 for none.
double percentile(std::vector<double> values, double share);

/// Semitones from one frequency up to another.
double semitonesBetween(double lowHertz, double highHertz);

}  // namespace bake::sound
