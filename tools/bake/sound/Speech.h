#pragma once

#include "sound/Clip.h"

#include <string>

namespace bake::sound {

struct Voice {
    /// `slt-hts`, the statistical voice of the speech system, or a voice of the small synthesizer, such as `awb`.
    std::string speaker;
    /// The median pitch, in hertz.
    double pitch;
    /// How lively: the semitones between the low and the high of most of its syllables.
    double range;
    /// Above 1 is quicker than the speaker's own pace.
    double pace;
};

/// The most a line is hurried beyond its speaker's own pace to fit its time.
inline constexpr double kMostHurry = 1.15;

/// Starts and ends without silence. With a `limit` above 0 the words are hurried to fit into that many seconds: a
/// voice's slower `pace` gives way to its speaker's own, and that is quickened by at most `kMostHurry`. A line that
/// can't fit runs on.
Clip speak(const Voice& voice, const std::string& text, double limit);

}  // namespace bake::sound
