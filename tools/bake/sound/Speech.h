#pragma once

#include "sound/Clip.h"

#include <string>

namespace bake::sound {

struct Voice {
    /// The synthesizer's speaker that this voice is made from.
    std::string speaker;
    /// The mean pitch and how far it strays, in hertz.
    double pitch;
    double range;
    /// How much smaller than the speaker the character sounds: all resonances rise by this factor.
    double youth;
    /// Above 1 is quicker.
    double pace;
};

/// Starts and ends without silence. With a `limit` above 0 the words are hurried to fit into that many seconds, as far
/// as they stay clear.
Clip speak(const Voice& voice, const std::string& text, double limit);

}  // namespace bake::sound
