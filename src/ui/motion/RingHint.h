#pragma once

#include "engine/actions/Action.h"
#include "framework/Prelude.h"

/// Rings that close in on the place where something is to be put.
namespace tavvy {

class KXSprite;

inline constexpr const char* kRingFile = "game/03_minigame/p004/cicle002.png";

/// One pulse: the ring shrinks from its saved scale to a point, brightening quickly and fading slowly.
void runCircleScaleAction(KXSprite& ring);

/// Endless rounds of a wait, six pulses of the two rings in turn and a rest. The rings must outlive the action.
ActionPtr ringHint(KXSprite& first, KXSprite& second, float wait);

}  // namespace tavvy
