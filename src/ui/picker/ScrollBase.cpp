/*
 * Passes a cell's touch events to the scene and keeps track of the nodes placed from each
 * category. listenTo points a cell's callbacks at the panel's hooks; a hook first applies the
 * panel's own rule, where it has one, and then runs the scene's callback. Placed nodes sit in one
 * weak stack per category: stackIndex_ picks the stack, while dealCancelIndex_ separately picks
 * the auto-cancel flag, and the check for a full stack combines both. Taking a node back unstacks
 * it before it is thrown or removed.
 */
#include "ui/picker/ScrollBase.h"

#include <algorithm>

#include "app/Common.h"
#include "app/GameManager.h"
#include "engine/core/Boxed.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "ui/motion/ParaBase.h"
#include "ui/picker/ScrollItem.h"

namespace tavvy {
namespace {

constexpr const char* kTakeBackSound = "Common:017";
constexpr int kThrownZ = 9999;

void liftAboveTheScene(Node* node) {
    // Leaving the parent may drop the last reference, so this one keeps the node alive until the
    // scene holds it. The world position is read first because it depends on the old parent.
    const RefPtr<Node> held = node;
    const Vec2 position = node->getWorldPosition();
    node->removeFromParent();
    Director::instance().getRunningScene()->addChild(node, kThrownZ);
    node->setPosition(position);
}

}  // namespace

void ScrollBase::run(const Callback& callback, Node* node, KXTouchEvent* event) {
    if (callback) callback(node, event);
}

bool ScrollBase::allows(const Check& check, Node* node, KXTouchEvent* event) { return !check || check(node, event); }

void ScrollBase::listenTo(ScrollBase& cell) {
    // Calls through these member pointers stay virtual, so a subclass's override is reached. The
    // bound pointer is raw: the panel must outlive the cell's use of it.
    const auto hook = [this](auto method) { return std::bind_front(method, this); };
    cell.playSoundClickItem_ = playSoundClickItem_;
    // Replaces the whole set, so a callback put on the cell before this call is lost.
    cell.pickerCallbacks_ = {.touchAble = hook(&ScrollBase::doEventScrollItemTouchAble),
                             .movingCollision = hook(&ScrollBase::doEventScrollItemMovingCollision),
                             .usable = hook(&ScrollBase::doEventScrollItemCheckUsedAble),
                             .dragOut = hook(&ScrollBase::doEventScrollItemDragOutCallBack),
                             .collisionEnded = hook(&ScrollBase::doEventScrollItemCollisonEnded),
                             .click = hook(&ScrollBase::doEventScrollItemClick),
                             .select = hook(&ScrollBase::doEventSelectScrollItem),
                             .cancelClick = hook(&ScrollBase::doEventClickCancelItem),
                             .failedDrop = hook(&ScrollBase::doEventFailedScrollItem),
                             .touchEnded = hook(&ScrollBase::doEventScrollItemTouchEnded),
                             .showEnd = hook(&ScrollBase::doEventScrollLayerShowEndCallBack),
                             .dragObject = hook(&ScrollBase::doEventScrollDragOutInitNodeCallBack)};
}

void ScrollBase::_doEventSelectWhenDragOutFromScrollLayer(Node* cell) {
    selectIndex_ = static_cast<ScrollItem*>(cell)->getItemIndex();
    NotificationCenter::instance().postNotification(kSelectItemNotification, BoxedInt::create(selectIndex_));
}

bool ScrollBase::_doEventCheckUsedAbleWhenClickAndDrag() {
    // With a limit of 3 and 3 live nodes, this is false only if the auto-cancel flag is set;
    // otherwise clicks still pass and addNodeIntoStack does the refusing.
    return getPutIntoStackNodeNumber() < stackMaxNum_ || !autoCancel_[dealCancelIndex_];
}

bool ScrollBase::doEventScrollItemTouchAble(Node* cell, KXTouchEvent* event) {
    return allows(pickerCallbacks_.touchAble, cell, event);
}

bool ScrollBase::doEventScrollItemMovingCollision(Node* cell, KXTouchEvent* event) {
    return _doEventCheckUsedAbleWhenClickAndDrag() && allows(pickerCallbacks_.movingCollision, cell, event);
}

void ScrollBase::doEventScrollItemDragOutCallBack(Node* cell, KXTouchEvent* event) {
    run(pickerCallbacks_.dragOut, cell, event);
}

void ScrollBase::doEventScrollItemCollisonEnded(Node* cell, KXTouchEvent* event) {
    run(pickerCallbacks_.collisionEnded, cell, event);
}

void ScrollBase::doEventScrollItemClick(Node* cell, KXTouchEvent* event) {
    if (_doEventCheckUsedAbleWhenClickAndDrag()) run(pickerCallbacks_.click, cell, event);
}

void ScrollBase::doEventSelectScrollItem(Node* cell, KXTouchEvent* event) {
    _doEventSelectWhenDragOutFromScrollLayer(cell);
    run(pickerCallbacks_.select, cell, event);
}

void ScrollBase::doEventClickCancelItem(Node* cell, KXTouchEvent* event) {
    // Auto-cancel takes the place of the scene's callback, even when the stack is empty and
    // nothing is taken back.
    if (autoCancel_[dealCancelIndex_]) {
        deleteNodeFromStackTop(true);
    } else {
        run(pickerCallbacks_.cancelClick, cell, event);
    }
}

void ScrollBase::doEventFailedScrollItem(Node* cell, KXTouchEvent* event) {
    run(pickerCallbacks_.failedDrop, cell, event);
}

void ScrollBase::doEventScrollItemTouchEnded(Node* cell, KXTouchEvent* event) {
    run(pickerCallbacks_.touchEnded, cell, event);
}

void ScrollBase::doEventScrollLayerShowEndCallBack(Node* panel, KXTouchEvent* event) {
    run(pickerCallbacks_.showEnd, panel, event);
}

Node* ScrollBase::doEventScrollDragOutInitNodeCallBack(Node* cell, KXTouchEvent* event) {
    return pickerCallbacks_.dragObject ? pickerCallbacks_.dragObject(cell, event) : nullptr;
}

bool ScrollBase::doEventScrollItemCheckUsedAble(Node* cell, KXTouchEvent* event) {
    return allows(pickerCallbacks_.usable, cell, event);
}

int ScrollBase::clampCategory(int category) { return std::clamp(category, 0, kCategoryCount - 1); }

ScrollBase::Stack& ScrollBase::stack() {
    Stack& current = stacks_[stackIndex_];
    // Entries of destroyed nodes go at every access, so counts, limits and the top concern living
    // nodes alone.
    std::erase_if(current, [](const WeakPtr<Node>& node) { return !node; });
    return current;
}

bool ScrollBase::addNodeIntoStack(Node* node) {
    if (getPutIntoStackNodeNumber() >= stackMaxNum_) return false;
    stack().emplace_back(node);
    return true;
}

Node* ScrollBase::getStackTopNode() { return stack().empty() ? nullptr : stack().back().get(); }

void ScrollBase::deleteNodeFromStackTop(bool throwAway) {
    Node* top = getStackTopNode();
    if (!top) return;
    // Popped before the removal, so the entry is gone even if something else keeps the node alive;
    // the loop in cleanWholeNodeFromStack needs this to end.
    stack().pop_back();
    takeBack(top, throwAway);
}

void ScrollBase::deleteNodeFromInStack(Node* node, bool throwAway) {
    if (stack().empty()) return;
    // Clears every entry of this node, should it have been added twice; addNodeIntoStack doesn't
    // check for duplicates.
    std::erase_if(stack(), [node](const WeakPtr<Node>& entry) { return entry == node; });
    takeBack(node, throwAway);
}

void ScrollBase::takeBack(Node* node, bool throwAway) {
    Common::sound.play(kTakeBackSound);
    playParaNodeAction(node, throwAway);
    GameManager::removeUnusedDataAndTextureNotScreenShot();
}

void ScrollBase::cleanWholeNodeFromStack() {
    while (!stack().empty()) deleteNodeFromStackTop(false);
}

void ScrollBase::playParaNodeAction(Node* node, bool throwAway) {
    if (!node) return;
    // Null both when throwing isn't asked for and when the node is no ParaBase, so in both cases
    // the node simply vanishes below.
    auto* throwable = throwAway ? dynamic_cast<ParaBase*>(node) : nullptr;
    if (!throwable) {
        node->setVisible(false);
        node->removeFromParent();
        return;
    }
    if (KXBase* base = KXBase::convertToKXBase(node)) base->setEnabled(false, true);
    if (throwable->getGolbalZorderHigh()) liftAboveTheScene(node);
    throwable->playBezierAction();
}

void ScrollBase::setAutoDealCancel(std::initializer_list<int> categories) {
    // Flags are only switched on here. Out-of-range categories land on the nearest end: 20 sets
    // flag 10 and -1 sets flag 0.
    for (const int category : categories) autoCancel_[clampCategory(category)] = true;
}

void ScrollBase::initItemSelectFromIndex(int index) {
    if (ScrollItem* cell = getItemFromIndex(index)) {
        cell->setItemSelect(true);
        // No touch lies behind this selection, so select callbacks must accept a null event; the
        // full-stack check isn't applied.
        doEventSelectScrollItem(cell, nullptr);
    }
}

ScrollItem* ScrollBase::getItemFromIndex(int index) const {
    return index >= 0 && index < getItemChildCount() ? cells_[index].get() : nullptr;
}

void ScrollBase::replaceScrollItem(ScrollItem* oldCell, ScrollItem* newCell) {
    const auto found = std::ranges::find(cells_, oldCell, &RefPtr<ScrollItem>::get);
    // The assignment drops the list's reference to the old cell, which may destroy it.
    if (found != cells_.end()) *found = newCell;
}

}  // namespace tavvy
