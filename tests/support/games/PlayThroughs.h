#pragma once

#include <span>

#include "support/GameDriver.h"
#include "support/PickerWalk.h"

namespace tavvy::test {

/// A step of a game as the child meets it. In its middle something has been made there, and the step isn't over.
struct PlayStep {
    const char* name = nullptr;
    /// From the step's start to its middle.
    void (*begin)(GameDriver&) = nullptr;
    /// From the middle to the start of the next step; after the last, the game is on its way to the hub.
    void (*end)(GameDriver&) = nullptr;
    /// The picker that the step shows at its start, if any.
    const PickerUse* picker = nullptr;
    /// Whether the camera is there in the middle of the step.
    bool camera = true;

    static constexpr bool kNoCamera = false;
};

/// A game played through by touch from its entrance on the hub, with something made in every step.
struct PlayThrough {
    const char* entrance;
    std::span<const PlayStep> steps;
    /// What the play-through earns.
    int stars;
    /// What the priced items of its pickers cost together, each bought once.
    int prices = 0;
};

/// Every game on the hub. A new game adds its row to the table behind this.
std::span<const PlayThrough> playThroughs();
const PlayThrough& playThrough(const std::string& entrance);
std::vector<std::string> playableGames();

/// Taps the entrance and waits until the first step can begin. The game must be on the hub.
void enterGame(GameDriver& game, const PlayThrough& row);
/// After the last step: until the hub is in play again.
void awaitHub(GameDriver& game);
/// Plays a game from its entrance to its end. The game must be on the hub, and is there again afterwards.
void playGame(GameDriver& game, const std::string& entrance);
void playEveryGame(GameDriver& game);

}  // namespace tavvy::test
