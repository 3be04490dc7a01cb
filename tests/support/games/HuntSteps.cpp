#include "support/games/HuntSteps.h"

#include "app/VisibleRect.h"
#include "engine/core/Log.h"
#include "games/p012/AnimalLayer.h"
#include "games/p012/AnimalStates.h"
#include "games/p012/P012Control.h"
#include "games/p012/P012_Find.h"
#include "games/p012/TimeLayer.h"
#include "ui/dialogs/TipDialog.h"

namespace tavvy::test {
namespace {

/// The longest a walk across the beach takes, with two special events on the way: a tornado may carry the sought
/// animal off just as it would walk in, and again after it has waited to come back.
constexpr float kCrossingSeconds = 80;
/// So far inside the window's sides that a tap can't miss.
constexpr float kSideMargin = 100;
/// A child whose tap went unanswered taps again, up to this many times.
constexpr int kTapsForAFind = 5;

bool isWalking(const AnimalLayer& animal) {
    const AnimalStateBase* state = animal.getAnimalState();
    return state && (state->getStateType() == AnimalState::Normal || state->getStateType() == AnimalState::RandomMove);
}

/// No other animal in front of it covers its middle.
bool isUncovered(AnimalLayer& animal, const RefVector<AnimalLayer>& crowd) {
    const Vec2 middle = animal.getWorldPosition();
    for (AnimalLayer* other : crowd) {
        if (other != &animal && other->isVisible() && other->getLocalZOrder() >= animal.getLocalZOrder() &&
            worldBox(*other).containsPoint(middle)) {
            return false;
        }
    }
    return true;
}

}  // namespace

P012_Find& HuntSteps::hunt() { return dynamic_cast<P012_Find&>(*GameDriver::scene()); }

P012Control& HuntSteps::control() { return *hunt().getControl(); }

TimeLayer& HuntSteps::clock() { return *hunt().getTimeLayer(); }

int HuntSteps::sought() { return hunt().getCurFindAnimalNo(); }

void HuntSteps::awaitTarget() {
    // The dialog that showed it takes touches until it has gone.
    game_.await("the animal to find",
                [] { return sought() != AnimalLayer::kNoAnimal && !clock().isPauseTime() && !findFirst<TipDialog>(); });
}

AnimalLayer* HuntSteps::inView(bool soughtOne, std::optional<Rect> within) {
    const RefVector<AnimalLayer>& crowd = hunt().getAnimalLayers();
    const float width = VisibleRect::getWinsize().width;
    for (AnimalLayer* animal : crowd) {
        const Vec2 middle = animal->getWorldPosition();
        const bool placed =
            within ? within->containsPoint(middle) : middle.x > kSideMargin && middle.x < width - kSideMargin;
        if ((animal->getAnimalNo() == sought()) == soughtOne && isWalking(*animal) && placed &&
            isUncovered(*animal, crowd)) {
            return animal;
        }
    }
    return nullptr;
}

AnimalLayer& HuntSteps::tapInView(bool soughtOne) {
    AnimalLayer* animal = nullptr;
    game_.await(
        soughtOne ? "the animal to find in view" : "another animal in view",
        [&] { return (animal = inView(soughtOne)) != nullptr; }, kCrossingSeconds);
    const RefPtr<AnimalLayer> held = animal;
    tapAnimal(*animal);
    return *animal;
}

void HuntSteps::tapAnimal(AnimalLayer& animal) {
    game_.draw();
    game_.tap(animal.getWorldPosition());
}

void HuntSteps::findOne() {
    const int found = control().getFindCount();
    // A tap counts when the finger lifts, and the animals take none while an event has them gather or flee: one that
    // sets in while the finger is down leaves the tap unanswered, and the child taps again once the animal walks.
    for (int taps = 1; control().getFindCount() == found; ++taps) {
        if (taps > kTapsForAFind) {
            throw DriveError(format("%d taps on the animal to find in view didn't count", kTapsForAFind));
        }
        tapInView(true);
    }
    if (found + 1 < P012Control::kFindAnimals) awaitTarget();
}

}  // namespace tavvy::test
