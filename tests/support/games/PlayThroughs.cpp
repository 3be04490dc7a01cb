#include "support/games/PlayThroughs.h"

#include <algorithm>

#include "games/p012/P012Control.h"
#include "support/HubWalk.h"
#include "support/games/CandySteps.h"
#include "support/games/CardSteps.h"
#include "support/games/DonutSteps.h"
#include "support/games/FanSteps.h"
#include "support/games/FishingSteps.h"
#include "support/games/HuntSteps.h"
#include "support/games/KiteSteps.h"
#include "support/games/LetterSteps.h"
#include "support/games/LollySteps.h"
#include "support/games/MermaidSteps.h"
#include "support/games/SpaSteps.h"
#include "world/characters/Outfit.h"
#include "world/room/P001.h"

namespace tavvy::test {
namespace {

/// The flight and the sale end by themselves.
constexpr float kLongestEnding = 120;
constexpr float kShowSeconds = 6;

void inviteGuests(GameDriver& game) {
    for (const int cell : {0, 1, 2}) game.tapCell(cell);
    game.wait(kShowSeconds);
}

void dressUp(GameDriver& game) {
    ScrollDoubleLayer& picker = *findFirst<ScrollDoubleLayer>();
    game.await("the picker", [&] { return picker.getScrollIsShowed(); });
    const auto choose = [&](auto menu, int cell) {
        game.wait(1.5f);
        game.tap(game.scrollTo(*picker.getMenuItem(static_cast<int>(menu))));
        game.wait(1);
        game.tapCell(cell);
    };
    using enum MakeItemType;
    choose(Tail, 0);
    for (const MakeItemType part : {Hair, Dress, Headdress, Glasses, Bracelet, Accessory}) choose(part, 1);
    choose(P001::kPetsMenu, 1);
    game.wait(kShowSeconds);
    game.goHome();
}

void designTail(GameDriver& game) {
    MermaidSteps mermaid(game);
    mermaid.passSteps(MermaidSteps::kDesignSteps);
    inviteGuests(game);
    mermaid.swim(mermaid.tavvy(), kDesignSize.center() * 0.5f);
    game.tapNext();
}

void makeFan(GameDriver& game) {
    FanSteps fan(game);
    for (int step = FanSteps::kRibs; step < FanSteps::kShow; ++step) {
        fan.work(step);
        fan.leave(step);
    }
    inviteGuests(game);
    game.tapNext();
}

void makeKite(GameDriver& game) {
    constexpr int kSwoops = 6;
    game.wait(kShowSeconds);
    game.tap("kite001");
    game.awaitScene(GameNumber::KiteDeco);
    game.awaitPlay();
    KiteSteps steps(game);
    steps.playUpTo(KiteSteps::Step::Flight);
    for (int swoop = 0; swoop < kSwoops; ++swoop) {
        game.drag(steps.kite().getPosition(), kDesignSize.center() + Vec2(swoop % 2 ? 300 : -300, 0), 1);
    }
    game.drag(steps.kite().getPosition(), {-400, 400});  // Out of the clouds' way, to last to the end.
}

void makeLollies(GameDriver& game) {
    constexpr int kFruits = 3;
    LollySteps lollies(game);
    const auto reach = [&](GameNumber number) {
        game.awaitScene(number);
        game.awaitPlay();
        game.wait(1);
    };
    for (int fruit = 0; fruit < kFruits; ++fruit) lollies.washFruit();
    reach(GameNumber::LollyMix);
    lollies.makeJuice();
    for (int mould = 0; mould < LollySteps::kLollies; ++mould) lollies.pour();
    reach(GameNumber::LollyFreeze);
    lollies.pushTray();
    lollies.awaitTouchable("off");
    game.tap("off");
    reach(GameNumber::LollyDeco);
    lollies.chooseStyleAndStick();
    game.tapNext();
    for (const int cell : {1, 2, 3, 4}) game.tapCell(cell);
    game.tapNext();
}

void playCards(GameDriver& game) {
    CardSteps cards(game);
    game.tap("easy");
    game.awaitScene(GameNumber::CardGame);
    game.awaitPlay();
    cards.awaitDeal();
    cards.matchAll();
}

void goFishing(GameDriver& game) {
    FishingSteps fishing(game);
    fishing.decorate(1, 0);
    fishing.catchEveryTarget();
}

void huntAnimals(GameDriver& game) {
    HuntSteps hunt(game);
    hunt.awaitTarget();
    for (int find = 0; find < P012Control::kFindAnimals; ++find) hunt.findOne();
}

void visitSpa(GameDriver& game) {
    SpaSteps spa(game);
    spa.buildTerrace();
    for (const int treatment : {SpaSteps::kStones, SpaSteps::kFace, SpaSteps::kCream}) {
        spa.startTreatment(treatment);
        spa.playTreatment(treatment);
        spa.awaitTerrace();
    }
    game.tapNext();
}
void writeBottleLetter(GameDriver& game) { LetterSteps(game).playThrough(); }

void makeCottonCandy(GameDriver& game) {
    constexpr int kDecorations = 5;
    CandySteps candy(game);
    candy.chooseKind(1);
    candy.workTheMachine();
    candy.skewerAll();
    candy.catchSweets();
    candy.decorate(kDecorations);
    game.tapNext();
}

void makeDonuts(GameDriver& game) { DonutSteps(game).playAll(); }

struct PlayThrough {
    const char* entrance;
    /// Starts when the first scene's opening is over, and sets the game on its way back to the hub.
    void (*play)(GameDriver&);
};

constexpr PlayThrough kPlayThroughs[] = {
    {"cloth", dressUp},     {"mermaid", designTail},
    {"fan", makeFan},       {"kite", makeKite},
    {"ice", makeLollies},   {"cards", playCards},
    {"fish", goFishing},    {"pets", huntAnimals},
    {"spa", visitSpa},      {"cottoncandy", makeCottonCandy},
    {"donuts", makeDonuts}, {"bottle", writeBottleLetter},
};

}  // namespace

std::vector<std::string> playableGames() {
    std::vector<std::string> entrances;
    for (const PlayThrough& row : kPlayThroughs) entrances.push_back(row.entrance);
    return entrances;
}

void playGame(GameDriver& game, const std::string& entrance) {
    const auto* row = std::ranges::find(kPlayThroughs, entrance, &PlayThrough::entrance);
    if (row == std::end(kPlayThroughs) || !enterFromHub(game, entrance)) {
        throw DriveError("the entrance \"" + entrance + "\" didn't open");
    }
    game.awaitPlay();
    row->play(game);
    game.awaitScene(GameNumber::Hub, kLongestEnding);
    game.awaitPlay();
}

void playEveryGame(GameDriver& game) {
    for (const std::string& entrance : playableGames()) playGame(game, entrance);
}

}  // namespace tavvy::test
