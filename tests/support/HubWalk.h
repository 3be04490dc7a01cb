#pragma once

#include <string>

#include "support/Harness.h"

/// Finding one's way on the hub by touch. Each game's entrance is named in its row of `kGames`; the photo window is
/// "windows".
namespace tavvy::test {

/// The hub's place of this name; null when no hub is showing.
Node* hubPlace(const std::string& name);

/// Drags the map until the place is in the open, clear of Tavvy; false if it hasn't arrived within half a minute.
/// It waits for the daily gift to close and for arriving stars to land.
bool dragHubTo(Harness& game, const std::string& name);

/// Drags to the entrance, taps it and waits for the curtain to go; false if no game came up.
bool enterFromHub(Harness& game, const std::string& entrance);

}  // namespace tavvy::test
