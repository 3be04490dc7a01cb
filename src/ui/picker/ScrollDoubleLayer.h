#pragma once

#include <span>

#include "ui/picker/ScrollLayer.h"

namespace tavvy {

/// Posted when a two-level picker's item list opens and closes.
inline constexpr const char* kShowScrollNotification = "showScroll";
inline constexpr const char* kHideScrollNotification = "hideScroll";

/// A category in the column of a two-level picker. It never drags out, and only its picker highlights it.
class ScrollMenuItem : public ScrollItem {
public:
    bool init(ScrollLayer* panel, const std::string& keyPrefix, int index, ScrollDragDir dragDir,
              bool clickAble) override;

    void setMenuItemSelectCallBack(std::function<void(Node*)> callback) { onSelect_ = std::move(callback); }

    void _doEventSelectWhenDragOutFromScrollLayer(Node* cell) override;
    void doEventSelectScrollItem(Node* cell, KXTouchEvent* event) override;

protected:
    void onSelectScrollItemNotification(Ref*) override {}

private:
    std::function<void(Node*)> onSelect_;
};

/// A picker with a column of categories beside it; a tap on one opens that category's list. It starts with none open.
class ScrollDoubleLayer : public ScrollLayer {
public:
    static constexpr float kRestingOffset = 165;

    /// `showFlags` says which scroll-ins are still to play: entry 1 for the column, 2 + i for category i.
    /// The picker clears an entry once it has played it, so the array must outlive the picker.
    static ScrollDoubleLayer* create(const std::string& menuPrefix, int menuCount, std::span<bool> showFlags);
    bool init(const std::string& menuPrefix, int menuCount, std::span<bool> showFlags);

    /// Also takes the highlight off the categories.
    void show(float wait, float offset = kRestingOffset) override;
    /// Opens a category from code, without a scroll-in.
    void initScrollLayerAgain(int index);
    /// Closes the item list and leaves the column.
    void hideLeve2LayerOnly(float wait);

    /// Runs when a category's list has been built. The node of these three is the ScrollMenuItem.
    void setClickMenuScrollItemEvent(Callback callback) { onClickMenu_ = std::move(callback); }
    void setClickMenuScrollItemEventBeforeAction(Callback callback) { beforeClickMenu_ = std::move(callback); }
    void setCheckClickMenuUsableEvent(Check check) { menuUsable_ = std::move(check); }

    /// The category whose list the panel holds; `kNoSelection` before the first.
    int getPreSelectMenuIndex() const { return preSelectMenuIndex_; }
    void setPreSelectMenuIndex(int index) { preSelectMenuIndex_ = index; }
    void changeSelectMenuIndex(int index);
    /// Null for an index outside the column.
    ScrollMenuItem* getMenuItem(int index) const;
    void setMenuItemSelected(ScrollMenuItem* cell);
    void setMenuItemSelectIndex(int index) { setMenuItemSelected(getMenuItem(index)); }
    void setNoneMenuItemSelect();
    Size getMenuScrollSize() const { return menu_->getContentSize(); }

    /// Rolls the column in. A scene's own show-end callback never runs on this picker.
    void doEventScrollLayerShowEndCallBack(Node* panel, KXTouchEvent* event) override;

protected:
    void beginShowLayer() override;
    void onClickHideSwitch() override;
    void onClickShowSwtich() override;

private:
    void initMenuClickScroll(const std::string& menuPrefix, int menuCount);
    KXScrollLayer::Items creatMenuScrollItem(const std::string& menuPrefix, int menuCount);
    void initScrollLayerHide();
    bool isFlagSet(std::size_t entry) const { return entry < showFlags_.size() && showFlags_[entry]; }
    bool takeFlag(std::size_t entry) { return isFlagSet(entry) && std::exchange(showFlags_[entry], false); }

    void _doEventMenuScrollItemClick(Node* node, KXTouchEvent* event);
    void playScrollLayerActionWhenClickMenuItem(ScrollMenuItem* cell, KXTouchEvent* event);
    void resetSrollLayerWhenClickMenuItem(ScrollMenuItem* cell, KXTouchEvent* event);
    void playClickMenuItemRunScrollAction(bool tapped);
    void doEventClickMenuScrollCallBack(Node* cell, KXTouchEvent* event) { run(onClickMenu_, cell, event); }
    void doEventClickMenuScrollCallBackBeforeAction(Node* cell, KXTouchEvent* event) {
        run(beforeClickMenu_, cell, event);
    }
    bool doEventCheckClickMenuUsabledCallBack(Node* cell, KXTouchEvent* event) {
        return allows(menuUsable_, cell, event);
    }

    std::span<bool> showFlags_;
    KXScrollLayer* menu_ = nullptr;
    std::vector<ScrollMenuItem*> menuCells_;
    int preSelectMenuIndex_ = kNoSelection;
    Callback onClickMenu_;
    Callback beforeClickMenu_;
    Check menuUsable_;
};

}  // namespace tavvy
