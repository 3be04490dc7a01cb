#include "support/games/SpaSteps.h"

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

}  // namespace

void SpaSteps::layMats() {
    game_.awaitPicker();
    for (const int cell : {0, 1}) game_.tapCell(cell);
    game_.tapNext();
}

void SpaSteps::decorate(int count) {
    game_.awaitPicker();
    for (int cell = 1; cell <= count; ++cell) game_.tapCell(cell);
    game_.tapNext();
}

void SpaSteps::layGuests() {
    game_.awaitPicker();
    for (const int cell : {0, 1}) game_.tapCell(cell);
}

void SpaSteps::buildTerrace() {
    layMats();
    decorate();
    layGuests();
    game_.wait(3);
}

ModelBase& SpaSteps::characterOf(int game) {
    for (ModelBase* character : findAll<ModelBase>(GameDriver::scene()->getSceneJson())) {
        if (static_cast<int>(character->getUserTag()) == game && character->isVisible()) return *character;
    }
    throw DriveError("nobody lies on the lounger of game " + std::to_string(game));
}

void SpaSteps::startTreatment(int game) {
    constexpr float kChest = 300;
    ModelBase& character = characterOf(game);
    game_.tap(character.getWorldPosition() + Vec2{0, kChest * character.getScale()});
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

void SpaSteps::awaitEnabled(const std::string& name) {
    game_.await(name, [&] {
        return !findNodes([&](Node& found) {
                    const KXBase* base = KXBase::convertToKXBase(&found);
                    return found.getName() == name && base && base->isEnabled() && isOnScreen(found);
                }).empty();
    });
}

void SpaSteps::playStones() {
    auto* scene = dynamic_cast<P008_Stone*>(GameDriver::scene());
    if (!scene) throw DriveError("the hot stones aren't showing");
    game_.wait(kSettle);
    const auto& stones = scene->getPlacedStones();
    const auto& shadows = scene->getPlacedShadows();
    for (size_t i = 0; i < stones.size(); ++i) {
        carry(stones[i]->getWorldPosition(), shadows[i]->getWorldPosition());
        game_.wait(0.6f);
    }
}

void SpaSteps::playFace() {
    const Vec2 face = GameDriver::pointOf("faceRect");
    for (const char* tool : {"clean", "cream", "brush", "water"}) {
        awaitEnabled(tool);
        game_.wait(0.5f);
        carry(GameDriver::pointOf(tool), face, kLongHold);
    }
}

void SpaSteps::makeCream() {
    for (int n = 1; n <= 4; ++n) {
        const std::string flower = "f00" + std::to_string(n);
        awaitEnabled(flower);
        carry(GameDriver::pointOf(flower), GameDriver::pointOf(flower + "_s"));
        game_.wait(1.5f);
    }
    awaitEnabled("milk");
    carry(GameDriver::pointOf("milk"), GameDriver::pointOf("bowl_mix"));
    awaitEnabled("wand");
    carry(GameDriver::pointOf("wand"), GameDriver::pointOf("bowl_layer"), kLongHold);
}

void SpaSteps::rubCream() {
    game_.awaitScene(GameNumber::SpaSunshine);
    game_.awaitPlay();
    awaitEnabled("bowl");
    game_.wait(0.5f);
    carry(GameDriver::pointOf("bowl"), GameDriver::pointOf("cream001"));
    game_.wait(8);
    carry(GameDriver::pointOf("cream001"), GameDriver::pointOf("cream001") + Vec2{40, 0}, kLongHold);
}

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
