#pragma once

#include <iterator>
#include <string_view>

#include "config/DialogueRows.h"
#include "config/GameNumber.h"

namespace tavvy {

/// A place on the hub's map: one of its five pieces, with the piece's centre so far right of the window's centre.
struct HubPlace {
    std::string_view piece;
    float offset;
};

/// What the rest of the game knows of one game. The hub, the star show, the opening talks, the music and the sound
/// groups take it from here, so that a game is added by a row.
struct GameRow {
    /// From 1, the row's place in `kGames`; it names the game ("P005") in sound ids, dialogue keys and analytics.
    int group;
    /// Its scenes are those from `first` to `last`, numbered as the game likes; `first` is the hub's way in.
    GameNumber first;
    GameNumber last;
    /// The node of the hub's layout that starts it.
    std::string_view entrance;
    /// Where the hub opens after the game, with the entrance in the open, clear of Tavvy. The dress-up room, which
    /// hands the hub no place, has the one where the day's first hub opens.
    HubPlace hubPlace;
    /// The scene number that its star show is given, on which the show opens the hub at `hubPlace`. `None` where no
    /// star show does: the dress-up room has none, and the animal hunt's atlas turns the map itself.
    GameNumber starScene;
    /// What Tavvy's bubble on the hub shows to propose it.
    std::string_view bubbleIcon;
    /// The sound id of the music under its scenes.
    std::string_view music;
    /// Its opening talks, in the first scene; null for a game that opens without one.
    const dialogues::Talks* talks;
};

// clang-format off
/// Every game, in the order of their groups.
inline constexpr GameRow kGames[] = {
    {1,  GameNumber::DressUp,     GameNumber::DressUp,      "cloth",       {"seabg_001", 350},  GameNumber::None,
     "game/02_main/icon/p001.png", "BGM:001", nullptr},
    {2,  GameNumber::TailDesign,  GameNumber::TailShow,     "mermaid",     {"seabg_004", 150},  GameNumber::TailShow,
     "game/02_main/icon/p002.png", "BGM:001", &dialogues::kTailTalks},
    {3,  GameNumber::FanMaking,   GameNumber::FanShow,      "fan",         {"seabg_002", 0},    GameNumber::FanShow,
     "game/02_main/icon/p003.png", "BGM:002", &dialogues::kFanTalks},
    {4,  GameNumber::KiteSelect,  GameNumber::KiteFly,      "kite",        {"seabg_005", 200},  GameNumber::KiteDeco,
     "game/02_main/icon/p004.png", "BGM:002", &dialogues::kKiteTalks},
    {5,  GameNumber::LollyClean,  GameNumber::LollyDeco,    "ice",         {"seabg_004", -150}, GameNumber::LollyDeco,
     "game/02_main/icon/p005.png", "BGM:003", &dialogues::kLollyTalks},
    {6,  GameNumber::CandySelect, GameNumber::CandyMachine, "cottoncandy", {"seabg_002", 680},  GameNumber::CandyDeco,
     "game/02_main/icon/p006.png", "BGM:003", &dialogues::kCandyTalks},
    {7,  GameNumber::DonutDough,  GameNumber::DonutShow,    "donuts",      {"seabg_002", -580}, GameNumber::DonutShow,
     "game/02_main/icon/p007.png", "BGM:003", &dialogues::kDonutTalks},
    {8,  GameNumber::SpaSelect,   GameNumber::SpaSunshine,  "spa",         {"seabg_003", 0},    GameNumber::SpaSelect,
     "game/02_main/icon/p008.png", "BGM:001", &dialogues::kSpaTalks},
    {9,  GameNumber::LetterWrite, GameNumber::LetterRead,   "bottle",      {"seabg_005", 680},  GameNumber::LetterRead,
     "game/02_main/icon/p009.png", "BGM:004", &dialogues::kLetterTalks},
    {10, GameNumber::FishingDeco, GameNumber::FishingCatch, "fish",        {"seabg_003", -580}, GameNumber::FishingCatch,
     "game/02_main/icon/p010.png", "BGM:002", &dialogues::kFishingTalks},
    {11, GameNumber::CardSelect,  GameNumber::CardGame,     "cards",       {"seabg_001", -100}, GameNumber::CardGame,
     "game/02_main/icon/p011.png", "BGM:004", &dialogues::kCardTalks},
    {12, GameNumber::AnimalHunt,  GameNumber::AnimalHunt,   "pets",        {"seabg_001", 300},  GameNumber::None,
     "game/02_main/icon/p012.png", "BGM:004", &dialogues::kHuntTalks},
};
// clang-format on

inline constexpr int kGameGroupCount = static_cast<int>(std::size(kGames));

/// The row of the game that a scene belongs to; null for the hub, the sale and any other scene outside the games.
const GameRow* gameOf(GameNumber scene);
/// The row of a group; null outside 1 to `kGameGroupCount`.
const GameRow* gameOfGroup(int group);

}  // namespace tavvy
