/*
 * Describes each game as a table of steps and plays it from its hub entrance back to the hub. A
 * step's begin function brings the game into the middle of the step, and its end function does the
 * rest and leads on to the next; some steps also say how their picker is used. Each function makes
 * its own helper from the driver, so what one step hands to the next is the state of the game
 * itself. That is why the rows of a table have to run in order, and begin before end.
 */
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

// Fills the place of an end function where there is nothing left to do, so that playGame can call
// both functions of a step without asking.
void nothing(GameDriver&) {}

/// A picker whose items are chosen by a tap.
constexpr PickerUse kTapped{};

// Waits for the scene, then until it can be played, then a second more. Some steps call it at the
// end for the scene that follows, others at the beginning for their own; between two scenes one of
// them has to.
void reach(GameDriver& game, GameNumber number) {
    game.awaitScene(number);
    game.awaitPlay();
    game.wait(1);
}

void inviteGuests(GameDriver& game) {
    // The first three cells are tapped without a wait for the picker, so a caller whose picker may
    // still be on its way awaits it first.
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
    // The picker is looked up anew for each choice, and its menu is used only once it reports that
    // its scroll is shown.
    game.await("the picker", [&] { return picker.getScrollIsShowed(); });
    game.wait(1.5f);
    // The menu may be longer than the window, so the item is scrolled to first and the tap goes
    // where scrollTo says.
    game.tap(game.scrollTo(*picker.getMenuItem(menu)));
    game.wait(1);
    game.tapCell(cell);
}

/// A tail takes the shoes away until she wears a dress again.
constexpr int kClothes[] = {
    static_cast<int>(MakeItemType::Tail),     static_cast<int>(MakeItemType::Hair),
    static_cast<int>(MakeItemType::Dress),    static_cast<int>(MakeItemType::Headdress),
    static_cast<int>(MakeItemType::Glasses),  static_cast<int>(MakeItemType::Shoes),
    static_cast<int>(MakeItemType::Bracelet), static_cast<int>(MakeItemType::Accessory),
};
// The order of kClothes counts: the tail comes first and the dress after it, so that she can wear
// shoes again by the time their turn comes.
constexpr PickerUse kWardrobe{kClothes};

// Going home leaves the dress-up room for the hub. It serves as the end of the pets step and as
// the rest of its picker use.
void leaveThePets(GameDriver& game) {
    game.wait(kShowSeconds);
    game.goHome();
}

constexpr int kPets[] = {P001::kPetsMenu};
/// The room holds only so many pets.
constexpr PickerUse kPetShelf{.categories = kPets, .most = P001::kMostPets, .rest = leaveThePets};

constexpr PlayStep kDressUp[] = {
    {"clothes",
     [](GameDriver& game) {
         choosePart(game, static_cast<int>(MakeItemType::Tail), 0);
         choosePart(game, static_cast<int>(MakeItemType::Hair), 1);
     },
     [](GameDriver& game) {
         using enum MakeItemType;
         // The dress comes first, since she wears the tail from the begin function. Shoes aren't
         // among these parts; they belong to the wardrobe's list.
         for (const MakeItemType part : {Dress, Headdress, Glasses, Bracelet, Accessory}) {
             choosePart(game, static_cast<int>(part), 1);
         }
     },
     &kWardrobe},
    {"pets", [](GameDriver& game) { choosePart(game, P001::kPetsMenu, 1); }, leaveThePets, &kPetShelf},
};

// ---- The mermaid tail ----

Vec2 onTheTail(int) { return MermaidSteps::bone("tail2"); }

/// The colours and the patterns come by the wand, which a tap only loads.
constexpr PickerUse kConjured{.dropAt = onTheTail};

// The step is a template argument because the lambdas capture nothing: a function parameter would
// be out of their reach, while kStep is a constant in both.
template <int kStep>
constexpr PlayStep designStep(const char* name, const PickerUse* picker) {
    return {name,
            [](GameDriver& game) {
                MermaidSteps mermaid(game);
                game.awaitPicker();
                // The last design step, number 3, drops on k001 and the earlier ones on deco, as
                // in MermaidSteps::passSteps.
                game.dragCell(1, mermaid.bone(kStep == MermaidSteps::kDesignSteps - 1 ? "k001" : "deco"));
            },
            [](GameDriver& game) {
                MermaidSteps(game).closeStep();
                // The first three steps end with the next picker still to come, and the next begin
                // function awaits it. The last changes the scene, which is awaited here.
                if (kStep == MermaidSteps::kDesignSteps - 1) game.awaitScene(GameNumber::TailShow);
            },
            picker};
}

