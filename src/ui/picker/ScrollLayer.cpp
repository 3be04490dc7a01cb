/*
 * Builds the picker's panel with its column of cells and slides it in and out past the right edge
 * of the window. A slide is an action sequence whose calls move the panel's state on, on the way
 * in from Hidden through SlidingIn to Shown. show starts only from Hidden and hide only from
 * Shown, so neither acts while the panel is sliding in. reInit replaces the list, at once when
 * hidden, or between a slide out and a slide in when shown. A list due to roll in waits, rolled
 * away and disabled, until the panel has arrived.
 */
#include "ui/picker/ScrollLayer.h"

#include "app/Common.h"
#include "app/Notifications.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "framework/node/KXActions.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

constexpr const char* kBackgroundFile = "game/01_common/ui/frame003.png";
constexpr const char* kHideSwitchFile = "game/01_common/ui/down.png";
constexpr const char* kShowSwitchFile = "game/01_common/ui/up.png";
constexpr const char* kShowSound = "Common:003";
constexpr int kShowSoundGapMs = 500;

constexpr Vec2 kSwitchPosition{0, 380};
constexpr int kSwitchZ = 1000;
constexpr int kListZ = 50;
constexpr float kListInsetBelow = 31;
constexpr float kListInsetAbove = 32;
constexpr float kCellOverlap = 8;
constexpr int kMaxCells = 100;

constexpr float kSlideSeconds = 0.5f;
constexpr float kRollSeconds = 0.5f;
constexpr float kRollWait = 0.5f;
constexpr float kWaitingDistance = 300;
constexpr float kTuckedAwayDistance = 50;
constexpr float kOutsideDistance = 150;
constexpr int kMoveOutsideTag = 5596;

}  // namespace

ScrollLayer* ScrollLayer::create(const std::string& keyPrefix, ScrollDragDir dragDir, bool clickAble, bool scrollIn) {
    return engine::create<ScrollLayer>(keyPrefix, dragDir, clickAble, scrollIn);
}

bool ScrollLayer::init(const std::string& keyPrefix, ScrollDragDir dragDir, bool clickAble, bool scrollIn) {
    if (!KXLayer::init()) return false;
    // The background comes first, because initScrollLayer takes its size and adds the column to
    // it.
    initBgSprite();
    initScrollLayer(keyPrefix, dragDir, clickAble, scrollIn);
    return true;
}

void ScrollLayer::initBgSprite() {
    background_ = KXSprite::createOrEmpty(kBackgroundFile);
    const Size size = background_->getContentSize();
    background_->setPosition(size.center());
    addChild(background_);

    switch_ = KXSprite::createOrEmpty(kHideSwitchFile);
    switch_->setPosition(kSwitchPosition);
    switch_->noClickMoveEffect();
    switch_->setOnClick(std::bind_front(&ScrollLayer::onClickSwitchSprite, this));
    background_->addChild(switch_, kSwitchZ);

    setContentSize(size);
    setIgnoreAnchorPointForPosition(false);
    setPosition(size.width + 200, size.height / 2 - 80);
}

void ScrollLayer::initScrollLayer(const std::string& keyPrefix, ScrollDragDir dragDir, bool clickAble, bool scrollIn) {
    removeScroll();
    scrollIn_ = scrollIn;
    const Size size = background_->getContentSize();
    // A background 700 high gives a window 700 - 31 - 32 = 637 high, from 31 to 668.
    const Rect window{0, kListInsetBelow, size.width, size.height - kListInsetBelow - kListInsetAbove};
    list_ = makeColumn(creatScrollItem(keyPrefix, dragDir, clickAble), window);
    list_->setPosition(size.center());
    background_->addChild(list_, kListZ);
    if (scrollIn) rollAway(*list_);

    KXUtils::setNodeAnchorPoint(background_, {1, 0.5f});
    background_->saveCurrentProperties();
    registScrollItemEvent();
}

