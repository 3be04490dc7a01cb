#pragma once

#include "support/GameDriver.h"

namespace tavvy::test {

/// The games that can be played through, by their entrances on the hub. A new game adds its row to the table behind
/// this.
std::vector<std::string> playableGames();
/// Plays a game by touch from its entrance to its end, with something made in every step. The game must be on the hub,
/// and is there again afterwards.
void playGame(GameDriver& game, const std::string& entrance);
void playEveryGame(GameDriver& game);

}  // namespace tavvy::test
