#include "config/AnimeTemplate.h"

#include "config/ConfigDataTemplate.h"
#include "config/DialogueRows.h"
#include "engine/core/Log.h"

namespace tavvy {
namespace {

using Table = ConfigDataTemplate<AnimeTemplate>;

constexpr int kDialoguesPerGame = 3;
constexpr int kFirstGame = 2;

int spareFigureOf(int game, int dialogue, bool chinese) {
    constexpr int kLollyGame = 5;
    constexpr int kDonutGame = 7;
    constexpr int kFishingGame = 10;
    constexpr int kSpareFigures[kDialoguesPerGame] = {7, 1, 8};
    if (chinese && game >= kDonutGame) return 0;
    return game == kLollyGame || game == kFishingGame ? kSpareFigures[dialogue - 1] : -1;
}

AnimeTemplate makeRow(int index, bool chinese) {
    const int game = kFirstGame + index / kDialoguesPerGame;
    const int number = 1 + index % kDialoguesPerGame;
    const dialogues::Staging& staging = dialogues::kStagings[index];
    const auto& [princess, guest] = (chinese ? dialogues::kChineseLines : dialogues::kLines)[index];
    const bool princessFirst = staging.first == dialogues::Speaker::Princess;
    // A game's sound ids start with its dialogues' lines, in the order in which they are spoken.
    const auto soundOf = [&](bool first) { return engine::format("P%03d:%03d", game, 2 * number - (first ? 1 : 0)); };
    return {
        .TalkKey = engine::format("P%03d:%d", game, number),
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
        .SpareFigureNo = spareFigureOf(game, number, chinese),
    };
}

}  // namespace

void AnimeTemplate::InitData() {
    if (!Table::beginFill()) return;
    for (int index = 0; index < dialogues::kCount; ++index) {
        const AnimeTemplate row = makeRow(index, Table::isChinese());
        Table::add(row.TalkKey, row);
    }
}

const AnimeTemplate* AnimeTemplate::find(const std::string& key) { return Table::find(key); }

}  // namespace tavvy