KXScrollLayer::Items ScrollLayer::creatScrollItem(const std::string& keyPrefix, ScrollDragDir dragDir, bool clickAble) {
    cells_.clear();
    KXScrollLayer::Items items;
    // Ends at a missing row, after a row with the end flag, or at 100 cells. With the flag on row
    // 5 the list has five cells, and row 6 is never looked up, so its absence isn't logged as an
    // error.
    for (int index = 0; index < kMaxCells; ++index) {
        auto* cell = engine::create<ScrollItem>(this, keyPrefix, index, dragDir, clickAble);
        if (!cell) break;
        cells_.emplace_back(cell);
        // A cell 120 high takes up 112, so neighbours overlap by 8.
        items.emplace_back(KXScrollItem::create(cell, 0, cell->getContentSize().height - kCellOverlap));
        if (KXUtils::isSmallScreen()) {
            // Not null here: init has found the row under the same key.
            const auto offset = ScrollItemTemplate::find(cell->getScrollItemKey())->OffsetWhenDragOut;
            cell->setOffsetWhenDragOut({offset.x, offset.y});
        }
        if (cell->getItemEndFlag()) break;
    }
    return items;
}

KXScrollLayer* ScrollLayer::makeColumn(const KXScrollLayer::Items& items, const Rect& window) {
    KXScrollLayer* column = KXVScrollLayer::create();
    column->pageMode = false;
    column->initWithItems(items, window);
    return column;
}

void ScrollLayer::rollAway(KXScrollLayer& column) {
    column.setEnabled(false, true);
    column.setPositionY(column.getFarthestWholeItemPosition());
}

void ScrollLayer::rollIn(KXScrollLayer& column, float wait) {
    column.stopAllActions();
    column.runAction(sequence(delay(wait),
                              easeSineOut(moveTo(kRollSeconds, {column.getPositionX(), column.getMinPosition()})),
                              KXActionSetEnabled::create(true, true)));
}

void ScrollLayer::removeScroll() {
    if (list_) std::exchange(list_, nullptr)->removeFromParent();
}

void ScrollLayer::registScrollItemEvent() {
    // A first list is registered when built and again after the enter transition, so listenTo has
    // to bear repeated calls.
    for (const auto& cell : cells_) listenTo(*cell);
}

bool ScrollLayer::adoptCell(int index, ScrollItem* cell) {
    // Held to the end, since replacing and removing the plain cell may drop the other references
    // to it.
    const RefPtr<ScrollItem> plain = getItemFromIndex(index);
    if (!plain || !list_) return false;
    if (!cell->init(this, plain->getPrimievalKey(), index, plain->getDragDir(), plain->getItemClickAble()))
        return false;
    plain->cloneEventTo(cell);
    list_->addChild(cell);
    replaceScrollItem(plain, cell);
    plain->removeFromParent();
    return true;
}

void ScrollLayer::initItemSelectFromIndex(int index) {
    // The event is null on this path, so select handlers must not rely on it.
    if (ScrollItem* cell = getItemFromIndex(index)) doEventSelectScrollItem(cell, nullptr);
}

