#pragma once

#include <any>
#include <string>

namespace tavvy {

/// Names a scene. Which scenes make up a game is in the game's row of `kGames` (config/GameRows.h). A game's scenes are
/// numbered from 1 up; numbers below 1 are never a game's.
enum class GameNumber {
    None = 0,
    DressUp = 1,
    TailDesign = 2,
    TailShow = 3,
    FanMaking = 4,
    FanShow = 5,
    KiteSelect = 6,
    KiteDeco = 7,
    KiteFly = 8,
    LollyClean = 9,
    LollyMix = 10,
    LollyFreeze = 11,
    LollyDeco = 12,
    CandySelect = 13,
    CandyPoke = 14,
    CandyPick = 15,
    CandyDeco = 16,
    CandyMachine = 17,
    DonutDough = 18,
    DonutRoll = 19,
    DonutFry = 20,
    DonutDeco = 21,
    DonutShow = 22,
    SpaSelect = 23,
    SpaStone = 24,
    SpaFace = 25,
    SpaTool = 26,
    SpaSunshine = 27,
    LetterWrite = 28,
    LetterBottle = 29,
    LetterDrift = 30,
    LetterRead = 31,
    FishingDeco = 32,
    FishingCatch = 33,
    CardSelect = 34,
    CardGame = 35,
    AnimalHunt = 36,
    Hub = 38,
    Self = 39,
    Sale = 44,
};

/// To the star dialog: the calling scene. Never registered.
inline constexpr GameNumber GAME_NUMBER_SELF = GameNumber::Self;

/// The stars that a scene has earned, 0 to 3.
using ProgressStar = int;

/// What one scene hands the next, held by value: an int, a `RefPtr`, a list. Usually empty.
using SceneArgument = std::any;

/// The game that a scene belongs to, from 1 (dressing up); 0 for the hub, the sale and any scene outside the games.
int gameGroupOf(GameNumber scene);
/// The hub's way into a game; `None` for a group that has no game.
GameNumber firstSceneOf(int gameGroup);
/// "P005": names the game in sound ids, dialogue keys and analytics.
std::string gameGroupWord(int gameGroup);

}  // namespace tavvy
