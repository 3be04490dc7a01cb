/*
 * Checks the sound baker at two depths. Two tests call the note reader and the pitch tracker
 * directly, with a score made by hand and computed waves. The others write sources into a scratch
 * folder, and most bake them and measure the decoded result: pitch, length, loudness or colour.
 * The test of a spoken line leans on the same pitch tracker that is tried here on waves of known
 * pitch.
 */
#include <gmock/gmock.h>

#include "core/Baker.h"
#include "core/Files.h"
#include "core/Process.h"
#include "core/Workspace.h"
#include "sound/Hearing.h"
#include "sound/Movie.h"
#include "sound/Mp3.h"
#include "sound/Notes.h"
#include "sound/Pitch.h"
#include "sound/Recipes.h"
#include "sound/Sound.h"
#include "sound/Speech.h"

#include <cmath>
#include <numbers>

namespace bake::sound {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

/// Slower than the speaker's own.
constexpr double kChildsPace = 0.8;

// GoogleTest makes a new fixture for each test, so each starts with an empty folder that holds
// just this voice and a palette without colours.
class SoundBaking : public testing::Test {
protected:
    SoundBaking() {
        write(kVoicesFile, "child: {speaker: slt-hts, pitch: 290, range: 8, pace: " + toText(kChildsPace) + "}");
        write("shared/palette.yaml", "{}");
    }

    void write(const std::string& name, const std::string& text) { writeFile(folder_ / "content" / name, text); }

    /// From nothing, each time.
    Strings bake(const std::string& source, const std::string& name = "a.sound.yaml") {
        write(name, source);
        // With the old cache an unchanged source might not be rendered again, and comparing the
        // bytes of two bakes would prove nothing.
        fs::remove_all(folder_ / "cache");
        fs::remove_all(assets());
        return bakeAll(Workspace({folder_ / "content", assets(), folder_ / "cache"}), soundKinds()).errors;
    }

    fs::path assets() const { return folder_ / "assets"; }
    std::string bytesOf(const std::string& name) const { return readFile(assets() / "sound" / (name + ".mp3")); }

    TempDir folder_;
};

TEST(Notes, DegreesAndChordsFollowTheHarmonyAndRepeatThroughTheirBars) {
    // A beat lasts 0.5 seconds and a bar has two beats, so bar 2 starts at 1 second and bar 3 at
    // 2.
    const Score score{
        0.5, 2, 0.25, {{Chord::parse("C")}, {Chord::parse("Am"), Chord::parse("Bb7")}, {Chord::parse("F#")}}};
    const auto read = [&](const char* line) {
        Layer layer(line);
        std::vector<std::pair<double, int>> notes;
        for (const Note& note : readNotes(layer, score, 0)) notes.emplace_back(note.start, note.key);
        return notes;
    };
    // The 3 is the chord's third, above a root at or over G2 (43). Am has its root at 45 and gives
    // 48, Bb7 46 and 50, F# 54 and 58. The single note is repeated on each beat, and bar 2 changes
    // its chord halfway.
    EXPECT_THAT(read("bass step=1 bars=2,3 from=G2 3"),
                ElementsAre(Pair(1, 48), Pair(1.5, 50), Pair(2, 58), Pair(2.5, 58)));
    // The x sounds the whole chord, built upwards from F3 (53): G 55, C 60 and E 64.
    EXPECT_THAT(read("harp bars=1,1 from=F3 . x:3"), ElementsAre(Pair(0.375, 55), Pair(0.375, 60), Pair(0.375, 64)));
    // The run goes down through D, C, A and G without a B, and up=12 lifts each by an octave, so
    // D5 (74) becomes 86.
    EXPECT_THAT(read("harp step=1 bars=1,2 up=12 D5..G4"),
                ElementsAre(Pair(0, 86), Pair(0.5, 84), Pair(1, 81), Pair(1.5, 79)));
}

// Samples of the channels lie side by side, so this takes the first of each frame for the pitch
// tracker.
std::vector<float> monoOf(const Clip& clip) {
    std::vector<float> mono(clip.frames());
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = clip.samples[i * kChannels];
    return mono;
}

TEST(Pitch, IsFollowedThroughGlidesAndOvertonesAndNotInSilence) {
    constexpr int kRate = 16000;
    // A voice-like wave whose pitch glides evenly, in semitones, from one frequency to another over a second.
    const auto glide = [](double from, double to) {
        std::vector<float> wave(kRate);
        double phase = 0;
        for (size_t i = 0; i < wave.size(); ++i) {
            // The phase is summed because the frequency moves. A plain sin(2 pi f t) would run too
            // high: at the end of the glide from 200 to 400 it would be near 677 Hz instead of
            // 400.
            phase += 2 * std::numbers::pi * from * std::pow(to / from, double(i) / kRate) / kRate;
            wave[i] = static_cast<float>(0.5 * std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase));
        }
        return wave;
    };
    for (const auto& [from, to] : std::vector<std::pair<double, double>>{{110, 110}, {290, 290}, {200, 400}}) {
        const PitchTrack track = trackPitch(glide(from, to), kRate);
        // A glide that is even in semitones has its middle at the geometric mean: about 283 Hz
        // between 200 and 400, not 300.
        EXPECT_NEAR(track.median(), std::sqrt(from * to), 0.03 * from) << from;
        // Four fifths of the glide are expected: 9.6 of the 12 semitones from 200 to 400, and none
        // for a steady tone.
        EXPECT_NEAR(track.spread(), 0.8 * semitonesBetween(from, to), 0.8) << from;
    }
    // A median of 0 stands for no pitch found.
    EXPECT_EQ(trackPitch(std::vector<float>(kRate), kRate).median(), 0);
}

