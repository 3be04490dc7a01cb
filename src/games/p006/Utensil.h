#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "framework/Prelude.h"

namespace tavvy {

class KXBase;

/// How the tools of the candy machine and the skewer come and go: they slide along x with a sound, taking no touch
/// meanwhile, and each time they come to rest their place is saved as their home.
namespace utensil {

/// Takes the node's position, rotation and scale from a placeholder of the layout.
void copyPlacement(Node& node, const Node& placeholder);

/// After `wait`, slides the tool by `dx` (negative: in from the right) in `seconds`, saves its home, then `rested`.
ActionPtr slide(KXBase& tool, float dx, float seconds, float wait, const char* sound, std::function<void()> rested);

/// Two pulses of its saved scale and a short rest, then the idle bob, then `then`.
ActionPtr arrive(Node& node, std::function<void()> then);

}  // namespace utensil
}  // namespace tavvy
