#pragma once

#include "sound/Clip.h"
#include "sound/Layer.h"

namespace bake::sound {

/// A "tone" or "noise" layer: a gliding tone or a sweeping band of noise, once or as a scatter of grains.
Clip renderWave(Layer& layer);

}  // namespace bake::sound