constexpr PlayStep kMermaidTail[] = {
    designStep<0>("colour", &kConjured),
    designStep<1>("pattern", &kConjured),
    designStep<2>("belt", &kTapped),
    designStep<3>("decorations", &kTapped),
    {"show",
     [](GameDriver& game) {
         // The last design step returns as soon as the show scene is there, and the guests' picker
         // may come later.
         game.awaitPicker();
         inviteGuests(game);
     },
     [](GameDriver& game) {
         MermaidSteps mermaid(game);
         // She swims to a quarter of the design's width and height from its origin, since the
         // centre is halved, before Next is tapped.
         mermaid.swim(mermaid.tavvy(), kDesignSize.center() * 0.5f);
         game.tapNext();
     },
     &kTapped},
};

// ---- The folding fan ----

template <int kStep>
constexpr PlayStep fanStep(const char* name) {
    // Both lambdas get the step as a template argument, so one function makes the row for each fan
    // step that has a picker.
    return {name, [](GameDriver& game) { FanSteps(game).work(kStep); },
            [](GameDriver& game) { FanSteps(game).leave(kStep); }, &kTapped};
}

constexpr PlayStep kFan[] = {
    {"ribs", [](GameDriver& game) { FanSteps(game).placeFirstRib(); },
     [](GameDriver& game) { FanSteps(game).placeOtherRibs(); }},
    fanStep<FanSteps::kBlades>("blades"),
    fanStep<FanSteps::kSideSticks>("side sticks"),
    fanStep<FanSteps::kPendant>("pendant"),
    fanStep<FanSteps::kDecorations>("decorations"),
    {"show", inviteGuests, [](GameDriver& game) { game.tapNext(); }, &kTapped},
};

// ---- The kite ----

/// Long enough to have flown a little, in the middle of the flight.
constexpr float kFirstFlight = 8;

// The offset is from the kite's own place, so the drop follows the kite. The cell makes no
// difference: each one is dropped at the same point.
Vec2 onTheKite(int) { return KiteSteps::onKite({135, -138}); }

/// Pens and patterns are taken to the kite.
constexpr PickerUse kPainted{.dropAt = onTheKite};

constexpr PlayStep kKite[] = {
    {"choice", [](GameDriver& game) { game.wait(kShowSeconds); },
     [](GameDriver& game) {
         // The tap changes the scene, so the deco scene is awaited here, before the frame step
         // looks for its first stick.
         game.tap("kite001");
         game.awaitScene(GameNumber::KiteDeco);
         game.awaitPlay();
     }},
    {"frame", [](GameDriver& game) { KiteSteps(game).placeStick(1); },
     [](GameDriver& game) { KiteSteps(game).buildFrame(2); }},
    {"drawing", [](GameDriver& game) { KiteSteps(game).colourIn(); }, [](GameDriver& game) { KiteSteps(game).next(); },
     &kPainted},
    {"patterns", [](GameDriver& game) { game.tapCell(1); }, [](GameDriver& game) { KiteSteps(game).next(); },
     &kPainted},
    {"drops", [](GameDriver& game) { game.tapCell(1); }, [](GameDriver& game) { KiteSteps(game).next(); }, &kTapped},
    {"decorations", [](GameDriver& game) { game.tapCell(1); },
     [](GameDriver& game) {
         KiteSteps steps(game);
         steps.next();
         // Next alone isn't enough here: the flight step looks up the flight layer and its clouds
         // straight away, so the first cloud is awaited.
         steps.awaitTakeOff();
     },
     &kTapped},
    {"flight", [](GameDriver& game) { KiteSteps(game).steerClearForAWhile(kFirstFlight); },
     [](GameDriver& game) { KiteSteps(game).steerClearToTheEnd(); }},
};

// ---- The ice lollies ----

constexpr const char* kJuiceThings[] = {"fruit002", "fruit001", "fruit003", "milk"};

void intoJuicer(GameDriver& game, const char* thing) {
    LollySteps lollies(game);
    lollies.awaitTouchable(thing);
    // The way is measured after the wait, when the thing can be touched. A measurement taken while
    // it still moved in would lead the drag astray.
    lollies.carry(thing, GameDriver::pointOf("juicer_rect") - GameDriver::pointOf(thing));
}

