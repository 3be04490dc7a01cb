/*
 * Turns the words of a layer into timed notes. A reader walks through the words with a running
 * position in beats, from which it derives the current chord, the swing, the accents and the
 * bar-line checks. In a score with bars the words are read again and again until the layer's bars
 * are full; without bars they are read once. Chord names and key names share one parser for their
 * first letters.
 */
#include "sound/Notes.h"

#include "core/Error.h"
#include "core/Text.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace bake::sound {
namespace {

constexpr int kOctave = 12;
constexpr int kHighestKey = 127;
// Positions are sums of fractions such as a third of a beat, so they are compared with this much
// slack, in beats or bars.
constexpr double kTolerance = 1e-6;
constexpr double kSoftForce = 0.7;
constexpr double kOffBeatForce = 0.9;

/// Takes "C", "F#" or "Bb" off the front of the text; returns semitones above C.
int takePitchClass(std::string& text) {
    // A letter's place in the string is its number of semitones above C: D is at 2, F at 5, B at
    // 11.
    const std::size_t semitones = std::string_view("C D EF G A B").find(text.empty() ? '?' : text[0]);
    if (semitones == std::string_view::npos) throw Error("'" + text + "' is not a note");
    // Reading index 1 of a one-letter string is allowed and gives the terminating null. The result
    // can leave the range 0 to 11: "Cb" gives -1.
    const int accidental = text[1] == '#' ? 1 : text[1] == 'b' ? -1 : 0;
    text.erase(0, accidental == 0 ? 1 : 2);
    return static_cast<int>(semitones) + accidental;
}

// Takes exactly one digit as the octave. "C4" gives 0 + 12 * 5 = 60 and "G3" gives 7 + 12 * 4 =
// 55. The upper limit isn't checked here but when the note is played.
int parseKey(const std::string& name) {
    std::string octave = name;
    const int pitchClass = takePitchClass(octave);
    if (octave.size() != 1 || !std::isdigit(octave[0])) throw Error("'" + name + "' is not a note");
    return pitchClass + kOctave * (octave[0] - '0' + 1);
}

/// The first key of that pitch class from `lowest` up.
int keyFrom(int lowest, int pitchClass) { return lowest + ((pitchClass - lowest) % kOctave + kOctave) % kOctave; }

/// The keys of the five-note scale on C from one key to another, up or down.
std::vector<int> runBetween(int from, int to) {
    constexpr std::string_view kScale = "x.x.x..x.x..";
    std::vector<int> keys;
    for (int key = std::min(from, to); key <= std::max(from, to); ++key) {
        if (kScale[key % kOctave] == 'x') keys.push_back(key);
    }
    if (to < from) std::ranges::reverse(keys);
    return keys;
}

/// Semitones from a chord's root up to its degree 1, 3, 5, 7, 8, 10, 12 or 15.
int intervalOf(const Chord& chord, const std::string& degree) {
    static const std::map<std::string, std::pair<std::size_t, int>> kToneAndOctave = {
        {"1", {0, 0}}, {"3", {1, 0}},  {"5", {2, 0}},  {"7", {3, 0}},
        {"8", {0, 1}}, {"10", {1, 1}}, {"12", {2, 1}}, {"15", {0, 2}}};
    const auto entry = kToneAndOctave.find(degree);
    if (entry == kToneAndOctave.end()) throw Error("a chord has no degree " + degree);
    const auto [tone, octave] = entry->second;
    // Degrees pick a tone by its place in the chord, so "3" of a "sus" chord is 5 semitones. A
    // three-note chord has no fourth tone, and its "7" becomes the octave: 12 on "C", but 10 on
    // "C7".
    return (tone < chord.intervals.size() ? chord.intervals[tone] : kOctave) + octave * kOctave;
}

// Good for one layer. The score is held by reference and must outlive the reader; position and
// notes carry over from one pass through the words to the next.
class NoteReader {
public:
    NoteReader(Layer& layer, const Score& score, int drumKey)
        : score_(score),
          drumKey_(drumKey),
          step_(layer.takePositive("step", score.bars.empty() ? 0.08 : 0.5)),
          hold_(layer.takePositive("hold", 1)),
          strum_(layer.take("strum", 0)),
          up_(static_cast<int>(layer.take("up", 0))),
          lowest_(parseKey(layer.takeText("from", "G3"))) {}

    std::vector<Note> readOnce(const std::vector<std::string>& words) {
        for (const std::string& word : words) read(word);
        return notes_;
    }

    // Bars count from 1 and the last is included: bars 2 to 3 of four beats run from beat 4 to
    // beat 12. A pass that overshoots the end is an error and isn't cut short.
    std::vector<Note> fillBars(const std::vector<std::string>& words, double firstBar, double lastBar) {
        if (firstBar < 1 || lastBar > static_cast<double>(score_.bars.size())) throw Error("the tune has no such bars");
        beat_ = (firstBar - 1) * score_.beatsInBar;
        const double end = lastBar * score_.beatsInBar;
        while (beat_ < end - kTolerance) {
            const double start = beat_;
            readOnce(words);
            // Words that take no time, such as bar lines alone, would keep this loop running
            // forever.
            if (beat_ == start) throw Error("no notes");
        }
        if (beat_ > end + kTolerance) throw Error("the notes don't fill their bars evenly");
        return notes_;
    }

private:
    void read(const std::string& word) {
        if (word == "|") return checkBarLine();
        const std::size_t colon = word.find(':');
        const std::string name = word.substr(0, colon);
        // A length multiplies the step: with a step of 0.5, "C4:2" lasts one beat.
        const double beats = step_ * (colon == std::string::npos ? 1 : toNumber(word.substr(colon + 1)));
        if (beats <= 0) throw Error("'" + word + "' has no length");
        if (const std::size_t dots = name.find(".."); dots != std::string::npos) {
            // Each key of a run gets the full length, so "C4..C5:0.5" at a step of 0.5 plays six
            // notes of a quarter beat, 1.5 beats in all.
            for (const int key : runBetween(parseKey(name.substr(0, dots)), parseKey(name.substr(dots + 2)))) {
                play({key}, beats, 1);
            }
        } else {
            play(keysOf(name), beats, name == "o" ? kSoftForce : 1);
        }
    }

