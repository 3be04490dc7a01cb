/*
 * Builds a picker cell from its catalogue row and keeps its look up to date. The prefix and index
 * make the key that finds the row, whose values are copied into the cell before its frame and icon
 * are built from them. Between entering and leaving the scene the cell listens for the selection
 * notification and refreshes its price badge on a timer. Picker events are handed on to the
 * callbacks the cell holds.
 */
#include "ui/picker/ScrollItem.h"

#include "app/LockHelper.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Boxed.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "ui/dialogs/TipDialog.h"
#include "ui/picker/ScrollLayer.h"

namespace tavvy {
namespace {

constexpr const char* kFrameFile = "game/01_common/ui/frame005.png";
constexpr const char* kCancelIconFile = "game/01_common/ui/cancel.png";
constexpr int kIconTag = 5668;
constexpr int kParticleTag = 3679;
constexpr float kLockRefreshSeconds = 0.1f;

}  // namespace

// Indexes count from 0 and catalogue rows from 1, so index 0 shows row 1 of the list. A missing
// row makes this fail, which also ends the list in ScrollLayer::creatScrollItem.
bool ScrollItem::init(ScrollLayer* panel, const std::string& keyPrefix, int index, ScrollDragDir dragDir,
                      bool clickAble) {
    if (!KXLayer::init()) return false;
    panel_ = panel;
    dragDir_ = dragDir;
    itemClickAble_ = clickAble;
    index_ = index;
    keyPrefix_ = keyPrefix;
    key_ = ScrollItemTemplate::keyOf(keyPrefix, index + 1);
    const ScrollItemTemplate* row = ScrollItemTemplate::find(key_);
    if (!row) {
        logError("the catalogue has no item \"%s\"", key_.c_str());
        return false;
    }
    adoptRow(*row);

    frame_ = KXSprite::createOrEmpty(kFrameFile);
    setContentSize(frame_->getContentSize());
    setIgnoreAnchorPointForPosition(false);
    frame_->setPosition(getContentSize().center());
    frame_->setScale(bgScale_);
    addChild(frame_);

    icon_ = KXSprite::createOrEmpty(cancelItem_ ? kCancelIconFile : iconFile_);
    icon_->setPosition(getContentSize().center());
    icon_->setScale(iconScale_);
    // Saved only once position and scale are set: the bounce, the flight back after a failed drop
    // and the replacement icon of a drag-out all use these saved values.
    icon_->saveCurrentProperties();
    addChild(icon_, 0, kIconTag);
    icon_->setClickAble(clickAble);
    listenToIcon(*icon_);
    icon_->setMoveAble(itemMoveAble_);
    // _onScrollItemTouchEnded leaves at once for the remove cell, so its click has to come through
    // this handler.
    if (cancelItem_) icon_->setOnClick(std::bind_front(&ScrollItem::_onClickCancelItem, this));

    initLockedScrollItem();
    return true;
}

void ScrollItem::adoptRow(const ScrollItemTemplate& row) {
    type_ = row.DragoutType;
    scaleTo_ = row.ItemScaleTo;
    rotateTo_ = row.ItemRotateTo;
    itemFile_ = row.ItemFilePath;
    itemMoveAble_ = row.ItemMoveAble;
    cancelItem_ = row.CalcelItem;
    bgScale_ = row.ItemBgScale;
    iconFile_ = row.ItemIconFile;
    endFlag_ = row.ItemEndFlag;
    iconScale_ = row.ItemIconScale;
}

void ScrollItem::setPScrollLayer(ScrollLayer* panel) { panel_ = panel; }

KXScrollLayer* ScrollItem::getScrollBox() const { return dynamic_cast<KXScrollLayer*>(getParent()); }

void ScrollItem::onEnter() {
    NotificationCenter::instance().addObserver(this, kSelectItemNotification,
                                               [this](Ref* index) { onSelectScrollItemNotification(index); });
    schedule(&ScrollItem::refeshLockedItem, kLockRefreshSeconds);
    KXLayer::onEnter();
}

void ScrollItem::onExit() {
    NotificationCenter::instance().removeObserver(this, kSelectItemNotification);
    unschedule(&ScrollItem::refeshLockedItem);
    // The member is emptied before the loop, so nothing a removal sets off can change what is
    // being walked. Objects the scene accepted have already left the list and stay.
    for (const auto& object : std::exchange(looseObjects_, {})) {
        if (object) object->removeFromParent();
    }
    KXLayer::onExit();
}

void ScrollItem::setItemSelect(bool selected) {
    itemSelected_ = selected;
    if (selected) {
        frame_->loadSpriteTextureAddSuffix("_", "l");
    } else {
        frame_->loadSpriteTextureRemoveSuffix("_");
    }
}

// Each cell compares the posted index with its own, so posting 3 lights cell 3 and puts out the
// rest. While the panel isn't shown, the highlight stays as it was.
void ScrollItem::onSelectScrollItemNotification(Ref* index) {
    const auto* boxed = dynamic_cast<BoxedInt*>(index);
    if (boxed && panel_ && panel_->getScrollIsShowed()) setItemSelect(index_ == boxed->getValue());
}

void ScrollItem::initLockedScrollItem() { LockHelper::initLockOnScrollLayer(this, key_); }

void ScrollItem::addParticleIntoItem(int count) {
    particleNum_ = count;
    ParticleSystem* sparkles = ParticleSystem::create("particles/warn02.plist");
    if (!sparkles) return;
    sparkles->setPosition(icon_->getPosition());
    sparkles->setPositionType(ParticleSystem::PositionType::Relative);
    addChild(sparkles, PUtils::kParticleZ, kParticleTag);
}

void ScrollItem::removeParticle() {
    // After addParticleIntoItem(3) the first two calls leave 2 and 1, and the third reaches 0 and
    // takes the sparkles off.
    if (--particleNum_ <= 0) removeChildByTag(kParticleTag);
}

void ScrollItem::cloneEventTo(ScrollItem* other) const {
    PickerCallbacks callbacks = pickerCallbacks_;
    // The copy first takes over the other cell's own show-end and usable callbacks, so the
    // assignment below leaves those two as they were.
    callbacks.showEnd = other->pickerCallbacks_.showEnd;
    callbacks.usable = other->pickerCallbacks_.usable;
    other->pickerCallbacks_ = std::move(callbacks);
    other->setPosition(getPosition());
    other->setScale(getScale());
    other->setRotation(getRotation());
    other->setLocalZOrder(getLocalZOrder());
    other->setAnchorPoint(getAnchorPoint());
    other->setName(getName());
}

void ScrollItem::playItemBounceEffect(Node* node, const ActionPtr& then, float beatSeconds) {
    const KXBase* base = KXBase::convertToKXBase(node);
    // A node that is no KXBase gets no action at all, so `then` doesn't run for it either.
    if (base) node->runAction(sequence(PUtils::bounce(base->getSavedScale(), beatSeconds), then));
}

TipDialog* ScrollItem::showTip(const std::string& layoutFile, std::function<void(TipDialog*)> onOk) {
    TipDialog* dialog = TipDialog::create(layoutFile);
    if (!dialog) return nullptr;
    dialog->setOnOkCallBack(std::move(onOk));
    dialog->popUp();
    return dialog;
}

bool ScrollItem::checkItemUsedAbleBeforeCheckLocked(Node*, KXTouchEvent* event) {
    return doEventScrollItemCheckUsedAble(this, event);
}

bool ScrollItem::doEventScrollItemMovingCollision(Node* cell, KXTouchEvent* event) {
    return allows(pickerCallbacks_.movingCollision, cell, event);
}

void ScrollItem::doEventScrollItemClick(Node* cell, KXTouchEvent* event) { run(pickerCallbacks_.click, cell, event); }

void ScrollItem::doEventSelectScrollItem(Node* cell, KXTouchEvent* event) { run(pickerCallbacks_.select, cell, event); }

void ScrollItem::doEventClickCancelItem(Node* cell, KXTouchEvent* event) {
    run(pickerCallbacks_.cancelClick, cell, event);
}

void ScrollCancelItem::doEventScrollItemClick(Node* cell, KXTouchEvent* event) {
    // Read before the flip: a click on an unlit cell lights it and then runs onClickUnselected_,
    // so the old state picks the callback, which already sees the new one.
    const bool wasSelected = getItemIsSelected();
    setItemSelect(!wasSelected);
    run(wasSelected ? onClickSelected_ : onClickUnselected_, cell, event);
}

}  // namespace tavvy
