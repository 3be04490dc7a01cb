/*
 * Plays the notes of a recipe line through FluidSynth. Each note becomes a press and a lift in a
 * list sorted by time; the synthesizer renders up to each event and then applies it, so the clip's
 * length serves as the clock. A tail after the last event lets the sound die away, and shrill
 * instruments are softened at the end.
 */
#include "sound/Instruments.h"

#include "core/Error.h"

#include <fluidsynth.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace bake::sound {
namespace {

// Only the name and program are needed; a 0 in any later field turns that feature off. A drum key
// other than 0 selects the drum bank, where the key chooses the drum.
struct Instrument {
    std::string_view name;
    int program;
    /// Struck and plucked notes ring at least this many seconds, however short they are written.
    double ring = 0;
    /// For one that would be shrill: the pitch above which it is softened.
    double softHz = 0;
    /// For one of the drum kit.
    int drumKey = 0;
};

// clang-format off
constexpr Instrument kInstruments[] = {
    {"piano", 0},            {"epiano", 4},            {"guitar", 24},     {"harp", 46, 0.5},
    {"bass", 32},            {"pizzicato", 45, 0.2},   {"strings", 49},    {"choir", 53},
    {"celesta", 8, 0.5},     {"vibes", 11, 0.3},       {"marimba", 12, 0.3}, {"xylophone", 13, 0.2},
    {"kalimba", 108, 0.3},   {"steeldrum", 114, 0.25}, {"bells", 14, 1},
    {"glockenspiel", 9, 0.6, 2500}, {"musicbox", 10, 0.6, 4000}, {"woodblock", 115, 0.1, 3000},
    {"accordion", 21, 0, 4000}, {"trumpet", 56, 0, 4000}, {"horn", 60},    {"tuba", 58},
    {"bassoon", 70},         {"clarinet", 71},         {"flute", 73},      {"panflute", 75}, {"ocarina", 79},
    {"kick", 0, 0.2, 0, 36},  {"rim", 0, 0.2, 0, 37},   {"clap", 0, 0.2, 0, 39}, {"tambourine", 0, 0.2, 0, 54},
    {"bongo", 0, 0.2, 0, 61}, {"conga", 0, 0.2, 0, 63}, {"shaker", 0, 0.2, 0, 82},
};
// clang-format on

constexpr int kChannel = 0;
constexpr int kDrumBank = 128;
constexpr int kReverbController = 91;
constexpr int kFullScale = 127;
// The velocity of a force of 1. A force of 1.5 gives 126, just below MIDI's limit of 127, and one
// under 1/84 is cut to 0, which MIDI takes as a lift.
constexpr int kPlainVelocity = 84;
constexpr double kTailSeconds = 2;
constexpr double kInaudibleDecibels = -70;

const Instrument& instrumentNamed(const std::string& name) {
    const auto* instrument = std::ranges::find(kInstruments, name, &Instrument::name);
    if (instrument == std::end(kInstruments)) throw Error("unknown instrument '" + name + "'");
    return *instrument;
}

/// Plays one instrument onto a clip.
class Synth {
public:
    // The settings are read when the synthesizer is created, so they must be set before that. The
    // lock covers only the creation; the slow loading of the sound font runs in parallel.
    Synth(const Instrument& instrument, double reverb) {
        // The library's first synthesizer sets up tables that all share.
        static std::mutex mutex;
        std::unique_lock lock(mutex);
        settings_.reset(new_fluid_settings());
        fluid_settings_setnum(settings_.get(), "synth.sample-rate", kSampleRate);
        // Loads only the samples of the chosen program and not the whole font, which matters
        // because each layer has a synthesizer of its own.
        fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", 1);
        fluid_settings_setint(settings_.get(), "synth.lock-memory", 0);
        fluid_settings_setint(settings_.get(), "synth.chorus.active", 0);
        fluid_settings_setnum(settings_.get(), "synth.reverb.room-size", 0.55);
        fluid_settings_setnum(settings_.get(), "synth.reverb.damp", 0.4);
        fluid_settings_setnum(settings_.get(), "synth.reverb.width", 1);
        synth_.reset(new_fluid_synth(settings_.get()));
        lock.unlock();

        const int font = fluid_synth_sfload(synth_.get(), BAKE_SOUND_FONT, 0);
        const int bank = instrument.drumKey != 0 ? kDrumBank : 0;
        // A font that failed to load has no such program, so this check covers both failures.
        if (fluid_synth_program_select(synth_.get(), kChannel, font, bank, instrument.program) != FLUID_OK) {
            throw Error("can't load the sound font " BAKE_SOUND_FONT);
        }
        fluid_synth_cc(synth_.get(), kChannel, kReverbController, static_cast<int>(reverb * kFullScale));
    }

    void press(int key, double force) {
        // Counts the notes that hold each key. With a ring of 0.5 s, a key struck at 0 and 0.3 is
        // due to be lifted at 0.5 and 0.8, and only the second lift releases it.
        ++presses_[key];
        fluid_synth_noteon(synth_.get(), kChannel, key, static_cast<int>(force * kPlainVelocity));
    }

    /// A key that has been struck again meanwhile stays down.
    void lift(int key) {
        if (--presses_[key] == 0) fluid_synth_noteoff(synth_.get(), kChannel, key);
    }

    void playUntil(double seconds, Clip& clip) {
        // Renders only what is missing up to that time, and nothing for events at the same moment.
        // Times are absolute, so rounding errors don't add up.
        const std::size_t done = clip.frames();
        clip.resize(std::max(done, framesIn(seconds)));
        // Taken after resizing, which may move the samples. Both channels write to the same place,
        // offset by 0 and 1 with a stride of 2, and so come out interleaved.
        float* rest = clip.samples.data() + done * kChannels;
        fluid_synth_write_float(synth_.get(), static_cast<int>(clip.frames() - done), rest, 0, kChannels, rest, 1,
                                kChannels);
    }

private:
    // Declared before the synthesizer and so destroyed after it, since the synthesizer uses the
    // settings.
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings_{nullptr, delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth_{nullptr, delete_fluid_synth};
    std::map<int, int> presses_;
};

}  // namespace

Clip renderInstrument(Layer& layer, const Score& score) {
    const Instrument& instrument = instrumentNamed(layer.source());
    const double ring = layer.take("ring", instrument.ring);
    struct Event {
        int key;
        double force;  ///< 0 lifts the key.
    };
    // Events at the same time keep the order in which they were added, so a note's press always
    // comes before its own lift.
    std::multimap<double, Event> events;
    for (const Note& note : readNotes(layer, score, instrument.drumKey)) {
        events.insert({note.start, {note.key, note.force}});
        // A harp note written 0.1 s long is held for 0.5 s unless the line sets its own ring.
        events.insert({note.start + std::max(note.length, ring), {note.key, 0}});
    }
    if (events.empty()) throw Error(layer.source() + " has no notes");

    Synth synth(instrument, std::clamp(layer.take("reverb", 0.35), 0.0, 1.0));
    Clip clip;
    for (const auto& [seconds, event] : events) {
        synth.playUntil(seconds, clip);
        event.force > 0 ? synth.press(event.key, event.force) : synth.lift(event.key);
    }
    synth.playUntil(clip.seconds() + kTailSeconds, clip);
    // About 0.0003 of full scale: the instrument has no sound for these keys, and an error is
    // better than baking silence.
    if (clip.peak() < factorOf(kInaudibleDecibels)) throw Error(layer.source() + " can't play these notes");
    if (instrument.softHz > 0) clip.soften(instrument.softHz);
    return clip;
}

}  // namespace bake::sound
