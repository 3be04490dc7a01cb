#pragma once

#include "framework/node/KXLayer.h"
#include "framework/node/scroll/KXScrollItem.h"
#include "framework/node/scroll/KXTrackBar.h"

namespace tavvy {

/// A row or column of items behind a window, to be dragged, flung or turned page by page.
///
/// The box itself moves: its positions are its own coordinate along the scroll axis, and its rectangles lie in its
/// parent's space. Later items come into view as a row moves left or a column moves up. Item i's node has tag i.
class KXScrollLayer : public KXLayer {
public:
    using Items = RefVector<KXScrollItem>;
    using BoxCallback = std::function<void(KXScrollLayer*)>;
    using PageCallback = std::function<void(Node*, int newPage, int oldPage)>;

    /// Of every move that the box runs on itself.
    static constexpr int kScrollActionTag = 3101;
    /// Of a layout's background in the protected node.
    static constexpr int kLayoutBackgroundTag = 32020;

    /// A release turns one page instead of flinging.
    bool pageMode = false;
    /// A click on an item also selects it.
    bool selectOnClick = false;

    virtual bool isHScrollbox() const = 0;

    // ---- Filling; either way replaces the former items ----

    /// Lays the items out in place of all children. A null `touchRect` is the scroll rectangle. Opaque white means no
    /// touch look. `itemTouchRects` makes items that are layers touchable in their whole cell.
    void initWithItems(Items items, const Rect& scrollRect, const Rect* touchRect = nullptr, bool lazyLoad = false,
                       std::uint8_t effectOpacity = kOpaque, Color3B effectColor = kWhite, bool clickAble = false,
                       bool itemTouchRects = false, bool clip = true, float spacing = 0, float startOffset = 0);
    /// Makes items of the framework children where they lie. The window is the box's own bounding box.
    void initWithSubNodes(bool clip);

    // ---- Items ----

    const Items& getItems() const { return items_; }
    int getItemCount() const { return static_cast<int>(items_.size()); }
    /// Null for an index outside the list.
    KXScrollItem* getItem(int index) const;
    KXScrollItem* getItem(const Node* node) const { return getItem(getItemIndex(node)); }
    int getItemIndex(const Node* node) const { return node->getTag(); }

    /// The list changes at once; the node joins the box at the returned position when the others have made room.
    Vec2 insertItem(int index, KXScrollItem* item, float seconds, BoxCallback done = {}, float wait = 0);
    Vec2 addItem(KXScrollItem* item, float seconds, BoxCallback done = {}, float wait = 0);
    /// For something that is no item nothing happens, and `done` isn't called.
    void removeItem(int index, float seconds, bool removeNode, BoxCallback done = {});
    void removeItem(const KXScrollItem* item, float seconds, bool removeNode, BoxCallback done = {});
    void removeItem(const Node* node, float seconds, bool removeNode, BoxCallback done = {});

    /// A negative index clears the selection.
    void setSelectedItem(int index);
    int getSelectedItem() const { return selectedItem_; }
    int getPreSelectedItem() const { return previousItem_; }
    /// The selected look that `initWithItems` gives to every item.
    void setSpriteItemSelectedSuffix(const char* separator, const char* suffix) { itemLook_.set(separator, suffix); }

    void setOnItemClick(TouchCallback callback) { onItemClick_ = std::move(callback); }
    void setOnPageChange(PageCallback callback) { onPageChange_ = std::move(callback); }
    void setOnScrollStoped(BoxCallback callback) { onScrollStopped_ = std::move(callback); }
    virtual void doEventScrollStoped(Node* node);

    // ---- Geometry ----

    const Rect& getScrollRect() const { return scrollRect_; }
    const Rect& getTouchRect() const { return touchRect_; }
    /// Also moves the touch rectangle and the clip there, and settles the box.
    void setScrollRect(const Rect& rect);
    void resetScrollRectWithBoundingBox();
    /// Extra travel before the first item and after the last.
    void setScrollFirstLastSpace(float first, float last);
    void setScrollContentLength(float length) { contentLength_ = length; }
    /// Measures the items again and settles the box. The page count stays.
    void refreshScrollContent();

    float getMinPosition() const;
    float getMaxPosition() const;
    Vec2 getFirstPagePosition() const { return firstPagePosition_; }
    Vec2 getLastPagePosition() const;
    /// The position at which the item has just left the window, as far as the box can go.
    virtual float getItemScrollPosition(int index) const = 0;
    /// The farthest position at which an item's leading edge meets the window's, so that none is cut there.
    float getFarthestWholeItemPosition() const;

    // ---- Pages ----

    float getPageCount() const { return pageCount_; }
    /// Fractional, except in page mode.
    float getCurrentPage() const;
    float getPageFromPosition(float position) const;
    KXScrollItem* getCurrentPageFirstItem() const;
    /// For a page without items, `first` is −1 and `pagePosition` stays as it is.
    virtual void getPageItems(float page, int& first, int& last, float& pagePosition) const;

    void showPage(float page, bool async, bool animate);
    void showCurrPage(bool animate) { showPage(currentPage_, true, animate); }
    void showNextPage() { showPage(currentPage_ + 1, true, true); }
    void showPrevPage() { showPage(currentPage_ - 1, true, true); }
    void showLast(bool async, bool animate);
    void showPageAndHideOther(float page);
    void loadFirstPageOnce(bool async, bool animate);
    void setFirstPageLoaded(bool loaded) { firstPageLoaded_ = loaded; }
    /// Loads and shows the items of the page and its two neighbours, and hides all others.
    void lazyLoadPage(float page, bool async);

