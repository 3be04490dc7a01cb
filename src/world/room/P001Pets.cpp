/*
 * Brings pets from the picker onto the room's floor and takes them away again. A tap puts a pet at
 * a random point and a drag where it is let go; both end in registerAnimalEvent(), which makes it
 * draggable, links it to its cell and adds it to the picker's stack. The pets are children of
 * petFloor_ and stay when the cells are replaced, so a reopened menu finds them by their number.
 * The stack's count is what limits them to kMostPets.
 */
#include <algorithm>

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "config/AnimalTemplate.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/platform/KXUtils.h"
#include "games/p012/AnimalLayer.h"
#include "ui/Placing.h"
#include "ui/picker/ScrollDoubleLayer.h"
#include "ui/picker/SpecialCells.h"
#include "world/characters/PrincessModel.h"
#include "world/room/P001.h"

namespace tavvy {
namespace {

constexpr const char* kRoomFullTip = "game/json/petfull.json";
constexpr const char* kHelloSound = "P001:005";
constexpr int kHelloGapMs = 1000;

// Far above what frontPetZ() gives to a pet on the floor.
constexpr int kCarriedZ = 9999;
constexpr float kFlyBackSeconds = 0.5f;

// Pets added in quick succession share one greeting instead of talking over each other.
void sayHello() {
    if (KXUtils::canClick("clickPet", kHelloGapMs)) Common::sound.play(kHelloSound);
}

}  // namespace

// After the two house pets the numbers follow the cells: cell 3 is animal 1, cell 4 is animal 2.
// replaceItemToPetItem() skips the remove cell before asking.
int P001::getPetNoFromItemIndex(int index) {
    switch (index) {
        case 1: return AnimalTemplate::kHouseCat;
        case 2: return AnimalTemplate::kHouseRabbit;
        default: return index - 2;
    }
}

void P001::replaceItemToPetItem() {
    for (int index = 0; index < picker_->getItemChildCount(); ++index) {
        auto* cell = picker_->replaceCell<ScrollPetItem>(index);
        if (!cell) continue;
        listenToPetCell(*cell);
        // The remove cell needs the handlers above but stands for no animal.
        if (cell->getCalcelItem()) continue;
        cell->initPetUsedAble(getPetNoFromItemIndex(index));
        // Links the new cell to a pet already on the floor, so that a tap takes that pet away
        // instead of adding a second one.
        cell->petLayer = findPet(cell->getPetNo());
        if (cell->petLayer) cell->setItemSelect(true);
    }
}

void P001::listenToPetCell(ScrollPetItem& cell) {
    const auto handler = [this](auto method) { return std::bind_front(method, this); };
    cell.setClickHavedSelectItemCallBack(handler(&P001::onClickPetItemRemoved));
    cell.setClickNoneSelectItemCallBack(handler(&P001::onClickPetItemAddIntoGame));
    cell.setScrollItemMovingCollisionEvent(handler(&P001::onPetItemMovingCollision));
    cell.setScrollItemCollisonEndedEvent(handler(&P001::onPetItemCollisonEnded));
    cell.setClickCancelItemEvent(handler(&P001::onClickPetCancelItemCallBack));
    cell.setScrollItemUsedAbleBeforeCheckLocked(handler(&P001::checkPetItemUsedAble));
}

AnimalLayer* P001::findPet(int animalNo) const {
    for (const auto& child : petFloor_->getChildren()) {
        // The cast passes over children of the floor that are not animals.
        auto* pet = dynamic_cast<AnimalLayer*>(child.get());
        if (pet && pet->isVisible() && pet->getAnimalNo() == animalNo) return pet;
    }
    return nullptr;
}

AnimalLayer* P001::createPet(const ScrollItem& cell) {
    AnimalLayer* pet = AnimalLayer::create(getPetNoFromItemIndex(cell.getItemIndex()));
    if (!pet) return nullptr;
    pet->setScale(cell.getItemScaleTo());
    pet->hidePetShadowAndClickEvent();
    return pet;
}

bool P001::checkPetItemUsedAble(Node* cell, KXTouchEvent*) {
    // A selected cell stays usable in a full room, because tapping it removes a pet. With eight
    // pets out, only a ninth is refused.
    if (static_cast<ScrollItem*>(cell)->getItemIsSelected() || picker_->getPutIntoStackNodeNumber() < kMostPets) {
        return true;
    }
    showTip(kRoomFullTip);
    return false;
}

void P001::onClickPetItemAddIntoGame(Node* node, KXTouchEvent*) {
    auto& cell = static_cast<ScrollPetItem&>(*node);
    AnimalLayer* pet = createPet(cell);
    if (!pet) return;
    sayHello();
    // The point is in the floor's own coordinates, which the pet uses once it is added.
    pet->setPosition(randomPointIn({{}, petFloor_->getContentSize()}));
    petFloor_->addChild(pet, frontPetZ());
    registerAnimalEvent(cell, *pet);
}

void P001::onClickPetItemRemoved(Node* node, KXTouchEvent*) {
    auto& cell = static_cast<ScrollPetItem&>(*node);
    if (cell.petLayer) picker_->deleteNodeFromInStack(cell.petLayer.get(), true);
    // A cell that still pointed to a pet would have its next drag rejected in
    // onPetItemCollisonEnded().
    cell.petLayer = nullptr;
}

// One tap takes away one pet, the first in the menu's order. It goes through that cell's own
// click, so the removal runs as if the child had tapped the cell.
void P001::onClickPetCancelItemCallBack(Node*, KXTouchEvent* event) {
    for (int index = 0; index < picker_->getItemChildCount(); ++index) {
        auto* cell = dynamic_cast<ScrollPetItem*>(picker_->getItemFromIndex(index));
        if (cell && cell->getItemIsSelected() && cell->petLayer) return cell->doEventScrollItemClick(cell, event);
    }
}

bool P001::onPetItemMovingCollision(Node* cell, KXTouchEvent*) {
    return PUtils::isOneCollideWithOne(static_cast<ScrollItem*>(cell)->getDragObject(), petFloor_);
}

void P001::onPetItemCollisonEnded(Node* node, KXTouchEvent*) {
    auto& cell = static_cast<ScrollPetItem&>(*node);
    // This reference keeps the pet alive while it changes parents.
    const RefPtr<AnimalLayer> pet = static_cast<AnimalLayer*>(cell.getDragObject());
    pet->followNode(nullptr);
    cell.getMovingSprite()->removeFromParent(false);
    // A second finger may have filled the room, or fetched this very pet, during the drag.
    if (cell.petLayer || picker_->getPutIntoStackNodeNumber() >= kMostPets) return pet->removeFromParent();

    // The world position is read while the pet still has its old parent, so it stays where the
    // finger left it.
    PUtils::addKXChildToAnotherParent(pet, petFloor_, pet->getWorldPosition(), frontPetZ());
    Common::sound.play(kPutDownSound);
    sayHello();
    registerAnimalEvent(cell, *pet);
}

// The pet must already stand on the floor at its final place, because the position and z order
// saved here are what it returns to after a failed move.
void P001::registerAnimalEvent(ScrollPetItem& cell, AnimalLayer& pet) {
    pet.setMoveAble(true);
    pet.noClickMoveEffect();
    pet.saveCurrentProperties();
    pet.setOnTouchAble([](Node* touched, KXTouchEvent*) {
        // Carried over all the others; putPetDown() ends this whichever way the move turns out.
        touched->setLocalZOrder(kCarriedZ);
        return true;
    });
    // The handler belongs to the pet it refers to, so the reference lasts as long as the handler
    // does.
    pet.setOnTouchEnded([this, &pet](Node*, KXTouchEvent*) { putPetDown(pet); });
    cell.petLayer = &pet;
    cell.setItemSelect(true);
    picker_->addNodeIntoStack(&pet);
}

void P001::putPetDown(AnimalLayer& pet) {
    // On the floor the new place becomes the saved one. Anywhere else the pet flies back to the
    // old one.
    if (PUtils::isOneCollideWithOne(&pet, petFloor_)) {
        pet.setLocalZOrder(frontPetZ());
        pet.saveCurrentProperties();
        return;
    }
    // The z order is restored only on arrival, so the pet passes in front of the others on its
    // way.
    pet.restoreSavedPosition(kFlyBackSeconds, false, true, true, 0, [&pet] {
        pet.restoreSavedZOrder();
        pet.saveCurrentProperties();
    });
}

// With three children on the floor the result is 4. A pet being put down is itself among those
// counted.
int P001::frontPetZ() const { return static_cast<int>(petFloor_->getChildren().size()) + 1; }

int P001::randomAnimalPointIndex() const {
    RequiredNodes nodes(sceneJson_);
    for (int number = 1; petFloor_ && number <= kMostPets; ++number) {
        const Node* point = nodes.get<Node>(format("%03d", number));
        const auto standsThere = [point](const RefPtr<Node>& pet) {
            // The positions must be exactly equal, so a pet dragged even slightly away frees its
            // point. Hidden children do not block one.
            return pet->isVisible() && pet->getPosition() == point->getPosition();
        };
        if (point && std::ranges::none_of(petFloor_->getChildren(), standsThere)) return number;
    }
    return 1;
}

}  // namespace tavvy
