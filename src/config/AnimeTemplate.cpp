/*
 * Turns the talks of each game into table rows, one for each dialogue. Text, label and duration
 * come from the lines of the current language, while figures, animations and the order of speaking
 * come from the staging that both languages share.
 */
#include "config/AnimeTemplate.h"

#include <tuple>

#include "config/ConfigDataTemplate.h"
#include "config/GameRows.h"
#include "engine/core/Log.h"

namespace tavvy {
namespace {

using Table = ConfigDataTemplate<AnimeTemplate>;

constexpr int kDialoguesPerGame = std::tuple_size_v<dialogues::Talks>;

// `dialogue` counts from 1. Lolly and fishing games get 7, 1 or 8 by dialogue, other games -1. The
// Chinese test comes first and wins: there game 10 gets 0, as do all games from 7 on, while game 5
// keeps its figures.
int spareFigureOf(int game, int dialogue, bool chinese) {
    constexpr int kLollyGame = 5;
    constexpr int kDonutGame = 7;
    constexpr int kFishingGame = 10;
    constexpr int kSpareFigures[kDialoguesPerGame] = {7, 1, 8};
    if (chinese && game >= kDonutGame) return 0;
    return game == kLollyGame || game == kFishingGame ? kSpareFigures[dialogue - 1] : -1;
}

AnimeTemplate makeRow(const GameRow& game, int number, bool chinese) {
    const std::string word = gameGroupWord(game.group);
    const dialogues::Talk& talk = (*game.talks)[number - 1];
    const dialogues::Staging& staging = talk.staging;
    const auto& [princess, guest] = chinese ? talk.chineseLines : talk.lines;
    const bool princessFirst = staging.first == dialogues::Speaker::Princess;
    // A game's sound ids start with its dialogues' lines, in the order in which they are spoken.
    const auto soundOf = [&](bool first) {
        // Two sounds to a dialogue, the first speaker's odd and the answer's even: dialogue 2 of
        // P002 has P002:003 and P002:004. Whoever speaks first gets the odd one, so a change of
        // `staging.first` also swaps the sounds.
        return engine::format("%s:%03d", word.c_str(), 2 * number - (first ? 1 : 0));
    };
    return {
        .TalkKey = engine::format("%s:%d", word.c_str(), number),
        .PrincessFirst = princessFirst,
        .PrincessSound = soundOf(princessFirst),
        .PrincessText = princess.text,
        .PrincessAnimation = staging.princessAnimation,
        .PrincessLabel = princess.label,
        .PrincessDuration = princess.seconds,
        .GuestFigureNo = staging.guestFigure,
        .GuestSound = soundOf(!princessFirst),
        .GuestText = guest.text,
        .GuestAnimation = staging.guestAnimation,
        .GuestLabel = guest.label,
        .GuestDuration = guest.seconds,
        .SpareFigureNo = spareFigureOf(game.group, number, chinese),
    };
}

}  // namespace

void AnimeTemplate::InitData() {
    if (!Table::beginFill()) return;
    for (const GameRow& game : kGames) {
        // Such a game adds no rows, so `find` returns null for its keys.
        if (!game.talks) continue;
        for (int number = 1; number <= kDialoguesPerGame; ++number) {
            const AnimeTemplate row = makeRow(game, number, Table::isChinese());
            Table::add(row.TalkKey, row);
        }
    }
}

const AnimeTemplate* AnimeTemplate::find(const std::string& key) { return Table::find(key); }

}  // namespace tavvy