void pourTimes(GameDriver& game, int times) {
    // No wait is needed between the rounds, because each pour awaits the juicer before it takes
    // it.
    for (int mould = 0; mould < times; ++mould) LollySteps(game).pour();
}

constexpr int kParts[] = {LollySteps::kStyles, LollySteps::kSticks};
// The picker has two categories, the styles and the sticks, given by their menu indices.
constexpr PickerUse kLollyParts{kParts};

constexpr PlayStep kLollies[] = {
    {"washing", [](GameDriver& game) { LollySteps(game).washFruit(); },
     [](GameDriver& game) {
         // The fruit is washed three times in all, once in the begin function and twice here, and
         // only then does the mixing scene come. Each time takes 5.5 seconds of rubbing.
         LollySteps(game).washFruit();
         LollySteps(game).washFruit();
         reach(game, GameNumber::LollyMix);
     }},
    {"juice", [](GameDriver& game) { intoJuicer(game, kJuiceThings[0]); },
     [](GameDriver& game) {
         // The first thing went in with the begin function, so the span starts at the second:
         // fruit001, fruit003, milk.
         for (const char* thing : std::span(kJuiceThings).subspan(1)) intoJuicer(game, thing);
         game.wait(4);
         game.tap("off");
         game.wait(11);
     }},
    {"pouring", [](GameDriver& game) { pourTimes(game, 1); },
     [](GameDriver& game) {
         // One lolly was poured in the begin function, and the other five of the six follow here.
         pourTimes(game, LollySteps::kLollies - 1);
         reach(game, GameNumber::LollyFreeze);
     }},
    // The freezer runs.
    {"freezing",
     [](GameDriver& game) {
         LollySteps lollies(game);
         lollies.pushTray();
         // The switch can be touched only some time after the tray went in, so it is awaited. The
         // end function then waits for the deco scene while the freezer runs.
         lollies.awaitTouchable("off");
         game.tap("off");
     },
     [](GameDriver& game) { reach(game, GameNumber::LollyDeco); }},
    {"style", [](GameDriver& game) { LollySteps(game).chooseStyleAndStick(); },
     [](GameDriver& game) { game.tapNext(); }, &kLollyParts},
    {"toppings",
     [](GameDriver& game) {
         // Cells 1 and 2 go on here, and 3 and 4 in the end function, so the step can be looked at
         // with some of its toppings in place.
         for (const int cell : {1, 2}) game.tapCell(cell);
     },
     [](GameDriver& game) {
         for (const int cell : {3, 4}) game.tapCell(cell);
         game.tapNext();
     },
     &kTapped},
    kSale,
};

// ---- The cotton candy ----

constexpr int kSkewersFirst = 2;

constexpr PlayStep kCottonCandy[] = {
    {"kind", [](GameDriver& game) { game.wait(1); }, [](GameDriver& game) { CandySteps(game).chooseKind(1); }},
    // Sugar, colour, switch and stick come one after another, each when the last is in.
    {"machine", [](GameDriver& game) { CandySteps(game).fillTheMachine(); },
     [](GameDriver& game) { CandySteps(game).putInTheStick(); }},
    {"skewers",
     [](GameDriver& game) {
         // Putting in the stick ends the step before without a wait for the new scene, so it is
         // awaited here.
         reach(game, GameNumber::CandyPoke);
         CandySteps(game).skewer(kSkewersFirst);
     },
     [](GameDriver& game) {
         // The total is the number of targets times the sweets for each, less the two skewered in
         // the begin function. If kSkewersFirst changes, both parts still add up to the total.
         CandySteps(game).skewer(P006_Poke::kTargetCount * P006_Poke::kPerTarget - kSkewersFirst);
     }},
    {"catch",
     [](GameDriver& game) {
         reach(game, GameNumber::CandyPick);
         // The box can be moved once the countdown is over, and that is the sign awaited, with a
         // limit of 20 seconds. The scene has to be reached first, since the box belongs to it.
         game.await(
             "the countdown", [] { return CandySteps::pick().getBoxSprite()->isMoveAble(); }, 20);
         game.wait(3);
     },
     [](GameDriver& game) { CandySteps(game).catchSweets(); }},
    {"decorations", [](GameDriver& game) { CandySteps(game).decorate(2); },
     [](GameDriver& game) {
         CandySteps(game).decorate(3);
         game.tapNext();
     },
     &kTapped},
    kSale,
};

