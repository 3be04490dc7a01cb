#include "sound/Speech.h"

#include "core/Error.h"
#include "core/Files.h"
#include "core/Process.h"
#include "core/Text.h"
#include "sound/Pitch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bake::sound {
namespace {

constexpr const char* kStatisticalSpeaker = "slt-hts";
constexpr const char* kStatisticalVoice = "(voice_cmu_us_slt_arctic_hts)";
constexpr int kFittingTries = 4;
/// Lengths don't follow the pace exactly, so each try aims a little short.
constexpr double kFittingMargin = 1.02;
constexpr double kEdgeFadeSeconds = 0.008;
/// What is fainter than this, below the loudest, is silence at either end.
constexpr double kSilentDecibels = -50;
/// Kept before the first sound and after the last: the breath of a "p" or an "h" is faint, but it is a word's start.
constexpr double kOnsetSeconds = 0.04;
constexpr double kReleaseSeconds = 0.06;
constexpr int kAnalysisRate = 16000;
/// The pitch is moved at this rate.
constexpr int kWorkingRate = 48000;
/// A line is made livelier than it was spoken by at most this factor, and never flatter.
constexpr double kMostLivelier = 2.5;
/// How far one moment's pitch may be bent from where it was spoken, in semitones.
constexpr double kMostBend = 7;
/// Frames over which the bends are smoothed, so that no syllable warbles.
constexpr int kBendSmoothing = 15;
/// In the normal curve, 10th to 90th percentile span this many standard deviations.
constexpr double kDeviationsInSpread = 2.56;

/// SoX effects: no rumble, clearer consonants, even syllables.
constexpr const char* kPolish =
    "highpass 120 equalizer 3000 1q 3 compand 0.002,0.08 6:-60,-60,-30,-24,-9,-13 0 -90 0.003";
constexpr const char* kShortenPauses = "silence -l 0 -1 0.07 -44d";

std::vector<float> floatsOf(const std::string& bytes) {
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

/// The statistical voice speaks at its own pitch; `rate` is relative to its own pace.
void speakStatistically(const std::string& text, double rate, const TempDir& folder, const std::string& wave) {
    writeFile(folder / "words.txt", text);
    const std::string pace = "(set! hts_engine_params (cons '(\"-r\" " + toText(rate) + ") hts_engine_params))";
    runProgram({"text2wave", "-eval", kStatisticalVoice, "-eval", pace, folder / "words.txt", "-o", wave});
}

/// The small synthesizer sets the pitch itself.
void speakSimply(const Voice& voice, const std::string& text, double rate, const std::string& wave) {
    const double deviation = voice.pitch * (std::exp2(voice.range / kDeviationsInSpread / 12) - 1);
    Strings flite = {"flite", "-voice", voice.speaker, "-t", text, "-o", wave};
    for (const auto& [feature, value] : {std::pair{"int_f0_target_mean=", voice.pitch},
                                         {"int_f0_target_stddev=", deviation},
                                         {"duration_stretch=", 1 / rate}}) {
        flite.insert(flite.end(), {"--setf", feature + toText(value)});
    }
    runProgram(flite);
}

/// For each frame, the semitones by which it is bent from where it was spoken: away from the middle, to liven it up.
std::vector<double> bendsOf(const PitchTrack& track, double livelier) {
    const double middle = track.median();
    std::vector<double> bends(track.hertz.size(), 0);
    double held = 0;
    for (size_t i = 0; i < bends.size(); ++i) {
        if (track.hertz[i] > 0) {
            held = std::clamp((livelier - 1) * semitonesBetween(middle, track.hertz[i]), -kMostBend, kMostBend);
        }
        bends[i] = held;
    }
    std::vector<double> smooth(bends.size(), 0);
    for (size_t i = 0; i < bends.size(); ++i) {
        const size_t first = i >= kBendSmoothing / 2 ? i - kBendSmoothing / 2 : 0;
        const size_t end = std::min(bends.size(), i + kBendSmoothing / 2 + 1);
        for (size_t j = first; j < end; ++j) smooth[i] += bends[j] / static_cast<double>(end - first);
    }
    return smooth;
}

/// Moves the pitch to the voice's, and widens its swings, while the resonances of the throat stay where they are.
void repitch(const Voice& voice, const TempDir& folder, const std::string& wave, const std::string& output) {
    const std::string mono = folder / "mono.wav";
    runProgram({"sox", "-R", wave, "-r", toText(kWorkingRate), "-c", "1", "-b", "16", mono});
    const PitchTrack track = trackPitch(
        floatsOf(runProgram({"sox", "-R", mono, "-t", "f32", "-r", toText(kAnalysisRate), "-"})), kAnalysisRate);
    if (track.median() <= 0) throw Error("the voice gave no pitch to follow");

    Strings rubberband = {"rubberband", "-q",      "--fine",
                          "--formant",  "--pitch", toText(semitonesBetween(track.median(), voice.pitch)),
                          mono,         output};
    const double livelier = std::clamp(voice.range / track.spread(), 1.0, kMostLivelier);
    if (livelier > 1) {
        std::string map;
        const std::vector<double> bends = bendsOf(track, livelier);
        const double framesPerStep = PitchTrack::kFrameSeconds * kWorkingRate;
        for (size_t i = 0; i < bends.size(); ++i) {
            map += toText(std::round(static_cast<double>(i) * framesPerStep)) + " " + toText(bends[i]) + "\n";
        }
        writeFile(folder / "bends.txt", map);
        rubberband.insert(rubberband.end() - 2, {"--pitchmap", folder / "bends.txt"});
    }
    runProgram(rubberband);
}

/// Cuts the silence from either end, all but a breath.
void trimEnds(Clip& clip) {
    const float faint = clip.peak() * static_cast<float>(factorOf(kSilentDecibels));
    const auto isHeard = [faint](float sample) { return std::abs(sample) > faint; };
    const auto first =
        static_cast<size_t>(std::find_if(clip.samples.begin(), clip.samples.end(), isHeard) - clip.samples.begin()) /
        kChannels;
    const auto end =
        clip.frames() -
        static_cast<size_t>(std::find_if(clip.samples.rbegin(), clip.samples.rend(), isHeard) - clip.samples.rbegin()) /
            kChannels;
    const size_t start = first - std::min(first, framesIn(kOnsetSeconds));
    const size_t stop = std::min(clip.frames(), end + framesIn(kReleaseSeconds));
    clip.samples = {clip.samples.begin() + static_cast<std::ptrdiff_t>(start * kChannels),
                    clip.samples.begin() + static_cast<std::ptrdiff_t>(std::max(start, stop) * kChannels)};
}

Clip speakAt(const Voice& voice, const std::string& text, double rate, bool isHurried) {
    const TempDir folder;
    std::string wave = folder / "speech.wav";
    if (voice.speaker == kStatisticalSpeaker) {
        speakStatistically(text, rate, folder, wave);
        repitch(voice, folder, wave, folder / "pitched.wav");
        wave = folder / "pitched.wav";
    } else {
        speakSimply(voice, text, rate, wave);
    }

    Strings sox = split(join({"-t f32 -c", toText(kChannels), "- norm -9 rate", toText(kSampleRate), kPolish,
                              isHurried ? kShortenPauses : ""},
                             " "));
    sox.insert(sox.begin(), {"sox", "-R", "--temp", folder.path(), wave});
    Clip clip;
    clip.samples = floatsOf(runProgram(sox));
    clip.resize(clip.frames());
    if (clip.peak() == 0) throw Error("'" + text + "' makes no sound");
    trimEnds(clip);
    clip.fade(kEdgeFadeSeconds, kEdgeFadeSeconds);
    return clip;
}

}  // namespace

Clip speak(const Voice& voice, const std::string& text, double limit) {
    Clip clip = speakAt(voice, text, voice.pace, false);
    // A character's slower pace gives way first, then the speaker's own is hurried a little.
    const double quickest = std::max(voice.pace, kMostHurry);
    double pace = voice.pace;
    for (int i = 0; i < kFittingTries && limit > 0 && clip.seconds() > limit && pace < quickest; ++i) {
        // Shorter pauses come before quicker words.
        if (i > 0) pace = std::min(quickest, pace * kFittingMargin * clip.seconds() / limit);
        clip = speakAt(voice, text, pace, true);
    }
    return clip;
}

}  // namespace bake::sound