// A positive distance lies beyond the right edge, a negative one inside it, at half height. In a
// 1000 by 600 window, 50 gives (1050, 300) and -165 gives (835, 300), before conversion to the
// parent's space.
Vec2 ScrollLayer::beyondEdge(float distance) const {
    const Size window = Director::instance().getWinSize();
    const Vec2 world{window.width + distance, window.height / 2};
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

// Puts the panel at its starting point and returns the slide without running it, so that each
// caller can add its own ending. Earlier actions are stopped here, so the caller must run the
// result.
ActionPtr ScrollLayer::prepareSlideIn(float wait, float offset) {
    resetSwitchSpritePicture();
    setPosition(beyondEdge(kWaitingDistance));
    saveCurrentPosition();
    if (scrollIn_ && list_) rollAway(*list_);
    stopAllActions();
    return sequence(delay(wait), call([this] { beginShowLayer(); }),
                    easeBackOut(moveTo(kSlideSeconds, beyondEdge(-offset))));
}

ActionPtr ScrollLayer::slideOut(float wait, float distance) {
    return sequence(delay(wait), call([this] { beginHideLayer(); }),
                    easeBackIn(moveTo(kSlideSeconds, beyondEdge(distance))), call([this] { endHideLayer(); }));
}

void ScrollLayer::show(float wait, float offset) {
    // The status stays Hidden until `wait` is over, so a second show before then gets through and
    // starts afresh; prepareSlideIn stops the first one.
    if (status_ != ScrollLayerStatus::Hidden) return;
    runAction(sequence(prepareSlideIn(wait, offset), call([this] { showEnded(); })));
}

void ScrollLayer::beginShowLayer() {
    status_ = ScrollLayerStatus::SlidingIn;
    if (KXUtils::canClick("playScrollShowSound", kShowSoundGapMs)) Common::sound.play(kShowSound);
}

void ScrollLayer::showEnded() { endShowLayer(kRollWait); }

void ScrollLayer::endShowLayer(float scrollInWait) {
    status_ = ScrollLayerStatus::Shown;
    canReInit_ = true;
    if (scrollIn_ && list_) {
        // Cleared at the first showing, so the same list doesn't roll in again later.
        scrollIn_ = false;
        // The sequence in reInit has just enabled the panel, so the list is switched off again for
        // the roll.
        list_->setEnabled(false, true);
        rollIn(*list_, scrollInWait);
    }
    // Runs when the roll-in is only starting: after showEnded, with a wait of 0.5 s and a roll of
    // 0.5 s, the list is enabled about 1 s later.
    doEventScrollLayerShowEndCallBack(this, nullptr);
}

void ScrollLayer::hide(float wait, bool enabled) {
    if (status_ != ScrollLayerStatus::Shown) return;
    // Applies from before the slide, whereas moveOutSideScene disables the panel first and applies
    // its flag at the end.
    setEnabled(enabled, true);
    resetSwitchSpritePicture();
    stopAllActions();
    runAction(slideOut(wait, kTuckedAwayDistance));
}

void ScrollLayer::moveOutSideScene(float wait, bool enabledAfter) {
    // A slide started by an earlier call is left to finish. The status isn't checked, so this also
    // works in mid-slide.
    if (getActionByTag(kMoveOutsideTag)) return;
    setEnabled(false, true);
    stopAllActions();
    runAction(sequence(slideOut(wait, kOutsideDistance), KXActionSetEnabled::create(enabledAfter, true)),
              kMoveOutsideTag);
}

void ScrollLayer::reInit(const std::string& keyPrefix, ScrollDragDir dragDir, bool clickAble, bool scrollIn,
                         float hideWait, bool enabled, float showWait, float showOffset) {
    if (status_ == ScrollLayerStatus::Hidden) {
        canReInit_ = false;
        initScrollLayer(keyPrefix, dragDir, clickAble, scrollIn);
        show(showWait, showOffset);
    } else if (status_ == ScrollLayerStatus::Shown) {
        canReInit_ = false;
        setEnabled(enabled, true);
        resetSwitchSpritePicture();
        stopAllActions();
        // Runs after reInit has returned, so the arguments are captured by copy. With waits of 0
        // and 0.2 s, the new list arrives after 0.5 + 0.2 + 0.5 = 1.2 s.
        const auto rebuild = [=, this] {
            resetSwitchSpritePicture();
            // Being neither Hidden nor Shown, this state makes show, hide and the switch do
            // nothing during showWait; beginShowLayer ends it.
            status_ = ScrollLayerStatus::Rebuilding;
            initScrollLayer(keyPrefix, dragDir, clickAble, scrollIn);
            runAction(sequence(prepareSlideIn(showWait, showOffset), KXActionSetEnabled::create(true, true),
                               call([this] { showEnded(); })));
        };
        runAction(sequence(slideOut(hideWait, kTuckedAwayDistance), call(rebuild)));
    }
}

void ScrollLayer::onClickSwitchSprite(Node*, KXTouchEvent*) {
    if (status_ == ScrollLayerStatus::Hidden) {
        // The handlers are named for the state at the click, not for what follows. A click in any
        // other state is ignored.
        onClickHideSwitch();
    } else if (status_ == ScrollLayerStatus::Shown) {
        onClickShowSwtich();
    }
}

// Called just before a slide, so the picture suits the state to come.
void ScrollLayer::resetSwitchSpritePicture() {
    if (status_ == ScrollLayerStatus::Hidden) switch_->loadSpriteTexture(kHideSwitchFile);
    if (status_ == ScrollLayerStatus::Shown) switch_->loadSpriteTexture(kShowSwitchFile);
}

void ScrollLayer::onEnter() {
    NotificationCenter& center = NotificationCenter::instance();
    center.addObserver(this, kStartPhotoNotification,
                       std::bind_front(&ScrollLayer::onGameStartPhotoNotification, this));
    center.addObserver(this, kEndPhotoNotification, std::bind_front(&ScrollLayer::onGameEndPhotoNotification, this));
    KXLayer::onEnter();
}

void ScrollLayer::onEnterTransitionDidFinish() {
    registScrollItemEvent();
    KXLayer::onEnterTransitionDidFinish();
}

void ScrollLayer::onExit() {
    // Takes off every observer registered for this panel, including any that a subclass added.
    NotificationCenter::instance().removeAllObservers(this);
    KXLayer::onExit();
}

}  // namespace tavvy
