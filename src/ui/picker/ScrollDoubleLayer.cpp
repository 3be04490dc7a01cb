/*
 * Runs a two-level picker: a column of categories, and a list that is rebuilt for the category
 * clicked. init sets up the base list from the first category, builds the column and then closes
 * the list. A click goes from _doEventMenuScrollItemClick to an animation on the background, which
 * calls resetSrollLayerWhenClickMenuItem once it has shrunk. The highlighted cell changes at the
 * click, but preSelectMenuIndex_ only at the rebuild, so the two can differ while the list closes.
 */
#include "ui/picker/ScrollDoubleLayer.h"

#include <algorithm>
#include <optional>

#include "app/Common.h"
#include "config/ScrollDoubleTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/NineSliceSprite.h"

namespace tavvy {
namespace {

constexpr const char* kMenuCellFile = "game/01_common/ui/frame006.png";
constexpr const char* kMenuFrameFile = "game/01_common/ui/frame004.png";
constexpr const char* kSelectSound = "Common:037";

constexpr std::size_t kMenuFlag = 1;
// The list of category 3, counted from 0, uses flag 2 + 3 = 5.
constexpr std::size_t kFirstListFlag = 2;

constexpr Rect kMenuWindow{130, 20, 110, 415};
constexpr Vec2 kMenuPosition{180, 80};
constexpr Vec2 kMenuFramePosition{112, -20};
/// The band of the frame's picture that stretches, below its scallop and above its lower rim.
constexpr Rect kMenuFrameMiddle{0, 100, 170, 400};
constexpr int kMenuZ = 50;
constexpr int kMenuFrameZ = 10;
constexpr float kMenuCellOverlap = 12;
constexpr float kMenuRollWait = 0.5f;
constexpr float kListRollWait = 1;

constexpr float kClosedScale = 0.01f;
constexpr float kScaleSeconds = 0.3f;
constexpr float kClosedSeconds = 0.15f;
constexpr int kOpeningTag = 6599;

void post(const char* notification) { NotificationCenter::instance().postNotification(notification); }

bool hasList(const ScrollDoubleTemplate* row) { return row && row->ItemCount != 0; }

}  // namespace

bool ScrollMenuItem::init(ScrollLayer* panel, const std::string& keyPrefix, int index, ScrollDragDir dragDir,
                          bool clickAble) {
    if (!ScrollItem::init(panel, keyPrefix, index, dragDir, clickAble)) return false;
    getFrameSprite()->initWithFile(kMenuCellFile);
    return true;
}

void ScrollMenuItem::_doEventSelectWhenDragOutFromScrollLayer(Node* cell) {
    if (onSelect_) onSelect_(cell);
}

// The base hook isn't called, so picking a category leaves this cell's selectIndex_ alone and
// posts no kSelectItemNotification from here.
void ScrollMenuItem::doEventSelectScrollItem(Node* cell, KXTouchEvent*) {
    Common::sound.play(kSelectSound);
    _doEventSelectWhenDragOutFromScrollLayer(cell);
}

ScrollDoubleLayer* ScrollDoubleLayer::create(const std::string& menuPrefix, int menuCount, std::span<bool> showFlags) {
    return engine::create<ScrollDoubleLayer>(menuPrefix, menuCount, showFlags);
}

bool ScrollDoubleLayer::init(const std::string& menuPrefix, int menuCount, std::span<bool> showFlags) {
    // Stored before isFlagSet is first asked. A span doesn't own its elements, so the caller's
    // flags must outlive this layer.
    showFlags_ = showFlags;
    const ScrollDoubleTemplate* first = ScrollDoubleTemplate::find(ScrollItemTemplate::keyOf(menuPrefix, 1));
    if (!first) {
        logError("the catalogue has no menu \"%s\"", menuPrefix.c_str());
        return false;
    }
    if (!ScrollLayer::init(first->ItemKeyPrefix, ScrollDragDir::Left, first->ItemClickAble,
                           isFlagSet(kFirstListFlag))) {
        return false;
    }
    initMenuClickScroll(menuPrefix, menuCount);
    initScrollLayerHide();
    return true;
}

void ScrollDoubleLayer::initMenuClickScroll(const std::string& menuPrefix, int menuCount) {
    const KXScrollLayer::Items cells = creatMenuScrollItem(menuPrefix, menuCount);
    menu_ = makeColumn(cells, kMenuWindow);
    menu_->setPosition(kMenuPosition);
    addChild(menu_, kMenuZ);

    // A few categories leave the column's lower part empty; the frame gives it up and keeps its top where it was.
    float cellsHeight = kMenuCellOverlap;
    // Cells are spaced closer than their height by the overlap; starting the sum with one overlap
    // gives the last cell its full height.
    for (const KXScrollItem* cell : cells) cellsHeight += cell->getCellSize().height;
    // Three cells of size 88 need 3 * 88 + 12 = 276, leaving 415 - 276 = 139 unused: the frame
    // loses 139 in height and its bottom edge rises from -20 to 119. A longer column gives 0, so
    // the frame never grows.
    const float unused = std::max(kMenuWindow.size.height - cellsHeight, 0.0f);
    NineSliceSprite* frame = NineSliceSprite::create(kMenuFrameFile);
    if (!frame) return logError("the category column has no frame");
    frame->setCapInsets(kMenuFrameMiddle);
    frame->setContentSize({frame->getContentSize().width, frame->getContentSize().height - unused});
    frame->setAnchorPoint({});
    frame->setPosition(kMenuFramePosition + Vec2(0, unused));
    addChild(frame, kMenuFrameZ);
    menu_->setContentSize(frame->getContentSize());
    if (isFlagSet(kMenuFlag)) rollAway(*menu_);
}

KXScrollLayer::Items ScrollDoubleLayer::creatMenuScrollItem(const std::string& menuPrefix, int menuCount) {
    KXScrollLayer::Items items;
    for (int index = 0; index < menuCount; ++index) {
        auto* cell = engine::create<ScrollMenuItem>(this, menuPrefix, index, ScrollDragDir::Never, true);
        // The first cell that can't be made ends the column; those before it are kept.
        if (!cell) break;
        cell->setClickScrollItemEvent(std::bind_front(&ScrollDoubleLayer::_doEventMenuScrollItemClick, this));
        if (index == 0) cell->setItemSelect(true);
        items.emplace_back(KXScrollItem::create(cell, 0, cell->getContentSize().height - kMenuCellOverlap));
        menuCells_.push_back(cell);
    }
    return items;
}

void ScrollDoubleLayer::initScrollLayerHide() {
    post(kHideScrollNotification);
    getBackground()->setScale(kClosedScale);
    getBackground()->setVisible(false);
}

void ScrollDoubleLayer::hideLeve2LayerOnly(float wait) {
    // Also cancels an opening in progress; if its rebuild hasn't run yet, that click never builds
    // its list. The notification below goes out at once, not after the wait.
    getBackground()->stopAllActions();
    getBackground()->runAction(sequence(delay(wait), scaleTo(kScaleSeconds, kClosedScale), hideNode()));
    post(kHideScrollNotification);
}

void ScrollDoubleLayer::show(float wait, float offset) {
    setNoneMenuItemSelect();
    ScrollLayer::show(wait, offset);
}

void ScrollDoubleLayer::beginShowLayer() {
    ScrollLayer::beginShowLayer();
    if (isFlagSet(kMenuFlag)) rollAway(*menu_);
}

void ScrollDoubleLayer::doEventScrollLayerShowEndCallBack(Node*, KXTouchEvent*) {
    if (takeFlag(kMenuFlag)) rollIn(*menu_, kMenuRollWait);
}

void ScrollDoubleLayer::onClickHideSwitch() {
    post(kShowScrollNotification);
    ScrollLayer::show(0, kRestingOffset);
}

void ScrollDoubleLayer::onClickShowSwtich() {
    post(kHideScrollNotification);
    ScrollLayer::onClickShowSwtich();
}

ScrollMenuItem* ScrollDoubleLayer::getMenuItem(int index) const {
    return index >= 0 && index < std::ssize(menuCells_) ? menuCells_[index] : nullptr;
}

void ScrollDoubleLayer::changeSelectMenuIndex(int index) {
    preSelectMenuIndex_ = index;
    setDealCancelIndex(index);
}

void ScrollDoubleLayer::setMenuItemSelected(ScrollMenuItem* cell) {
    if (!cell) return;
    setNoneMenuItemSelect();
    cell->setItemSelect(true);
    setDealCancelIndex(cell->getItemIndex());
}

void ScrollDoubleLayer::setNoneMenuItemSelect() {
    for (ScrollMenuItem* cell : menuCells_) cell->setItemSelect(false);
}

void ScrollDoubleLayer::initScrollLayerAgain(int index) {
    // A null event marks a selection made by code: the rebuild then skips endShowLayer.
    if (ScrollMenuItem* cell = getMenuItem(index)) _doEventMenuScrollItemClick(cell, nullptr);
}

void ScrollDoubleLayer::_doEventMenuScrollItemClick(Node* node, KXTouchEvent* event) {
    auto* cell = static_cast<ScrollMenuItem*>(node);
    if (!doEventCheckClickMenuUsabledCallBack(cell, event)) return;
    Common::sound.play(kCellSound);
    doEventClickMenuScrollCallBackBeforeAction(cell, event);
    // A click on the category already open does nothing further, unless that category has no list;
    // then its callback runs directly.
    if (cell->getItemIndex() != preSelectMenuIndex_ || !getBackground()->isVisible()) {
        setMenuItemSelected(cell);
        playScrollLayerActionWhenClickMenuItem(cell, event);
    } else if (!hasList(ScrollDoubleTemplate::find(cell->getScrollItemKey()))) {
        doEventClickMenuScrollCallBack(cell, event);
    }
}

void ScrollDoubleLayer::playScrollLayerActionWhenClickMenuItem(ScrollMenuItem* cell, KXTouchEvent* event) {
    // The tap is long over when the list is rebuilt, so only its numbers are kept.
    std::optional<KXTouchEvent> tap;
    if (event) {
        tap = *event;
        tap->touch = nullptr;
    }
    // Mutable because the rebuild receives a non-const pointer into the lambda's own copy of the
    // event. The captured layer and cell are raw pointers and must live until the rebuild.
    const auto rebuild = [this, cell, tap]() mutable { resetSrollLayerWhenClickMenuItem(cell, tap ? &*tap : nullptr); };

    post(kShowScrollNotification);
    KXSprite* frame = getBackground();
    frame->setVisible(true);
    // Clicks on categories 2 and 3 within 0.3 seconds build only the list of 3: the first sequence
    // is stopped before it reaches its rebuild.
    frame->stopAllActions();
    // The list is swapped at scale 0.01, where the change can hardly be seen, and is full size
    // again after 0.3 + 0.15 + 0.3 = 0.75 seconds.
    frame->runAction(
        sequence(scaleTo(kScaleSeconds, kClosedScale), call(rebuild), delay(kClosedSeconds), scaleTo(kScaleSeconds, 1)),
        kOpeningTag);
}

void ScrollDoubleLayer::resetSrollLayerWhenClickMenuItem(ScrollMenuItem* cell, KXTouchEvent* event) {
    changeSelectMenuIndex(cell->getItemIndex());
    const ScrollDoubleTemplate* row = ScrollDoubleTemplate::find(cell->getScrollItemKey());
    if (hasList(row)) {
        initScrollLayer(row->ItemKeyPrefix, ScrollDragDir::Left, row->ItemClickAble,
                        takeFlag(kFirstListFlag + cell->getItemIndex()));
    } else {
        // Within the opening sequence, stopping the actions also cancels the growth that would
        // follow, so a category without a list stays closed.
        getBackground()->stopAllActions();
        getBackground()->setVisible(false);
        removeScroll();
    }
    playClickMenuItemRunScrollAction(event != nullptr);
    // Runs with or without a list, once the old one has been replaced or removed. After the
    // opening sequence the event is null or carries a null touch, so handlers can't rely on the
    // touch.
    doEventClickMenuScrollCallBack(cell, event);
}

void ScrollDoubleLayer::playClickMenuItemRunScrollAction(bool tapped) {
    if (tapped) endShowLayer(kListRollWait);
}

}  // namespace tavvy