TEST_F(SoundBaking, ALineHasItsVoicesPitchAndGivesUpItsSlowPaceButIsHurriedOnlyALittleToFitItsTime) {
    ASSERT_THAT(
        bake(
            "lines:\n  free: [child, \"Come and play with me!\"]\n  hurried: [child, \"Come and play with me!\", 0.5]"),
        IsEmpty());
    const Clip free = decodeMp3(bytesOf("free"));
    const Clip hurried = decodeMp3(bytesOf("hurried"));
    EXPECT_NEAR(trackPitch(monoOf(free), kSampleRate).median(), 290, 15);
    // The line may overrun the time it was given rather than be hurried beyond the limit.
    EXPECT_GT(hurried.seconds(), 0.5);
    // Multiplying the free line's length by the pace of 0.8 gives its length at the speaker's own
    // speed. The hurried line must be shorter still, so it has given up the whole of the slow
    // pace.
    EXPECT_LT(hurried.seconds(), free.seconds() * kChildsPace);
    EXPECT_GE(hurried.seconds() * kMostHurry, free.seconds() * kChildsPace * 0.9);
}

TEST_F(SoundBaking, TheVoiceReportHearsTheWordsOfOurOwnDictionary) {
    ASSERT_THAT(bake("lines:\n  thanks: [child, \"Thank you, Tavvy. It looks great.\"]"), IsEmpty());
    testing::internal::CaptureStdout();
    runVoiceReport(Workspace({folder_ / "content", assets(), folder_ / "cache"}), true);
    const std::string report = testing::internal::GetCapturedStdout();
    // The line break at the end rules out extra words after the last one.
    EXPECT_THAT(report, HasSubstr("heard: thank you tavvy it looks great\n"));
    EXPECT_THAT(report, Not(HasSubstr("not in the dictionary")));
}

TEST_F(SoundBaking, EachKindIsLevelledKeepsItsLengthAndBakesToTheSameBytes) {
    const std::string source = R"(
tunes:
  tune: {tempo: 120, beats: 2, chords: C G, layers: [marimba C5 E5 D5:2, guitar gain=-6 x]}
effects:
  hiss: {gain: -4, time: .5, layers: noise time=2}
lines:
  line: [child, "Come and play, all of you!", 1.7]
)";
    ASSERT_THAT(bake(source), IsEmpty());
    // Copied now, because the second bake deletes the files.
    const Outputs first = {{"tune", bytesOf("tune")}, {"hiss", bytesOf("hiss")}, {"line", bytesOf("line")}};
    const Clip tune = decodeMp3(first.at("tune"));
    const Clip hiss = decodeMp3(first.at("hiss"));
    const Clip line = decodeMp3(first.at("line"));
    // Two chords make two bars of two beats, and at tempo 120 that is 2 seconds. The count is
    // exact, so the encoder's padding must not show in the decoded clip.
    EXPECT_EQ(tune.frames(), framesIn(2));
    // The effect's own time of 0.5 cuts the noise, which asks for 2 seconds.
    EXPECT_EQ(hiss.frames(), framesIn(0.5));
    EXPECT_LE(line.seconds(), 1.7);
    EXPECT_NEAR(tune.loudness(), kMusicLoudness, 0.5);
    // An effect's gain moves the level it is brought to, while the guitar's gain above only
    // changes the balance inside the tune.
    EXPECT_NEAR(hiss.loudness(), kEffectLoudness - 4, 0.5);
    EXPECT_NEAR(line.loudness(), kVoiceLoudness, 0.5);
    EXPECT_LT(decibelsOf(line.peak()), -2.5);

    bake(source);
    // EXPECT_EQ would print both files in full on a failure.
    for (const auto& [name, bytes] : first) EXPECT_TRUE(bytesOf(name) == bytes) << name;
}

TEST_F(SoundBaking, TheReportFailsOnSilenceAndClipping) {
    ASSERT_THAT(bake("effects: {empty: [], hum: tone}"), IsEmpty());
    EXPECT_EQ(runSoundReport(assets()), 0);
    for (const double gain : {0.001, 20.0}) {
        // Rendered anew in each round, since amplify changes the clip itself. The gains are 60
        // decibels down, for silence, and 26 up, for clipping.
        Clip clip = renderEffect(YAML::Load("tone"));
        clip.amplify(gain);
        writeFile(assets() / "sound/hum.mp3", encodeMp3(clip));
        EXPECT_EQ(runSoundReport(assets()), 1) << gain;
    }
}

