#include "support/games/PlayThroughs.h"

#include <algorithm>

#include "games/p006/P006_Pick.h"
#include "games/p006/P006_Poke.h"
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

void nothing(GameDriver&) {}

void reach(GameDriver& game, GameNumber number) {
    game.awaitScene(number);
    game.awaitPlay();
    game.wait(1);
}

void inviteGuests(GameDriver& game) {
    for (const int cell : {0, 1, 2}) game.tapCell(cell);
    game.wait(kShowSeconds);
}

/// Where the lollies and the cotton candy end.
constexpr PlayStep kSale = {"sale",
                            [](GameDriver& game) {
                                reach(game, GameNumber::Sale);
                                game.wait(4);
                            },
                            nothing};

// ---- The dress-up room ----

void choosePart(GameDriver& game, int menu, int cell) {
    ScrollDoubleLayer& picker = *findFirst<ScrollDoubleLayer>();
    game.await("the picker", [&] { return picker.getScrollIsShowed(); });
    game.wait(1.5f);
    game.tap(game.scrollTo(*picker.getMenuItem(menu)));
    game.wait(1);
    game.tapCell(cell);
}

constexpr PlayStep kDressUp[] = {
    {"clothes",
     [](GameDriver& game) {
         choosePart(game, static_cast<int>(MakeItemType::Tail), 0);
         choosePart(game, static_cast<int>(MakeItemType::Hair), 1);
     },
     [](GameDriver& game) {
         using enum MakeItemType;
         for (const MakeItemType part : {Dress, Headdress, Glasses, Bracelet, Accessory}) {
             choosePart(game, static_cast<int>(part), 1);
         }
     }},
    {"pets", [](GameDriver& game) { choosePart(game, P001::kPetsMenu, 1); },
     [](GameDriver& game) {
         game.wait(kShowSeconds);
         game.goHome();
     }},
};

// ---- The mermaid tail ----

template <int kStep>
constexpr PlayStep designStep(const char* name) {
    return {name,
            [](GameDriver& game) {
                MermaidSteps mermaid(game);
                game.awaitPicker();
                game.dragCell(1, mermaid.bone(kStep == MermaidSteps::kDesignSteps - 1 ? "k001" : "deco"));
            },
            [](GameDriver& game) {
                MermaidSteps(game).closeStep();
                if (kStep == MermaidSteps::kDesignSteps - 1) game.awaitScene(GameNumber::TailShow);
            }};
}

constexpr PlayStep kMermaidTail[] = {
    designStep<0>("colour"),
    designStep<1>("pattern"),
    designStep<2>("belt"),
    designStep<3>("decorations"),
    {"show",
     [](GameDriver& game) {
         game.awaitPicker();
         inviteGuests(game);
     },
     [](GameDriver& game) {
         MermaidSteps mermaid(game);
         mermaid.swim(mermaid.tavvy(), kDesignSize.center() * 0.5f);
         game.tapNext();
     }},
};

// ---- The folding fan ----

template <int kStep>
constexpr PlayStep fanStep(const char* name) {
    return {name, [](GameDriver& game) { FanSteps(game).work(kStep); },
            [](GameDriver& game) { FanSteps(game).leave(kStep); }};
}

constexpr PlayStep kFan[] = {
    {"ribs", [](GameDriver& game) { FanSteps(game).placeFirstRib(); },
     [](GameDriver& game) { FanSteps(game).placeOtherRibs(); }},
    fanStep<FanSteps::kBlades>("blades"),
    fanStep<FanSteps::kSideSticks>("side sticks"),
    fanStep<FanSteps::kPendant>("pendant"),
    fanStep<FanSteps::kDecorations>("decorations"),
    {"show", inviteGuests, [](GameDriver& game) { game.tapNext(); }},
};

// ---- The kite ----

/// Few enough that the black clouds can't end the flight early.
constexpr int kSwoops = 2;

void swoop(GameDriver& game, int swoops) {
    for (int swoop = 0; swoop < swoops; ++swoop) {
        game.drag(KiteSteps::kite().getPosition(), kDesignSize.center() + Vec2(swoop % 2 ? 300 : -300, 0), 1);
    }
}