    /// The bar follows the current page, and is hidden unless there are several.
    void setPageChangedTrackbar(KXTrackBar* bar);
    KXTrackBar* getPageChangedTrackbar() const { return trackBar_; }

    // ---- Motion ----

    /// The motion after a drag of this distance and duration. With 0 and 0 the box only springs back into its limits.
    void updateScrollPosition(float distance, std::int64_t milliseconds);
    /// Off, the box can't be dragged, pages turn at once, and the last page leads round to the first.
    void setIsPageScrollAni(bool on);
    bool getIsPageScrollAni() const { return pageScrollAni_; }
    /// On, a drag stops dead this far beyond the present limits, and nothing bounces.
    void setLimitScroll(bool limit, float extraAbove = 0, float extraBelow = 0);
    void pauseScroll();
    /// Takes effect a tenth of a second later.
    void resumeScroll();
    bool isScrollPaused() const { return scrollPaused_; }

    // ---- Backgrounds ----

    /// Puts a node behind the items, to scroll with them. Null removes it.
    void setBackground(KXBase* background, float x, float y);
    /// Keeps the background that a layout gave the box still behind the scrolling items.
    void lockLayerJsonBackground();

    void onEnter() override;
    void update(float seconds) override;
    bool containsTouchLocation(Touch* touch) override;
    bool doEventTouchAble(Node* node, KXTouchEvent* event) override;
    bool doEventWillMoveTo(Node* node, KXTouchEvent* event) override;
    void doEventMoveEnded(Node* node, KXTouchEvent* event) override;

protected:
    explicit KXScrollLayer(bool horizontal);

    /// The scaled length of the first `count` items with their gaps.
    float lengthOfItems(int count) const;

private:
    struct ItemRange {
        int first = -1;
        int last = -1;

        bool contains(int index) const { return index >= first && index <= last; }
    };

    static constexpr int kNoItem = -1;
    static constexpr int kNeverSelected = -2;

    /// Makes the timer keys of insertions and removals unique.
    static inline int s_scheduleNo = 0;

    float along(Vec2 v) const { return isHScrollbox() ? v.x : v.y; }
    float along(Size size) const { return along(size.toVec2()); }
    Vec2 withAlong(Vec2 v, float value) const { return isHScrollbox() ? Vec2{value, v.y} : Vec2{v.x, value}; }
    float axisScale() const { return along(Vec2{getScaleX(), getScaleY()}); }
    /// The sign of the direction in which the items follow each other; the box moves against it to show them.
    float itemDirection() const { return isHScrollbox() ? 1 : -1; }
    float hiddenLength() const;
    float withinLimits(float position) const;
    void setRects(const Rect& scrollRect, const Rect& touchRect);

    void beginFill(const Rect& scrollRect, const Rect& touchRect);
    void countPages();
    void letTouchesThrough(KXBase& item) const;
    float placeItem(const KXScrollItem& item, float offset) const;
    Rect touchBandOf(const KXScrollItem& item, float anchorOffset) const;
    void dressItem(KXBase& item, std::uint8_t effectOpacity, Color3B effectColor, bool clickAble);
    void onItemClick(Node* node, KXTouchEvent* event);

    Vec2 plannedPosition(int index) const;
    void slideItems(int from, float distance, float seconds, float wait);
    void finishChangeLater(const char* key, float wait, std::function<void()> step, BoxCallback done);

    ItemRange itemsOfPage(float page) const;
    float positionOfPage(float page) const;
    float pageInRange(float page) const;
    void announcePage();

    ActionPtr moveAlong(float seconds, float position) const;
    ActionPtr coastTo(float position) const;
    void runScrollAction(const ActionPtr& motion);
    void turnPage(float distance);
    float fling(float distance, std::int64_t milliseconds);
    float settle();
    void onScrollActionEndCallback() { doEventScrollStoped(this); }
    void setScrollPaused(bool paused);
    void onResumeScrollTimer() { setScrollPaused(false); }

    Items items_;
    bool builtFromChildren_ = false;
    bool lazyLoad_ = false;
    float spacing_ = 0;
    Look itemLook_;
    int selectedItem_ = kNoItem;
    int previousItem_ = kNeverSelected;

    Rect scrollRect_;
    Rect touchRect_;
    /// Along the axis, in the parent's space.
    float contentLength_ = 0;
    float firstSpace_ = 0;
    float lastSpace_ = 0;
    Vec2 firstPagePosition_;

    float pageCount_ = 0;
    float currentPage_ = 0;
    float previousPage_ = 0;
    bool firstPageLoaded_ = false;

    bool pageScrollAni_ = true;
    bool scrollPaused_ = false;
    bool limitScroll_ = false;
    Vec2 lastTouchLocation_;

    WeakPtr<KXTrackBar> trackBar_;
    WeakPtr<Node> background_;
    TouchCallback onItemClick_;
    PageCallback onPageChange_;
    BoxCallback onScrollStopped_;
};

/// The orders in which `initWithSubNodes` sorts the children.
inline bool compareNodeByPositionX(const Node* a, const Node* b) { return a->getPositionX() < b->getPositionX(); }
inline bool compareNodeByPositionY(const Node* a, const Node* b) { return a->getPositionY() < b->getPositionY(); }

class KXHScrollLayer : public KXScrollLayer {
public:
    static KXHScrollLayer* create();
    KXHScrollLayer() : KXScrollLayer(true) {}

    bool isHScrollbox() const override { return true; }
    float getItemScrollPosition(int index) const override;
};

class KXVScrollLayer : public KXScrollLayer {
public:
    static KXVScrollLayer* create();
    KXVScrollLayer() : KXScrollLayer(false) {}

    bool isHScrollbox() const override { return false; }
    float getItemScrollPosition(int index) const override;
};

}  // namespace tavvy