TEST_F(SoundBaking, ABadRowIsReportedAtItsLineAndBakesNothing) {
    const std::string tune = "tunes:\n  a: {tempo: 90, beats: 2, ";
    for (const auto& [source, reason] : std::vector<std::pair<std::string, std::string>>{
             {"effects:\n  a: kazoo C4", "unknown instrument 'kazoo'"},
             {"effects:\n  a: harp H4", "'H4' is not a note"},
             {"effects:\n  a: harp x", "only a tune has chords"},
             {"effects:\n  a: tone tmie=1", "no option 'tmie'"},
             {"effects:\n  a: noise time=-1", "above 0"},
             {"effects:\n  a: {layers: tone, lop: 1}", "unknown key 'lop'"},
             {"effects:\n  a: {layers: tone, loop: 1e-9}", "too short"},
             {"\nefects: {a: tone}", "unknown section 'efects'"},
             {"lines:\n  a: [ogre, Hello]", "unknown voice 'ogre'"},
             {tune + "chords: Cq, layers: harp x}", "'Cq' is not a chord"},
             {tune + "chords: C C, layers: harp C4:3 | C4}", "inside bar 1"},
             {tune + "chords: C C, layers: harp C4:3}", "don't fill"},
             {tune + "chords: C, layers: harp}", "no notes"}}) {
        EXPECT_THAT(bake(source), ElementsAre(AllOf(HasSubstr("a.sound.yaml:2"), HasSubstr(reason))));
        EXPECT_THAT(listFiles(assets()), IsEmpty());
    }
}

TEST_F(SoundBaking, AMovieMovesItsCelsRedrawsThoseThatChangeAndHasItsSound) {
    write("track.yaml", "tune: {tempo: 120, beats: 4, once: true, chords: C, layers: harp x}");
    // The background turns from blue to green at 1.75 seconds, where $t*4/7 reaches 1. The red
    // half slides from left to right between 1.1 and 1.4 seconds.
    const std::string source = R"svg(<svg data-out="film" data-seconds="2" data-sound="track.yaml">
      <rect width="1363" height="768" fill="${pick(floor($t*4/7), #0000ff, #00ff00)}"/>
      <rect width="682" height="768" fill="#ff0000" at="${key($t, 1.1,0, 1.4,682)} 0"/>
    </svg>)svg";
    ASSERT_THAT(bake(source, "a.movie.svg"), IsEmpty());

    const auto decode = [&](const std::string& options) {
        Strings command = split("ffmpeg -v error -i " + (assets() / "film.mp4").string() + " " + options + " -");
        return runProgram(command);
    };
    // The strongest colour of each half of each frame.
    const std::string pixels = decode("-vf format=rgb24,scale=2:1:flags=area -f rawvideo");
    std::string colours;
    for (size_t i = 0; i < pixels.size(); i += 3) {
        // Plain char may be signed, and a full 255 would then count as -1, below black.
        const auto* pixel = reinterpret_cast<const unsigned char*>(&pixels[i]);
        colours += "rgb"[std::max_element(pixel, pixel + 3) - pixel];
    }
    // Each frame is shrunk to two pixels and so gives two letters; 2 seconds make 48 frames, 24 a
    // second.
    ASSERT_EQ(colours.size(), 2u * 48);
    // Frame 25, at 1.04 seconds, comes before the slide, frame 38 after it, and frame 47 after the
    // change to green.
    EXPECT_EQ(colours.substr(2 * 25, 2), "rb");
    EXPECT_EQ(colours.substr(2 * 38, 2), "br");
    EXPECT_EQ(colours.substr(2 * 47, 2), "gr");
    EXPECT_NEAR(decodeMp3(decode("-vn -f mp3")).seconds(), 2, 0.1);
}

TEST_F(SoundBaking, AMovieDependsOnWhatAnotherFileDrawsInASingleFrame) {
    write("track.yaml", "");
    write("a.movie.svg", R"(<svg data-out="film" data-seconds="1" data-sound="track.yaml">
      <use if="$t=0.25" href="parts.svg#flash"/></svg>)");
    const auto keyWith = [&](const std::string& parts) {
        write("parts.svg", "<svg>" + parts + "</svg>");
        // Planning alone yields the key, so nothing is rendered here.
        return planMovie(folder_ / "content/a.movie.svg", Workspace({folder_ / "content"})).at(0).key;
    };
    // The other file is drawn only at 0.25 seconds, so a look at the first frame alone would miss
    // it. The key has to follow the shape that is used and ignore its unused neighbour.
    const std::string key = keyWith(R"(<circle id="flash" r="5"/>)");
    EXPECT_TRUE(keyWith(R"(<circle id="flash" r="6"/>)") != key);
    EXPECT_TRUE(keyWith(R"(<circle id="flash" r="5"/><circle id="unused" r="6"/>)") == key);
}

}  // namespace
}  // namespace bake::sound
