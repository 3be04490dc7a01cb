/*
 * Dresses the princess from the picker, by a tap on a cell or by dragging its item onto her. The
 * table in wardrobeOf() holds what differs between the parts: the setter, the drop area, the
 * landing point and the gift. A dropped item flies to its landing point and then goes through
 * onClickScrollItemCallBack() like a tap. What she wears is read from the saved outfit and kept in
 * no member here, so the highlight is right only if each change is saved.
 */
#include "app/GameManager.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "ui/picker/ScrollDoubleLayer.h"
#include "ui/picker/SpecialCells.h"
#include "world/characters/PrincessModel.h"
#include "world/room/P001.h"

namespace tavvy {
namespace {

using enum MakeItemType;

constexpr float kLandingSeconds = 0.35f;
constexpr int kNoGift = ScrollDressUpItem::kNoDay;

/// Places on the princess, in fractions of her box.
constexpr Rect kWholeBody{0, 0, 1, 1};
// Heights are counted from her feet upwards, so the upper half begins at 0.5.
constexpr Rect kUpperHalf{0, 0.5f, 1, 0.5f};
constexpr Rect kLowerHalf{0, 0, 1, 0.5f};

struct Wardrobe {
    // The setters share this signature, which lets changeNewItem() call any of them through the
    // table.
    void (PrincessModel::*putOn)(const std::string& key, bool save) = nullptr;
    /// Where a dragged item may be let go, and where it flies from there.
    Rect dropArea;
    Vec2 landing;
    /// The day whose gift is the menu's last item.
    int giftDay = 0;
};

// The part's number is the row's index, so the rows must keep the order of MakeItemType and a new
// part needs a row in its place. The index is not checked; parts come from openPart(), which
// leaves out the pets menu.
const Wardrobe& wardrobeOf(MakeItemType part) {
    static constexpr Wardrobe kRows[] = {
        {&PrincessModel::onHairChanged, kUpperHalf, {0.55f, 0.875f}, 6},
        {&PrincessModel::onDressChanged, kWholeBody, {0.6f, 0.5f}, 7},
        {&PrincessModel::onFishTailChanged, kWholeBody, {0.6f, 0.5f}, 2},
        {&PrincessModel::onHeaddressChanged, kUpperHalf, {0.55f, 0.875f}, 1},
        {&PrincessModel::onGlassChaned, kUpperHalf, {0.6f, 0.84f}, 4},
        {&PrincessModel::onShoesChanged, kLowerHalf, {0.6f, 0.1f}, kNoGift},
        {&PrincessModel::onBraceleChanged, kUpperHalf, {0.6f, 0.5f}, kNoGift},
        {&PrincessModel::onAccessoryChanged, kUpperHalf, {0.55f, 0.625f}, kNoGift},
    };
    return kRows[static_cast<int>(part)];
}

// In a box at (400, 100) that is 200 wide and 500 high, the shoes' landing {0.6, 0.1} becomes
// (520, 150).
Vec2 pointIn(const Rect& box, Vec2 fraction) {
    return box.origin + Vec2{box.size.width * fraction.x, box.size.height * fraction.y};
}

// In a box at (400, 100) of 200 by 500, kUpperHalf becomes the area at (400, 350) of 200 by 250.
Rect areaIn(const Rect& box, const Rect& fraction) {
    return {pointIn(box, fraction.origin),
            {box.size.width * fraction.size.width, box.size.height * fraction.size.height}};
}

}  // namespace

// `last` is overwritten in each round, so it ends up as the cell of the highest index, where the
// gift belongs. It stays null for an empty menu.
void P001::replaceItemToDressUpItem(MakeItemType part) {
    ScrollDressUpItem* last = nullptr;
    for (int index = 0; index < picker_->getItemChildCount(); ++index) {
        last = picker_->replaceCell<ScrollDressUpItem>(index);
    }
    if (last) initDailGift(*last, part);
}

void P001::initDailGift(ScrollDressUpItem& cell, MakeItemType part) {
    const int day = wardrobeOf(part).giftDay;
    if (day == kNoGift) return;
    const GameManager& save = *GameManager::getInstance();
    const bool received = save.getDailBonusGiftHaved(day);
    // A gift passes through three states: not yet received, received but still wrapped, and
    // unwrapped. The first two show the gift icon, the second also asks for the opening animation,
    // and the third leaves the cell's own icon.
    const bool unwrapped = received && save.getDailBonusHavedPlayedGetAni(day);
    cell.setWhichDays(day);
    cell.setNeedPlayGetGiftAni(received && !unwrapped);
    if (!unwrapped) {
        cell.setItemIconFile(ScrollDressUpItem::kGiftIconFile);
        cell.restoreItemIcon();
    }
    cell.startPlayClothAniTimer();
}

int P001::getDressUpSelectIndex(MakeItemType part) {
    // Keys count from 1 and cells from 0, so key number 3 is cell 2, and 0 turns into the -1 for
    // nothing worn.
    return GameManager::getDressUpIndexFromKey(savedOutfitKey(part)) - 1;
}

void P001::initScrollLayerSelectedIndex() {
    if (const auto part = openPart()) picker_->initItemSelectFromIndex(getDressUpSelectIndex(*part));
}

void P001::onClickScrollItemCallBack(Node* node, KXTouchEvent*) {
    const auto part = openPart();
    if (!part) return;
    auto& cell = static_cast<ScrollItem&>(*node);
    // A tap on what she already wears takes it off. Where cleanItem() refuses, as for her hair,
    // the cell keeps its highlight.
    if (cell.getItemIndex() != getDressUpSelectIndex(*part)) {
        changeNewItem(*part, cell.getScrollItemKey());
    } else if (cleanItem(*part, cell.getScrollItemKey())) {
        cell.setItemSelect(false);
    }
}

void P001::onClickCancelItemCallBack(Node*, KXTouchEvent*) {
    const auto part = openPart();
    if (!part) return;
    // The tapped cell is the one for removing, so the worn item's cell and key are looked up from
    // the saved outfit.
    ScrollItem* worn = picker_->getItemFromIndex(getDressUpSelectIndex(*part));
    if (worn && cleanItem(*part, savedOutfitKey(*part))) worn->setItemSelect(false);
}

// Pulling an item out has highlighted its cell; the highlight goes back to what she wears.
void P001::onScrollItemDropFailed(Node* cell, KXTouchEvent*) {
    // The cell may be the worn one itself, so it is cleared first and the next call marks it
    // again.
    static_cast<ScrollItem*>(cell)->setItemSelect(false);
    initScrollLayerSelectedIndex();
}

void P001::changeNewItem(MakeItemType part, const std::string& key) {
    (princess_->*wardrobeOf(part).putOn)(key, true);
    // Either change can decide whether she has a tail, so this has to follow the setter.
    if (part == Dress || part == Tail) resetPrincessAnimation();
}

bool P001::cleanItem(MakeItemType part, const std::string& key) {
    switch (part) {
        case Headdress: princess_->cleanupHeaddress(); return true;
        case Glasses: princess_->cleanupGlass(); return true;
        case Shoes: princess_->cleanupShoes(key, true); return true;
        case Bracelet: princess_->cleanupBracele(key); return true;
        case Accessory: princess_->cleanupAccessory(); return true;
        default: return false;
    }
}

// In world coordinates, like the dragged item's box it is compared with. Without a skeleton it is
// an empty rect at the origin.
Rect P001::princessBox() const {
    const KXSkeletonAnimation* figure = princess_->getSkeleton();
    return figure ? figure->getContentRectInWorld() : Rect{};
}

// Touching the drop area is enough; the item need not lie inside it.
bool P001::onScrollItemMovingCollision(Node* cell, KXTouchEvent*) {
    const auto part = openPart();
    const KXBase* item = convertToKXBase(static_cast<ScrollItem*>(cell)->getDragObject());
    return part && item &&
           item->getContentRectInWorld().intersectsRect(areaIn(princessBox(), wardrobeOf(*part).dropArea));
}

void P001::onScrollItemCollisonEnded(Node* node, KXTouchEvent*) {
    auto* cell = static_cast<ScrollItem*>(node);
    Node* item = cell->getDragObject();
    const Vec2 landing = pointIn(princessBox(), wardrobeOf(*openPart()).landing);
    cell->setItemSelect(true);
    // The item must let go of the finger and drop its running actions, or they would work against
    // the flight.
    convertToKXBase(item)->followNode(nullptr);
    item->stopAllActions();
    // The landing point is in world coordinates, but moveTo() works in those of the item's parent.
    // She is dressed just before the flying picture removes itself, so there is no gap between the
    // two.
    item->runAction(sequence(moveTo(kLandingSeconds, item->getParent()->convertToNodeSpace(landing)),
                             call([this, source = WeakPtr<ScrollItem>(cell)] { onNewSpriteMoveEnded(source.get()); }),
                             removeSelf()));
    cell->getMovingSprite()->removeFromParent();
}

// The cell is gone if another menu was opened during the flight.
void P001::onNewSpriteMoveEnded(ScrollItem* cell) {
    // A cell can still be alive and yet be out of the scene, hence the second test.
    if (cell && cell->isRunning()) onClickScrollItemCallBack(cell, nullptr);
}

}  // namespace tavvy
