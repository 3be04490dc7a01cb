/*
 * Plays the spa by real touches through the GameDriver, which is the only thing the steps share.
 * The terrace is built through pickers first, then a treatment is started from a guest, played and
 * left for the terrace again. Steps wait for a picker, a scene or an enabled node before they
 * touch, and points are looked up at the moment of use, so few sleeps have to match the game's own
 * pace.
 */
#include "support/games/SpaSteps.h"

#include <iterator>

#include "app/PBase.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "games/p008/P008_Stone.h"
#include "support/NodeQueries.h"
#include "world/characters/ModelBase.h"

namespace tavvy::test {
namespace {

constexpr float kSettle = 1;
/// Long enough for any of the rubbing, stirring and wiping to finish.
constexpr float kLongHold = 9;
// Node names in the order of play; a tool's index here is the number that useFaceTool and playFace
// take.
constexpr const char* kFaceTools[] = {"clean", "cream", "brush", "water"};
constexpr int kFlowers = 4;

}  // namespace

void SpaSteps::layMats() {
    game_.awaitPicker();
    for (const int cell : {0, 1}) game_.tapCell(cell);
    game_.tapNext();
}

void SpaSteps::layMatEverywhere(int cell) {
    game_.awaitPicker();
    for (int lounger = 0; lounger < kLoungers; ++lounger) game_.tapCell(cell);
    game_.tapNext();
}

// Starts at cell 1, so cell 0 is never tapped; the default count of 3 taps cells 1, 2 and 3.
void SpaSteps::decorate(int count) {
    game_.awaitPicker();
    for (int cell = 1; cell <= count; ++cell) game_.tapCell(cell);
    game_.tapNext();
}

// Unlike the other pickers, this one isn't left with a tap on next; buildTerrace only waits
// afterwards.
void SpaSteps::layGuests() {
    game_.awaitPicker();
    for (const int cell : {0, 1}) game_.tapCell(cell);
}

void SpaSteps::buildTerrace(std::optional<int> matEverywhere) {
    if (matEverywhere) {
        layMatEverywhere(*matEverywhere);
    } else {
        layMats();
    }
    decorate();
    layGuests();
    game_.wait(3);
}

// Hidden characters are passed over even when their tag fits. The reference points into the
// running scene, so it mustn't be kept across a scene change.
ModelBase& SpaSteps::characterOf(int game) {
    for (ModelBase* character : findAll<ModelBase>(GameDriver::scene()->getSceneJson())) {
        if (static_cast<int>(character->getUserTag()) == game && character->isVisible()) return *character;
    }
    throw DriveError("nobody lies on the lounger of game " + std::to_string(game));
}

void SpaSteps::startTreatment(int game) {
    constexpr float kChest = 300;
    ModelBase& character = characterOf(game);
    // The offset grows with her scale, so the tap stays on the same part of her: at scale 0.5 it
    // is 150 from her origin, not 300.
    game_.tap(character.getWorldPosition() + Vec2{0, kChest * character.getScale()});
    // The cream has no branch of its own and falls to SpaTool, as any unknown game would.
    const GameNumber next = game == kStones ? GameNumber::SpaStone
                            : game == kFace ? GameNumber::SpaFace
                                            : GameNumber::SpaTool;
    game_.awaitScene(next);
    game_.awaitPlay();
    game_.wait(kSettle);
}

void SpaSteps::carry(Vec2 from, Vec2 to, float hold) {
    game_.touchDown(from);
    game_.slide(to, 0.5f);
    game_.wait(hold);
    game_.touchUp();
    game_.wait(0.1f);
}

// Nodes are searched afresh at every check, and one match is enough: it must be a KXBase, enabled
// and on screen, or a touch could land before the node takes it.
void SpaSteps::awaitEnabled(const std::string& name) {
    game_.await(name, [&] {
        return !findNodes([&](Node& found) {
                    const KXBase* base = KXBase::convertToKXBase(&found);
                    return found.getName() == name && base && base->isEnabled() && isOnScreen(found);
                }).empty();
    });
}

P008_Stone& SpaSteps::stones() {
    auto* scene = dynamic_cast<P008_Stone*>(GameDriver::scene());
    if (!scene) throw DriveError("the hot stones aren't showing");
    return *scene;
}

void SpaSteps::placeStone(size_t stone) {
    // Only the first stone gets this extra pause. The index isn't checked, so it must be below the
    // number of placed stones.
    if (stone == 0) game_.wait(kSettle);
    carry(stones().getPlacedStones()[stone]->getWorldPosition(),
          stones().getPlacedShadows()[stone]->getWorldPosition());
    game_.wait(0.6f);
}

void SpaSteps::playStones(size_t first) {
    for (size_t stone = first; stone < stones().getPlacedStones().size(); ++stone) placeStone(stone);
}

void SpaSteps::useFaceTool(size_t tool) {
    awaitEnabled(kFaceTools[tool]);
    game_.wait(0.5f);
    carry(GameDriver::pointOf(kFaceTools[tool]), GameDriver::pointOf("faceRect"), kLongHold);
}

void SpaSteps::playFace(size_t first) {
    for (size_t tool = first; tool < std::size(kFaceTools); ++tool) useFaceTool(tool);
}

// Flower 1 is carried from "f001" to "f001_s". The name has room for one digit only.
void SpaSteps::addFlower(int flower) {
    const std::string name = "f00" + std::to_string(flower);
    awaitEnabled(name);
    carry(GameDriver::pointOf(name), GameDriver::pointOf(name + "_s"));
    game_.wait(1.5f);
}

// The order is flowers, milk, wand, each awaited until enabled. A firstFlower of 5 skips the
// flowers and begins with the milk.
void SpaSteps::makeCream(int firstFlower) {
    for (int flower = firstFlower; flower <= kFlowers; ++flower) addFlower(flower);
    awaitEnabled("milk");
    carry(GameDriver::pointOf("milk"), GameDriver::pointOf("bowl_mix"));
    awaitEnabled("wand");
    carry(GameDriver::pointOf("wand"), GameDriver::pointOf("bowl_layer"), kLongHold);
}

void SpaSteps::rubCream() {
    spreadCream();
    rubInCream();
}

void SpaSteps::spreadCream() {
    game_.awaitScene(GameNumber::SpaSunshine);
    game_.awaitPlay();
    awaitEnabled("bowl");
    game_.wait(0.5f);
    carry(GameDriver::pointOf("bowl"), GameDriver::pointOf("cream001"));
}

void SpaSteps::rubInCream() {
    game_.wait(8);
    // The long hold does the rubbing; the finger rests 40 to the right of where it began.
    carry(GameDriver::pointOf("cream001"), GameDriver::pointOf("cream001") + Vec2{40, 0}, kLongHold);
}

// An unknown game does nothing. The return isn't awaited here; awaitTerrace does that.
void SpaSteps::playTreatment(int game) {
    if (game == kStones) playStones();
    if (game == kFace) playFace();
    if (game == kCream) {
        makeCream();
        rubCream();
    }
}

void SpaSteps::awaitTerrace() {
    game_.awaitScene(GameNumber::SpaSelect);
    game_.awaitPlay();
    game_.wait(kSettle);
}

}  // namespace tavvy::test
