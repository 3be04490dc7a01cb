/*
 * Answers which game a scene or group belongs to by looking it up in `kGames`. The lookups count
 * on rules that a compile-time check enforces, so a row that breaks them stops the build.
 */
#include "config/GameNumber.h"

#include <algorithm>

#include "config/GameRows.h"
#include "engine/core/Log.h"

namespace tavvy {
namespace {

consteval bool rowsAreWellFormed() {
    for (int index = 0; index < kGameGroupCount; ++index) {
        const GameRow& row = kGames[index];
        // `gameOfGroup` indexes by group, so group 5 must be the fifth row.
        if (row.group != index + 1 || row.first <= GameNumber::None || row.first > row.last) return false;
        if (row.entrance.empty()) return false;
        // A range from 36 to 40 would swallow the hub (38).
        for (const GameNumber outside : {GameNumber::None, GameNumber::Hub, GameNumber::Self, GameNumber::Sale}) {
            if (row.first <= outside && outside <= row.last) return false;
        }
        for (int other = 0; other < index; ++other) {
            const GameRow& earlier = kGames[other];
            // Closed ranges overlap when each starts no later than the other ends: 4 to 5 and 5 to
            // 8 share 5.
            if (row.first <= earlier.last && earlier.first <= row.last) return false;
            if (row.entrance == earlier.entrance) return false;
        }
    }
    return true;
}
static_assert(
    rowsAreWellFormed(),
    "each game's row has its group, a range of scenes of its own numbered from 1 up and an entrance of its own");

}  // namespace

// Ranges don't overlap, so the first match is the only one.
const GameRow* gameOf(GameNumber scene) {
    const auto* row = std::ranges::find_if(
        kGames, [scene](const GameRow& game) { return game.first <= scene && scene <= game.last; });
    return row == std::end(kGames) ? nullptr : row;
}

const GameRow* gameOfGroup(int group) { return group >= 1 && group <= kGameGroupCount ? &kGames[group - 1] : nullptr; }

int gameGroupOf(GameNumber scene) {
    const GameRow* game = gameOf(scene);
    return game ? game->group : 0;
}

GameNumber firstSceneOf(int gameGroup) {
    const GameRow* game = gameOfGroup(gameGroup);
    return game ? game->first : GameNumber::None;
}

std::string gameGroupWord(int gameGroup) { return engine::format("P%03d", gameGroup); }

}  // namespace tavvy
