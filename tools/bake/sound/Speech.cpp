#include "sound/Speech.h"

#include "core/Error.h"
#include "core/Files.h"
#include "core/Process.h"
#include "core/Text.h"

#include <algorithm>
#include <cstring>

namespace bake::sound {
namespace {

constexpr double kFastestPace = 1.55;
constexpr int kFittingTries = 5;
/// Lengths don't follow the pace exactly, so each try aims a little short.
constexpr double kFittingMargin = 1.02;
constexpr double kEdgeFadeSeconds = 0.008;

/// SoX effects: no rumble, clearer consonants, even syllables.
constexpr const char* kPolish =
    "highpass 120 equalizer 3000 1q 3 compand 0.002,0.08 6:-60,-60,-30,-24,-9,-13 0 -90 0.003";
constexpr const char* kTrimEnds = "silence 1 0.005 -48d reverse silence 1 0.005 -48d reverse";
constexpr const char* kShortenPauses = "silence -l 0 -1 0.07 -44d";

/// The words are spoken low and slow, then played faster: that raises the resonances along with the pitch, as a
/// smaller throat does.
Clip speakAt(const Voice& voice, const std::string& text, double pace, bool isHurried) {
    const TempDir folder;
    const std::string wave = folder / "speech.wav";
    Strings flite = {"flite", "-voice", voice.speaker, "-t", text, "-o", wave};
    for (const auto& [feature, value] : {std::pair{"int_f0_target_mean=", voice.pitch / voice.youth},
                                         {"int_f0_target_stddev=", voice.range / voice.youth},
                                         {"duration_stretch=", voice.youth / pace}}) {
        flite.insert(flite.end(), {"--setf", feature + toText(value)});
    }
    runProgram(flite);

    Strings sox = split(join({"-t f32 -c", toText(kChannels), "- norm -9 speed", toText(voice.youth), "rate",
                              toText(kSampleRate), kPolish, isHurried ? kShortenPauses : "", kTrimEnds},
                             " "));
    sox.insert(sox.begin(), {"sox", "-R", "--temp", folder.path(), wave});
    const std::string bytes = runProgram(sox);

    Clip clip;
    clip.resize(bytes.size() / sizeof(float) / kChannels);
    if (clip.samples.empty()) throw Error("'" + text + "' makes no sound");
    std::memcpy(clip.samples.data(), bytes.data(), clip.samples.size() * sizeof(float));
    clip.fade(kEdgeFadeSeconds, kEdgeFadeSeconds);
    return clip;
}

}  // namespace

Clip speak(const Voice& voice, const std::string& text, double limit) {
    double pace = voice.pace;
    Clip clip = speakAt(voice, text, pace, false);
    for (int i = 0; i < kFittingTries && limit > 0 && clip.seconds() > limit && pace < kFastestPace; ++i) {
        // Shorter pauses come before quicker words.
        if (i > 0) pace = std::min(kFastestPace, pace * kFittingMargin * clip.seconds() / limit);
        clip = speakAt(voice, text, pace, true);
    }
    return clip;
}

}  // namespace bake::sound