constexpr PlayStep kKite[] = {
    {"choice", [](GameDriver& game) { game.wait(kShowSeconds); },
     [](GameDriver& game) {
         game.tap("kite001");
         game.awaitScene(GameNumber::KiteDeco);
         game.awaitPlay();
     }},
    {"frame", [](GameDriver& game) { KiteSteps(game).placeStick(1); },
     [](GameDriver& game) { KiteSteps(game).buildFrame(2); }},
    {"drawing", [](GameDriver& game) { KiteSteps(game).colourIn(); }, [](GameDriver& game) { KiteSteps(game).next(); }},
    {"patterns", [](GameDriver& game) { game.tapCell(1); }, [](GameDriver& game) { KiteSteps(game).next(); }},
    {"drops", [](GameDriver& game) { game.tapCell(1); }, [](GameDriver& game) { KiteSteps(game).next(); }},
    {"decorations", [](GameDriver& game) { game.tapCell(1); },
     [](GameDriver& game) {
         KiteSteps steps(game);
         steps.next();
         steps.awaitTakeOff();
     }},
    {"flight",
     [](GameDriver& game) {
         swoop(game, kSwoops);
         game.drag(KiteSteps::kite().getPosition(), {-400, 400});  // Out of the clouds' way, to last to the end.
     },
     nothing},
};

// ---- The ice lollies ----

constexpr const char* kJuiceThings[] = {"fruit002", "fruit001", "fruit003", "milk"};

void intoJuicer(GameDriver& game, const char* thing) {
    LollySteps lollies(game);
    lollies.awaitTouchable(thing);
    lollies.carry(thing, GameDriver::pointOf("juicer_rect") - GameDriver::pointOf(thing));
}

void pourTimes(GameDriver& game, int times) {
    for (int mould = 0; mould < times; ++mould) LollySteps(game).pour();
}

constexpr PlayStep kLollies[] = {
    {"washing", [](GameDriver& game) { LollySteps(game).washFruit(); },
     [](GameDriver& game) {
         LollySteps(game).washFruit();
         LollySteps(game).washFruit();
         reach(game, GameNumber::LollyMix);
     }},
    {"juice", [](GameDriver& game) { intoJuicer(game, kJuiceThings[0]); },
     [](GameDriver& game) {
         for (const char* thing : std::span(kJuiceThings).subspan(1)) intoJuicer(game, thing);
         game.wait(4);
         game.tap("off");
         game.wait(11);
     }},
    {"pouring", [](GameDriver& game) { pourTimes(game, 1); },
     [](GameDriver& game) {
         pourTimes(game, LollySteps::kLollies - 1);
         reach(game, GameNumber::LollyFreeze);
     }},
    // The freezer runs.
    {"freezing",
     [](GameDriver& game) {
         LollySteps lollies(game);
         lollies.pushTray();
         lollies.awaitTouchable("off");
         game.tap("off");
     },
     [](GameDriver& game) { reach(game, GameNumber::LollyDeco); }},
    {"style", [](GameDriver& game) { LollySteps(game).chooseStyleAndStick(); },
     [](GameDriver& game) { game.tapNext(); }},
    {"toppings",
     [](GameDriver& game) {
         for (const int cell : {1, 2}) game.tapCell(cell);
     },
     [](GameDriver& game) {
         for (const int cell : {3, 4}) game.tapCell(cell);
         game.tapNext();
     }},
    kSale,
};

// ---- The cotton candy ----

constexpr int kSkewersFirst = 2;

constexpr PlayStep kCottonCandy[] = {
    {"kind", [](GameDriver& game) { game.wait(1); }, [](GameDriver& game) { CandySteps(game).chooseKind(1); }},
    // Sugar, colour, switch and stick come as one, each when the last is in.
    {"machine", [](GameDriver& game) { CandySteps(game).workTheMachine(); }, nothing},
    {"skewers",
     [](GameDriver& game) {
         reach(game, GameNumber::CandyPoke);
         CandySteps(game).skewer(kSkewersFirst);
     },
     [](GameDriver& game) {
         CandySteps(game).skewer(P006_Poke::kTargetCount * P006_Poke::kPerTarget - kSkewersFirst);
     }},
    {"catch",
     [](GameDriver& game) {
         reach(game, GameNumber::CandyPick);
         game.await(
             "the countdown", [] { return CandySteps::pick().getBoxSprite()->isMoveAble(); }, 20);
         game.wait(3);
     },
     [](GameDriver& game) { CandySteps(game).catchSweets(); }},
    {"decorations", [](GameDriver& game) { CandySteps(game).decorate(2); },
     [](GameDriver& game) {
         CandySteps(game).decorate(3);
         game.tapNext();
     }},
    kSale,
};

