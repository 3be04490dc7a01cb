#pragma once

#include "sound/Clip.h"

#include <string>

namespace bake::sound {

/// The header records the encoder's delay and padding, so that a player gets back exactly these frames: a loop has no
/// gap.
std::string encodeMp3(const Clip& clip);

/// Reads what `encodeMp3` wrote. Throws `Error` for anything else.
Clip decodeMp3(const std::string& bytes);

}  // namespace bake::sound