// ---- The donuts ----

constexpr PlayStep kDonuts[] = {
    {"dough", [](GameDriver& game) { DonutSteps(game).carryToBowl("flour"); },
     [](GameDriver& game) {
         // The dough began with the flour; the rest of it is done here, and then the rolling scene
         // is awaited so that the next step can start at once.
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
         // The oil is switched on before the first donut goes in, and finishFrying takes over from
         // there.
         donuts.switchOn();
         donuts.dropIntoOil(1);
     },
     [](GameDriver& game) {
         DonutSteps(game).finishFrying();
         reach(game, GameNumber::DonutDeco);
     }},
    {"glazing", [](GameDriver& game) { DonutSteps(game).glazeAll(); }, [](GameDriver& game) { game.tapNext(); },
     &kTapped},
    {"decorations", [](GameDriver& game) { DonutSteps(game).decorate(); },
     [](GameDriver& game) {
         game.tapNext();
         reach(game, GameNumber::DonutShow);
     },
     &kTapped},
    {"eating", [](GameDriver& game) { DonutSteps(game).bite(1); },
     [](GameDriver& game) {
         // One bite was taken in the begin function. Next is tapped only after eatUntilNext has
         // returned.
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
                // The choice is made when the template is compiled, so each instance holds only
                // the calls of its own treatment, the stones or the face.
                if constexpr (kTreatment == SpaSteps::kStones) {
                    spa.placeStone(0);
                } else {
                    spa.useFaceTool(0);
                }
            },
            [](GameDriver& game) {
                SpaSteps spa(game);
                if constexpr (kTreatment == SpaSteps::kStones) {
                    // Index 0 was used in the begin function, so play goes on from 1.
                    spa.playStones(1);
                } else {
                    spa.playFace(1);
                }
                // The next treatment is started from the terrace, so the step ends only when that
                // is back.
                spa.awaitTerrace();
            }};
}

/// Each decoration in a place of its own.
Vec2 onTheTerrace(int cell) { return {static_cast<float>(200 + cell * 100), 80}; }

// The place depends on the cell: cell 1 is dropped at 300 and cell 3 at 500 from the left, both at
// a height of 80, so that no decoration lands on another.
constexpr PickerUse kSpaDecorations{.dropAt = onTheTerrace};
/// Two loungers are free, and the picker leaves once they are taken.
constexpr PickerUse kSpaGuests{.most = 2, .rest = [](GameDriver& game) { game.wait(3); }};

constexpr PlayStep kSpa[] = {
    {"mats",
     [](GameDriver& game) {
         game.awaitPicker();
         game.tapCell(0);
     },
     [](GameDriver& game) {
         game.tapCell(1);
         // Next is tapped here, and the decorations step awaits its own picker before it touches a
         // cell.
         game.tapNext();
     },
     &kTapped},
    {"decorations",
     [](GameDriver& game) {
         game.awaitPicker();
         game.tapCell(1);
     },
     [](GameDriver& game) {
         for (const int cell : {2, 3}) game.tapCell(cell);
         game.tapNext();
     },
     &kSpaDecorations},
    {"guests",
     [](GameDriver& game) {
         game.awaitPicker();
         game.tapCell(0);
     },
     [](GameDriver& game) {
         // The second guest takes the last free lounger. The wait gives the picker time to leave
         // before a treatment is started; there is no Next in this step.
         game.tapCell(1);
         game.wait(3);
     },
     &kSpaGuests},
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
         // The cream step ends without going back, since the sunshine goes on with the cream it
         // made. Only now is the terrace awaited, for the goodbye.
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
         // This draws with every pen from the start, so pen 1 draws its line a second time over
         // the one from the begin function. The pens are already in, and the wait for them is soon
         // over.
         letter.writeLetter();
         letter.sendLetter();
         reach(game, GameNumber::LetterBottle);
     }},
    {"bottle",
     [](GameDriver& game) {
         LetterSteps letter(game);
         // The letter is brought by Next, which needs a bottle chosen first. The flick is left to
         // the end function, and it leads to the ribbons.
         game.awaitPicker();
         letter.chooseBottle(2);
         letter.bringLetter();
     },
     [](GameDriver& game) { LetterSteps(game).flickLetter(); }, &kTapped},
    {"ribbon",
     [](GameDriver& game) {
         game.awaitPicker();
         // Next in the end function starts the way to the reading scene, which the next step
         // awaits.
         LetterSteps(game).chooseRibbon(3);
     },
     [](GameDriver& game) { game.tapNext(); }, &kTapped},
    {"reading",
     [](GameDriver& game) {
         reach(game, GameNumber::LetterRead);
         // There is nothing to touch in the reading. The end function does nothing, and playGame
         // then waits for the hub.
         game.wait(1);
     },
     nothing, nullptr, PlayStep::kNoCamera},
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
         // The decoration's picker follows in the same scene, and the next begin function awaits
         // it after this pause.
         game.wait(2.5f);
     },
     &kTapped},
    {"decoration",
     [](GameDriver& game) {
         game.awaitPicker();
         game.tapCell(0);
         game.wait(1);
     },
     [](GameDriver& game) {
         game.tapNext();
         // The pond is a scene of its own, so it has to be there and playable before the first
         // throw.
         game.awaitScene(GameNumber::FishingCatch);
         game.awaitPlay();
     },
     &kTapped},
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
         // The pair is looked up after the deal, when the cards lie hidden. The list must not be
         // empty, as its first entry is taken without a check.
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
         // findOne awaits the next animal itself but not the first, so the first is awaited here.
         hunt.awaitTarget();
         hunt.findOne();
     },
     [](GameDriver& game) {
         HuntSteps hunt(game);
         // Counting starts at 1 because the begin function has found one animal. With this loop
         // the finds add up to kFindAnimals, and after the last one findOne doesn't wait for
         // another target.
         for (int find = 1; find < P012Control::kFindAnimals; ++find) hunt.findOne();
     },
     nullptr, PlayStep::kNoCamera},
};

