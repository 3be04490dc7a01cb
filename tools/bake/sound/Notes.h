#pragma once

#include "sound/Layer.h"

#include <string>
#include <vector>

namespace bake::sound {

struct Note {
    double start;   ///< Seconds.
    double length;  ///< Seconds.
    int key;        ///< As in MIDI: C4 is 60.
    double force;   ///< 1 is a plain note.
};

struct Chord {
    /// Such as "C", "F#m", "Bb7", "Dm7", "Fmaj7", "C6" or "Gsus".
    static Chord parse(const std::string& name);

    int root;  ///< Semitones above C.
    /// Semitones above the root: root, third, fifth and perhaps a fourth note.
    std::vector<int> intervals;
};

/// The time that notes are written in. Without bars, as in an effect, a beat is a second.
struct Score {
    double beatSeconds = 1;
    int beatsInBar = 0;
    /// How late, in beats, the notes half-way between two beats come.
    double swing = 0;
    /// The chords of each bar, which share it evenly.
    std::vector<std::vector<Chord>> bars;

    double seconds() const { return static_cast<double>(bars.size()) * beatsInBar * beatSeconds; }
};

/// Reads a layer's notes; in a score with bars they repeat to fill the layer's bars. `drumKey` is 0 for an instrument
/// with pitches.
std::vector<Note> readNotes(Layer& layer, const Score& score, int drumKey);

}  // namespace bake::sound
