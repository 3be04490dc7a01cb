#pragma once

#include "support/GameDriver.h"

namespace tavvy::test {

/// Plays each game by touch from its entrance on the hub to its end, with something made in every step. The game must
/// be on the hub, and is there again afterwards. A new game adds its row to the table behind this.
void playEveryGame(GameDriver& game);

}  // namespace tavvy::test