// clang-format off
constexpr PlayThrough kPlayThroughs[] = {
    {"cloth",       kDressUp,      0, 86},
    {"mermaid",     kMermaidTail,  2},
    {"fan",         kFan,          3, 56},
    {"kite",        kKite,         3, 43},
    {"ice",         kLollies,      3},
    {"cards",       kCards,        3},
    {"fish",        kFishing,      3, 3},
    {"pets",        kHunt,         3},
    {"spa",         kSpa,          3},
    {"cottoncandy", kCottonCandy,  3},
    {"donuts",      kDonuts,       3},
    {"bottle",      kBottleLetter, 3},
};
// clang-format on

}  // namespace

// The span looks into a constant table that lasts as long as the program, so callers may keep it
// and references to its rows.
std::span<const PlayThrough> playThroughs() { return kPlayThroughs; }

const PlayThrough& playThrough(const std::string& entrance) {
    // Rows are compared by their entrance name, not by the name of a step: "pets" finds the animal
    // hunt, although the dress-up room has a step of that name too.
    const auto* row = std::ranges::find(kPlayThroughs, entrance, &PlayThrough::entrance);
    if (row == std::end(kPlayThroughs)) throw DriveError("no game has the entrance \"" + entrance + "\"");
    return *row;
}

std::vector<std::string> playableGames() {
    std::vector<std::string> entrances;
    // The names keep the order of the table, and playEveryGame plays in that order.
    for (const PlayThrough& row : kPlayThroughs) entrances.push_back(row.entrance);
    return entrances;
}

void enterGame(GameDriver& game, const PlayThrough& row) {
    // An entrance that doesn't open is an error here, so that no step runs while the game is still
    // in the hub.
    if (!enterFromHub(game, row.entrance))
        throw DriveError(std::string("the entrance \"") + row.entrance + "\" didn't open");
    game.awaitPlay();
}

void awaitHub(GameDriver& game) {
    // Some games end by themselves, so the hub gets up to 120 seconds to come back.
    game.awaitScene(GameNumber::Hub, kLongestEnding);
    game.awaitPlay();
}

void playGame(GameDriver& game, const std::string& entrance) {
    // The row is looked up before anything is touched, so an unknown entrance throws while the
    // game is still as it was.
    const PlayThrough& row = playThrough(entrance);
    enterGame(game, row);
    for (const PlayStep& step : row.steps) {
        step.begin(game);
        step.end(game);
    }
    // The last end function may return while the game is still playing out its ending. Only once
    // the hub can be played again may another game be entered.
    awaitHub(game);
}

void playEveryGame(GameDriver& game) {
    // Each game starts from the hub that the one before came back to. An error in one game ends
    // the whole round, since nothing catches it here.
    for (const std::string& entrance : playableGames()) playGame(game, entrance);
}

}  // namespace tavvy::test