// ---- The donuts ----

constexpr PlayStep kDonuts[] = {
    {"dough", [](GameDriver& game) { DonutSteps(game).carryToBowl("flour"); },
     [](GameDriver& game) {
         DonutSteps(game).finishDough();
         reach(game, GameNumber::DonutRoll);
     }},
    {"rolling", [](GameDriver& game) { DonutSteps(game).roll(); },
     [](GameDriver& game) {
         DonutSteps(game).cutAll();
         reach(game, GameNumber::DonutFry);
     }},
    {"frying",
     [](GameDriver& game) {
         DonutSteps donuts(game);
         donuts.switchOn();
         donuts.dropIntoOil(1);
     },
     [](GameDriver& game) {
         DonutSteps(game).finishFrying();
         reach(game, GameNumber::DonutDeco);
     }},
    {"glazing", [](GameDriver& game) { DonutSteps(game).glazeAll(); }, [](GameDriver& game) { game.tapNext(); }},
    {"decorations", [](GameDriver& game) { DonutSteps(game).decorate(); },
     [](GameDriver& game) {
         game.tapNext();
         reach(game, GameNumber::DonutShow);
     }},
    {"eating", [](GameDriver& game) { DonutSteps(game).bite(1); },
     [](GameDriver& game) {
         DonutSteps(game).eatUntilNext();
         game.tapNext();
     }},
};

// ---- The spa ----

/// The stones or the face: a first touch, and the rest.
template <int kTreatment>
constexpr PlayStep treatmentOnTheTerrace(const char* name) {
    return {name,
            [](GameDriver& game) {
                SpaSteps spa(game);
                spa.startTreatment(kTreatment);
                if constexpr (kTreatment == SpaSteps::kStones) {
                    spa.placeStone(0);
                } else {
                    spa.useFaceTool(0);
                }
            },
            [](GameDriver& game) {
                SpaSteps spa(game);
                if constexpr (kTreatment == SpaSteps::kStones) {
                    spa.playStones(1);
                } else {
                    spa.playFace(1);
                }
                spa.awaitTerrace();
            }};
}

constexpr PlayStep kSpa[] = {
    {"mats",
     [](GameDriver& game) {
         game.awaitPicker();
         game.tapCell(0);
     },
     [](GameDriver& game) {
         game.tapCell(1);
         game.tapNext();
     }},
    {"decorations",
     [](GameDriver& game) {
         game.awaitPicker();
         game.tapCell(1);
     },
     [](GameDriver& game) {
         for (const int cell : {2, 3}) game.tapCell(cell);
         game.tapNext();
     }},
    {"guests",
     [](GameDriver& game) {
         game.awaitPicker();
         game.tapCell(0);
     },
     [](GameDriver& game) {
         game.tapCell(1);
         game.wait(3);
     }},
    treatmentOnTheTerrace<SpaSteps::kStones>("stones"),
    treatmentOnTheTerrace<SpaSteps::kFace>("face"),
    {"cream",
     [](GameDriver& game) {
         SpaSteps spa(game);
         spa.startTreatment(SpaSteps::kCream);
         spa.addFlower(1);
     },
     [](GameDriver& game) { SpaSteps(game).makeCream(2); }},
    {"sunshine", [](GameDriver& game) { SpaSteps(game).spreadCream(); },
     [](GameDriver& game) {
         SpaSteps spa(game);
         spa.rubInCream();
         spa.awaitTerrace();
     }},
    {"goodbye", [](GameDriver& game) { game.wait(1); }, [](GameDriver& game) { game.tapNext(); }},
};

// ---- The letter in a bottle ----

