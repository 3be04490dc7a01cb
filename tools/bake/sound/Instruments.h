#pragma once

#include "sound/Clip.h"
#include "sound/Notes.h"

namespace bake::sound {

/// A layer whose source is an instrument, played from the General MIDI sound font.
Clip renderInstrument(Layer& layer, const Score& score);

}  // namespace bake::sound