    // Only checks and takes no time. In bars of four beats, a line at beat 6 is reported in bar 2.
    void checkBarLine() const {
        if (score_.bars.empty()) throw Error("only a tune has bars");
        const double bars = beat_ / score_.beatsInBar;
        if (std::abs(bars - std::round(bars)) > kTolerance) {
            throw Error("a bar line falls inside bar " + std::to_string(static_cast<int>(bars) + 1));
        }
    }

    const Chord& chord() const {
        if (score_.bars.empty()) throw Error("only a tune has chords");
        // The slack puts a position just short of a bar line into the bar that begins there. At
        // beat 6 of four-beat bars, a bar with two chords is half over, so its second chord is
        // chosen. The remainder keeps the index valid when a pass runs beyond the last bar, before
        // `fillBars` reports it.
        const double bars = beat_ / score_.beatsInBar + kTolerance;
        const std::vector<Chord>& bar = score_.bars[static_cast<std::size_t>(bars) % score_.bars.size()];
        return bar[static_cast<std::size_t>((bars - std::floor(bars)) * static_cast<double>(bar.size()))];
    }

    std::vector<int> keysOf(const std::string& name) const {
        // A rest: `play` gets no keys and just moves on.
        if (name == ".") return {};
        const bool isHit = name == "x" || name == "o";
        if (drumKey_ != 0) {
            if (!isHit) throw Error("a drum plays 'x' or 'o', not '" + name + "'");
            return {drumKey_};
        }
        std::vector<int> keys;
        if (isHit) {
            // Each tone is moved into the octave from `lowest_` up, whatever the chord's root: C
            // from G3 becomes 55, 60, 64. Sorting makes a strum run upwards.
            for (const int interval : chord().intervals) keys.push_back(keyFrom(lowest_, chord().root + interval));
            std::ranges::sort(keys);
            return keys;
        }
        for (const std::string& part : split(name, "+")) {
            // A part that starts with a digit is a degree above the chord's root and isn't folded
            // into the octave: with C from G3, "10" is 60 + 16 = 76. Key names need no chord, so
            // they work in effects too.
            keys.push_back(std::isdigit(part[0]) ? keyFrom(lowest_, chord().root) + intervalOf(chord(), part)
                                                 : parseKey(part));
        }
        return keys;
    }

    void play(const std::vector<int>& keys, double beats, double force) {
        const double inBeat = beat_ - std::floor(beat_ + kTolerance);
        const bool isOffBeat = !score_.bars.empty() && inBeat > kTolerance;
        const double late = std::abs(inBeat - 0.5) < kTolerance ? score_.swing : 0;
        // Swing delays a note half-way between beats and shortens it as much. At beat 1.5 with a
        // swing of 0.1, half a second a beat and a hold of 1, a half-beat note starts at 0.8 s,
        // lasts 0.2 s and still ends at 1.0 s.
        double start = (beat_ + late) * score_.beatSeconds;
        for (const int key : keys) {
            if (key + up_ < 0 || key + up_ > kHighestKey) throw Error("a note is out of range");
            notes_.push_back({start, (beats - late) * hold_ * score_.beatSeconds, key + up_,
                              force * (isOffBeat ? kOffBeatForce : 1)});
            // Strum is in seconds, and the later keys keep their full length.
            start += std::abs(strum_);
        }
        // Moves by the written length, so that swing never adds up.
        beat_ += beats;
    }

    const Score& score_;
    const int drumKey_;
    const double step_;
    const double hold_;
    const double strum_;
    const int up_;
    const int lowest_;
    double beat_ = 0;
    std::vector<Note> notes_;
};

}  // namespace

Chord Chord::parse(const std::string& name) {
    static const std::map<std::string, std::vector<int>> kIntervals = {
        {"", {0, 4, 7}},      {"m", {0, 3, 7}},      {"sus", {0, 5, 7}},     {"6", {0, 4, 7, 9}},
        {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}}};
    std::string kind = name;
    // Takes the root off `kind` and leaves the quality: "F#m7" gives 6 and "m7".
    const int root = takePitchClass(kind);
    if (!kIntervals.contains(kind)) throw Error("'" + name + "' is not a chord");
    return {root, kIntervals.at(kind)};
}

// A layer without `bars` fills the whole tune.
std::vector<Note> readNotes(Layer& layer, const Score& score, int drumKey) {
    NoteReader reader(layer, score, drumKey);
    if (score.bars.empty()) return reader.readOnce(layer.words());
    const auto [first, last] = layer.takePair("bars", {1, score.bars.size()});
    return reader.fillBars(layer.words(), first, last);
}

}  // namespace bake::sound
