/*
 * Turns the touches on a cell's icon into a click or a drag-out and leaves other movement to the
 * scroll box. A move may start a drag-out; the end of the touch then drops the object, or else may
 * count as a click. A drag is marked by the object stored as the icon's user object: the hidden
 * icon moves with the finger, the object in the scene follows it, and a fresh clone takes the
 * icon's place in the cell.
 */
#include "app/Common.h"
#include "app/GameManager.h"
#include "app/LockHelper.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "ui/AdornLayer.h"
#include "ui/picker/ScrollItem.h"
#include "ui/picker/ScrollLayer.h"

namespace tavvy {
namespace {

constexpr const char* kDragOutSound = "Common:035";
constexpr float kDragOutDistance = 10;
constexpr float kDragOutSlope = 20;
constexpr float kDragOutMaxDrift = 20;
constexpr float kHop = 30;
constexpr float kHopSeconds = 0.1f;
constexpr float kBirthScale = 0.01f;
constexpr float kGrowSeconds = 0.2f;
constexpr int kDragObjectZ = 2000;

/// A dragged-out icon stays in its cell, hidden, and carries the object that follows it.
Node* objectCarriedBy(const Node* icon) { return icon ? dynamic_cast<Node*>(icon->getUserObject()) : nullptr; }

void follow(Node* object, Node* leader) {
    if (KXBase* base = KXBase::convertToKXBase(object)) base->followNode(leader);
}

}  // namespace

Node* ScrollItem::getDragObject() const { return objectCarriedBy(movingSprite_); }

// The icon lets its touches through, so that the scroll box beneath can scroll with them.
void ScrollItem::listenToIcon(KXSprite& icon) {
    icon.noClickMoveEffect();
    icon.setTouchSwallowsTouches(false);
    icon.setOnTouchAble(std::bind_front(&ScrollItem::_onScrollItemTouchAble, this));
    icon.setOnWillMoveTo(std::bind_front(&ScrollItem::_onScrollItemWillMoveTo, this));
    icon.setOnTouchEnded(std::bind_front(&ScrollItem::_onScrollItemTouchEnded, this));
}

bool ScrollItem::_onScrollItemTouchAble(Node* icon, KXTouchEvent* event) {
    KXScrollLayer* box = getScrollBox();
    // Refuses a touch on a part of the cell that is scrolled outside the box. It also refuses one
    // while the box is paused, as it is from dragOut until drop, so a second drag can't start from
    // the same box meanwhile.
    if (!box || !box->containsTouchLocation(event->touch) || box->isScrollPaused()) return false;
    if (!panel_ || !panel_->isEnabled()) return false;
    movingSprite_ = icon;
    movingCollide_ = false;
    return doEventScrollItemTouchAble(this, event);
}

bool ScrollItem::_onScrollItemWillMoveTo(Node* node, KXTouchEvent* event) {
    // Scene callbacks may replace or remove this cell, so a strong reference keeps it alive until
    // the handler returns.
    const RefPtr<ScrollItem> held = this;
    if (cancelItem_ || !checkItemMovingAbleWhenMoving(node, event)) return false;
    if (objectCarriedBy(node)) {
        // Asked again at each move; drop goes by the latest answer.
        movingCollide_ = doEventScrollItemMovingCollision(this, event);
        if (!movingCollide_) setUserData(nullptr);
        return true;
    }
    if (!isScrollDragOut(event, dragDir_, kDragOutSlope, kDragOutMaxDrift)) return false;
    auto* icon = static_cast<KXSprite*>(node);
    if (checkItemUsedAbleBeforeCheckLocked(node, event) && isPaidFor(event, &ScrollItem::onMovingLockItemCallBack)) {
        dragOut(icon, event);
    } else {
        // Ending the touch keeps the next move from asking the scene and LockHelper again.
        icon->cancelThisTouch(event->touch);
    }
    // False even after a drag-out: the hop started in dragOut brings the icon to the finger, and
    // only later moves carry it directly.
    return false;
}

void ScrollItem::_onScrollItemTouchEnded(Node* node, KXTouchEvent* event) {
    if (cancelItem_) return;
    const RefPtr<ScrollItem> held = this;
    auto* icon = static_cast<KXSprite*>(node);
    KXScrollLayer* box = getScrollBox();
    if (!box) return;
    if (objectCarriedBy(icon)) {
        drop(icon, event);
    } else if (icon->isClickAble() && icon->isClick() && box->containsTouchLocation(event->touch) &&
               !box->isScrollPaused()) {
        click(icon, event);
        // A click leaves here, so the touch-ended callback runs only after a drop or for a touch
        // that was neither.
        return;
    }
    // Runs before the fields below are cleared, so it can still read the dragged object and the
    // collision result.
    doEventScrollItemTouchEnded(this, event);
    GameManager::getInstance()->removeUnusedDataAndTexture();
    movingSprite_ = nullptr;
    movingCollide_ = false;
    itemUserData_ = nullptr;
}

void ScrollItem::_onClickCancelItem(Node* icon, KXTouchEvent* event) {
    const RefPtr<ScrollItem> held = this;
    playItemBounceEffect(icon);
    doEventClickCancelItem(this, event);
    if (getPlaySoundClickItem()) Common::sound.play(kButtonSound);
}

// LockHelper receives `retry` bound to this cell. For a drag-out that is onMovingLockItemCallBack,
// which selects and clicks the cell and doesn't resume the drag.
bool ScrollItem::isPaidFor(KXTouchEvent* event, void (ScrollItem::*retry)(Node*, KXTouchEvent*)) {
    return LockHelper::getInstance()->onLockItemClick(this, event, key_, true, std::bind_front(retry, this));
}

void ScrollItem::onClickLockItemCallBack(Node*, KXTouchEvent* event) {
    doEventSelectScrollItem(this, event);
    doEventScrollItemClick(this, event);
}

void ScrollItem::click(KXSprite* icon, KXTouchEvent* event) {
    playItemBounceEffect(icon);
    if (!checkItemUsedAbleBeforeCheckLocked(icon, event)) return;
    if (isPaidFor(event, &ScrollItem::onClickLockItemCallBack)) {
        onClickLockItemCallBack(this, event);
        if (getPlaySoundClickItem()) Common::sound.play(kCellSound);
    }
    GameManager::getInstance()->removeUnusedDataAndTexture();
}

bool ScrollItem::isScrollDragOut(KXTouchEvent* event, ScrollDragDir dir, float slope, float maxDrift) {
    switch (dir) {
        case ScrollDragDir::Left: return event->isDragOutLeft(slope, maxDrift, kDragOutDistance);
        case ScrollDragDir::Right: return event->isDragOutRight(slope, maxDrift, kDragOutDistance);
        case ScrollDragDir::Up: return event->isDragOutUp(slope, maxDrift, kDragOutDistance);
        case ScrollDragDir::Down: return event->isDragOutDown(slope, maxDrift, kDragOutDistance);
        default: return false;
    }
}

Vec2 ScrollItem::movePointWhenDragOut(ScrollDragDir dir) {
    switch (dir) {
        case ScrollDragDir::Left: return {-kHop, 0};
        case ScrollDragDir::Right: return {kHop, 0};
        case ScrollDragDir::Up: return {0, kHop};
        case ScrollDragDir::Down: return {0, -kHop};
        default: return {};
    }
}

void ScrollItem::dragOut(KXSprite* icon, KXTouchEvent* event) {
    // Made first, so that when nothing can be created the touch is cancelled with the cell and the
    // box unchanged.
    Node* object = _doEventWhenDragOutItemFromScrollLayer(icon, event);
    if (!object) {
        icon->cancelThisTouch(event->touch);
        return;
    }
    getScrollBox()->pauseScroll();
    getScrollBox()->updateScrollPosition(0, 0);
    // The target is in the cell's coordinates, as the icon is its child. For a Left cell touched
    // at (50, 60) with an offset of (0, 20), the icon goes to (50 - 30, 60 + 20) = (20, 80).
    icon->runAction(
        moveTo(kHopSeconds, convertTouchToNodeSpace(event->touch) + movePointWhenDragOut(dragDir_) + dragOutOffset_));

    object->setScale(kBirthScale);
    object->setRotation(rotateTo_);
    object->runAction(scaleTo(kGrowSeconds, scaleTo_));
    panel_->getSceneJson()->addChild(object, kDragObjectZ);
    follow(object, icon);
    // Counts as loose until a valid drop, so onExit can remove it if the cell leaves the scene in
    // mid-drag.
    looseObjects_.emplace_back(object);
    icon->setVisible(false);
    icon->setUserObject(object);

    Common::sound.play(kDragOutSound);
    creatNewSpriteOnScrollSide(icon);
    // The object, the hidden icon and its replacement are in place by now, so the callback can use
    // getDragObject.
    doEventScrollItemDragOutCallBack(this, event);
    _doEventSelectWhenDragOutFromScrollLayer(this);
}

Node* ScrollItem::_doEventWhenDragOutItemFromScrollLayer(KXSprite* icon, KXTouchEvent* event) {
    Node* object = doEventScrollDragOutInitNodeCallBack(this, event);
    return object ? object : getItem(icon);
}

Node* ScrollItem::getItem(KXSprite*) {
    if (type_ == DragoutType::Sprite) return KXSprite::create(itemFile_.empty() ? iconFile_ : itemFile_);
    if (type_ == DragoutType::Skeleton) return KXSkeletonAnimation::createWithFile(itemFile_);
    return AdornLayer::create(itemFile_, type_, scaleTo_);
}

void ScrollItem::creatNewSpriteOnScrollSide(KXSprite* draggedIcon) {
    auto* fresh = static_cast<KXSprite*>(draggedIcon->clone(true, true));
    if (!fresh) return;
    listenToIcon(*fresh);
    // With an object attached, the next touch on the fresh icon would count as a drag already
    // under way.
    fresh->setUserObject(nullptr);
    fresh->setUserTag(draggedIcon->getUserTag());
    // The saved values are used because the dragged icon has already been set moving.
    fresh->setPosition(draggedIcon->getSavedPosition());
    fresh->setScale(draggedIcon->getSavedScale());
    fresh->setVisible(true);
    addChild(fresh, draggedIcon->getLocalZOrder(), draggedIcon->getTag());
    fresh->saveCurrentProperties();
    icon_ = fresh;
}

void ScrollItem::drop(KXSprite* icon, KXTouchEvent* event) {
    getScrollBox()->resumeScroll();
    getScrollBox()->updateScrollPosition(0, 0);
    Node* object = objectCarriedBy(icon);
    const auto letGo = [this, object] {
        std::erase_if(looseObjects_, [object](const WeakPtr<Node>& loose) { return loose == object; });
    };
    if (movingCollide_) {
        // Let go before the callbacks: if one of them takes the cell off the scene, onExit must
        // not remove an object the scene has accepted.
        letGo();
        doEventSelectScrollItem(this, event);
        doEventScrollItemCollisonEnded(this, event);
        return;
    }
    doEventFailedScrollItem(this, event);
    icon->setEnabled(false, false);
    icon->stopAllActions();
    // The object follows the icon back and is removed on arrival. It stays loose during the
    // flight, so onExit still removes it if the cell goes first.
    icon->runAction(sequence(moveTo(flyBackSeconds_, icon->getSavedPosition()), call(letGo), call([object] {
                                 follow(object, nullptr);
                                 object->removeFromParent(false);
                             })));
}

}  // namespace tavvy