constexpr PlayStep kBottleLetter[] = {
    {"writing",
     [](GameDriver& game) {
         LetterSteps letter(game);
         letter.awaitPens();
         letter.drawWith(1);
     },
     [](GameDriver& game) {
         LetterSteps letter(game);
         letter.writeLetter();
         letter.sendLetter();
         reach(game, GameNumber::LetterBottle);
     }},
    {"bottle",
     [](GameDriver& game) {
         LetterSteps letter(game);
         game.awaitPicker();
         letter.chooseBottle(2);
         letter.bringLetter();
     },
     [](GameDriver& game) {
         LetterSteps letter(game);
         letter.flickLetter();
         game.awaitPicker();
         letter.chooseRibbon(3);
         game.tapNext();
     }},
    {"reading",
     [](GameDriver& game) {
         reach(game, GameNumber::LetterRead);
         game.wait(1);
     },
     nothing, PlayStep::kNoCamera},
};

// ---- The fishing ----

constexpr PlayStep kFishing[] = {
    {"net",
     [](GameDriver& game) {
         game.awaitPicker();
         game.tapCell(1);
     },
     [](GameDriver& game) {
         game.tapNext();
         game.wait(2.5f);
     }},
    {"decoration",
     [](GameDriver& game) {
         game.awaitPicker();
         game.tapCell(0);
         game.wait(1);
     },
     [](GameDriver& game) {
         game.tapNext();
         game.awaitScene(GameNumber::FishingCatch);
         game.awaitPlay();
     }},
    {"pond", [](GameDriver& game) { FishingSteps(game).catchTargets(1); },
     [](GameDriver& game) { FishingSteps(game).catchEveryTarget(); }},
};

// ---- The memory cards ----

constexpr PlayStep kCards[] = {
    {"level", [](GameDriver& game) { game.wait(1); },
     [](GameDriver& game) {
         game.tap("easy");
         game.awaitScene(GameNumber::CardGame);
         game.awaitPlay();
     }},
    {"cards",
     [](GameDriver& game) {
         CardSteps cards(game);
         cards.awaitDeal();
         const auto pair = CardSteps::hiddenPairs().front();
         cards.turnPair(*pair.first, *pair.second);
     },
     [](GameDriver& game) { CardSteps(game).matchAll(); }},
};

// ---- The animal hunt ----

constexpr PlayStep kHunt[] = {
    {"hunt",
     [](GameDriver& game) {
         HuntSteps hunt(game);
         hunt.awaitTarget();
         hunt.findOne();
     },
     [](GameDriver& game) {
         HuntSteps hunt(game);
         for (int find = 1; find < P012Control::kFindAnimals; ++find) hunt.findOne();
     },
     PlayStep::kNoCamera},
};

constexpr PlayThrough kPlayThroughs[] = {
    {"cloth", kDressUp, 0}, {"mermaid", kMermaidTail, 2},
    {"fan", kFan, 3},       {"kite", kKite, 3},
    {"ice", kLollies, 3},   {"cards", kCards, 3},
    {"fish", kFishing, 3},  {"pets", kHunt, 3},
    {"spa", kSpa, 3},       {"cottoncandy", kCottonCandy, 3},
    {"donuts", kDonuts, 3}, {"bottle", kBottleLetter, 3},
};

}  // namespace

std::span<const PlayThrough> playThroughs() { return kPlayThroughs; }

const PlayThrough& playThrough(const std::string& entrance) {
    const auto* row = std::ranges::find(kPlayThroughs, entrance, &PlayThrough::entrance);
    if (row == std::end(kPlayThroughs)) throw DriveError("no game has the entrance \"" + entrance + "\"");
    return *row;
}

std::vector<std::string> playableGames() {
    std::vector<std::string> entrances;
    for (const PlayThrough& row : kPlayThroughs) entrances.push_back(row.entrance);
    return entrances;
}

void enterGame(GameDriver& game, const PlayThrough& row) {
    if (!enterFromHub(game, row.entrance))
        throw DriveError(std::string("the entrance \"") + row.entrance + "\" didn't open");
    game.awaitPlay();
}

void awaitHub(GameDriver& game) {
    game.awaitScene(GameNumber::Hub, kLongestEnding);
    game.awaitPlay();
}

void playGame(GameDriver& game, const std::string& entrance) {
    const PlayThrough& row = playThrough(entrance);
    enterGame(game, row);
    for (const PlayStep& step : row.steps) {
        step.begin(game);
        step.end(game);
    }
    awaitHub(game);
}

void playEveryGame(GameDriver& game) {
    for (const std::string& entrance : playableGames()) playGame(game, entrance);
}

}  // namespace tavvy::test
