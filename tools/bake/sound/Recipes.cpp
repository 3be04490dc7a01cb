/*
 * Makes finished clips from rows of YAML: tunes, effects and spoken lines. Tunes and effects share
 * one path, in which each layer is rendered, set to its gain and added to a mix; a tune does so
 * against a score of bars and chords, an effect against an empty one. Each result is brought to
 * the loudness of its kind as the last step, so levels inside a mix matter only relative to each
 * other.
 */
#include "sound/Recipes.h"

#include "core/Error.h"
#include "core/Text.h"
#include "sound/Instruments.h"
#include "sound/Speech.h"
#include "sound/Waves.h"

#include <algorithm>

namespace bake::sound {
namespace {

constexpr double kSecondsPerMinute = 60;
constexpr double kSilenceSeconds = 0.1;
/// The share of an effect's `time` over which it dies away.
constexpr double kCutFadeShare = 0.25;

// A list or map under the key is refused just like a missing one.
std::string required(const YAML::Node& row, const char* key) {
    if (!row[key].IsDefined() || !row[key].IsScalar()) throw Error(std::string("'") + key + "' is missing");
    return row[key].Scalar();
}

double numberOr(const YAML::Node& row, const char* key, double fallback) {
    return row[key] ? toNumber(required(row, key)) : fallback;
}

double positive(const YAML::Node& row, const char* key) {
    const double value = toNumber(required(row, key));
    if (value <= 0) throw Error(std::string("'") + key + "' must be above 0");
    return value;
}

/// Puts each phrase in place of its "$name".
std::string withPhrases(const std::string& text, const YAML::Node& row) {
    std::string result;
    for (const std::string& word : split(text)) {
        if (word[0] == '$' && !row["phrases"]) throw Error("no phrases for '" + word + "'");
        result += (word[0] == '$' ? required(row["phrases"], word.c_str() + 1) : word) + ' ';
    }
    return result;
}

std::vector<std::string> linesOf(const YAML::Node& layers) {
    if (!layers) throw Error("'layers' is missing");
    return layers.IsSequence() ? layers.as<std::vector<std::string>>() : std::vector{layers.as<std::string>()};
}

/// Every layer is made equally loud before its own gain applies, so a mix can be judged from its recipe.
Clip mix(const std::vector<std::string>& lines, const Score& score) {
    Clip sum;
    for (const std::string& line : lines) {
        Layer layer(line);
        const bool isWave = layer.source() == "tone" || layer.source() == "noise";
        Clip clip = isWave ? renderWave(layer) : renderInstrument(layer, score);
        // Must come before the gain, which is worked out from the loudness and has no meaning for
        // silence.
        if (clip.peak() == 0) throw Error(layer.source() + " makes no sound");
        // A layer that measures -20 with a gain of -6 is raised by 14 dB and ends up at -6.
        clip.amplify(factorOf(layer.take("gain", 0) - clip.loudness()));
        clip.pan(std::clamp(layer.take("pan", 0), -1.0, 1.0));
        sum.add(clip, std::max(0.0, layer.take("at", 0)));
        layer.finish();
    }
    return sum;
}

Score scoreOf(const YAML::Node& row) {
    // A tempo of 120 gives 0.5 seconds a beat. `beats` is cut to a whole number.
    Score score{kSecondsPerMinute / positive(row, "tempo"),
                static_cast<int>(positive(row, "beats")),
                numberOr(row, "swing", 0),
                {}};
    // Spaces separate bars and commas the chords that share one: "C F,G C" is three bars, the
    // second split in two.
    for (const std::string& bar : split(withPhrases(required(row, "chords"), row), " ")) {
        std::vector<Chord> chords;
        for (const std::string& name : split(bar, ",")) chords.push_back(Chord::parse(name));
        // Bars without chords are left out; the chord lookup of the notes relies on each bar
        // having one.
        if (!chords.empty()) score.bars.push_back(chords);
    }
    // Also catches `beats` below 1, which was cut to 0.
    if (score.seconds() <= 0) throw Error("the tune has no bars");
    return score;
}

}  // namespace

// Catches misspelt keys; a key that is absent is left to whoever reads it.
void checkKeys(const YAML::Node& row, std::initializer_list<std::string_view> known) {
    if (!row.IsMap()) throw Error("expected a map");
    for (const auto& entry : row) {
        const std::string& key = entry.first.Scalar();
        if (std::ranges::find(known, key) == known.end()) throw Error("unknown key '" + key + "'");
    }
}

Clip renderTune(const YAML::Node& row) {
    checkKeys(row, {"tempo", "beats", "swing", "chords", "phrases", "layers", "once"});
    const Score score = scoreOf(row);
    std::vector<std::string> lines = linesOf(row["layers"]);
    for (std::string& line : lines) line = withPhrases(line, row);
    Clip clip = mix(lines, score);
    // A tune loops unless `once` is true. It is then wrapped at the exact length of its score: 8
    // bars of 4 beats at tempo 120 make 16 seconds.
    if (row["once"].as<bool>(false)) {
        clip.trimTail();
    } else {
        clip.wrap(score.seconds());
    }
    clip.level(kMusicLoudness);
    return clip;
}

Clip renderEffect(const YAML::Node& row) {
    // A row that is just a layer or a list of layers is short for a map with only `layers`. The
    // second call gets a map, so it goes no deeper.
    if (!row.IsMap()) {
        YAML::Node whole;
        whole["layers"] = row;
        return renderEffect(whole);
    }
    checkKeys(row, {"layers", "loop", "time", "gain"});
    // The default score has no bars: times are in seconds, and chords and bar lines are errors.
    Clip clip = mix(linesOf(row["layers"]), Score());
    // Happens for an empty list of layers, since a silent layer has already thrown in `mix`.
    if (clip.samples.empty()) clip.resize(framesIn(kSilenceSeconds));
    if (row["loop"]) {
        clip.wrap(positive(row, "loop"));
    } else {
        clip.trimTail();
    }
    // `time` only shortens. Cut to 2 seconds, an effect fades over its last half second, which
    // hides the cut.
    if (row["time"] && clip.seconds() > positive(row, "time")) {
        clip.resize(framesIn(positive(row, "time")));
        clip.fade(0, clip.seconds() * kCutFadeShare);
    }
    // The row's gain shifts the target: -3 gives -20.
    clip.level(kEffectLoudness + numberOr(row, "gain", 0));
    return clip;
}

Clip renderLine(const YAML::Node& row, const YAML::Node& voices) {
    if (!row.IsSequence() || row.size() < 2 || row.size() > 3) throw Error("a line is [voice, words, seconds at most]");
    const YAML::Node entry = voices[row[0].Scalar()];
    if (!entry) throw Error("unknown voice '" + row[0].Scalar() + "'");
    checkKeys(entry, {"speaker", "pitch", "range", "pace"});
    const Voice voice{required(entry, "speaker"), positive(entry, "pitch"), positive(entry, "range"),
                      positive(entry, "pace")};
    // The third item is optional, and 0 stands for its absence.
    Clip clip = speak(voice, row[1].Scalar(), row[2] ? toNumber(row[2].Scalar()) : 0);
    clip.level(kVoiceLoudness, true);
    return clip;
}

}  // namespace bake::sound
