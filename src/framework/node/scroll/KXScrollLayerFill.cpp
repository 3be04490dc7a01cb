// The two ways in which a box gets its items.

#include <algorithm>
#include <cmath>

#include "framework/node/scroll/KXScrollLayer.h"

namespace tavvy {
namespace {

/// A remainder up to this share of a page makes no page of its own.
constexpr float kNegligiblePage = 0.05f;

/// A stretch of the scroll axis, measured from the box's leading edge in the direction of its items.
struct Span {
    float start;
    float end;
};

Span spanOf(const Node& child, const KXScrollLayer& box) {
    const Rect bounds = child.getBoundingBox();
    if (box.isHScrollbox()) return {bounds.getMinX(), bounds.getMaxX()};
    const float top = box.getContentSize().height;
    // Vertical coordinates grow upwards, while a column is measured down from its top. In a box
    // 400 high, a child from 300 to 380 gets the span 20 to 100.
    return {top - bounds.getMaxY(), top - bounds.getMinY()};
}

RefVector<Node> childrenInScrollOrder(const KXScrollLayer& box) {
    RefVector<Node> children = box.getChildren();
    std::ranges::stable_sort(children, box.isHScrollbox() ? compareNodeByPositionX : compareNodeByPositionY);
    // The topmost child has the greatest y but comes first in a column.
    if (!box.isHScrollbox()) std::ranges::reverse(children);
    return children;
}

}  // namespace

void KXScrollLayer::beginFill(const Rect& scrollRect, const Rect& touchRect) {
    setRects(scrollRect, touchRect);
    // The selection is kept as indices into the former list, which mean nothing for the new one.
    selectedItem_ = kNoItem;
    previousItem_ = kNeverSelected;
}

// Needs the window and the content length, so both fills call it last. It also returns the page
// state to the first page.
void KXScrollLayer::countPages() {
    const float pageLength = along(scrollRect_.size);
    const float pages = pageLength > 0 ? contentLength_ / pageLength : 0;
    // With a window of 300, a content of 610 makes 2.03 pages and counts as 2, while 620 makes
    // 2.07 and counts as 3.
    pageCount_ = std::floor(pages) + (pages - std::floor(pages) > kNegligiblePage ? 1 : 0);
    firstPageLoaded_ = false;
    currentPage_ = previousPage_ = 0;
}

/// An item hears of a touch before the box does, and shares it.
void KXScrollLayer::letTouchesThrough(KXBase& item) const {
    item.setTouchSwallowsTouches(false);
    // At priority 0 the item's own priority is left as it is.
    if (getTouchPriority() != 0) item.setTouchPriority(getTouchPriority() - 1);
}

// ---- From a list ----

void KXScrollLayer::initWithItems(Items items, const Rect& scrollRect, const Rect* touchRect, bool lazyLoad,
                                  std::uint8_t effectOpacity, Color3B effectColor, bool clickAble, bool itemTouchRects,
                                  bool clip, float spacing, float startOffset) {
    builtFromChildren_ = false;
    beginFill(scrollRect, touchRect ? *touchRect : scrollRect);
    lazyLoad_ = lazyLoad;
    spacing_ = std::max(spacing, 0.0f);
    // The new items hold their nodes before the children are removed, so a node that is already in
    // the box survives and can be added again.
    items_ = std::move(items);
    removeAllChildren();
    background_.reset();
    if (items_.empty()) return;
    if (clip) setClipArea(scrollRect_, true);

    // A row starts at the window's left edge and a column at its top. From a left edge of 50,
    // cells of 100 with a spacing of 10 begin at 50, 160 and 270.
    float offset = (isHScrollbox() ? scrollRect_.getMinX() : scrollRect_.getMaxY()) + itemDirection() * startOffset;
    for (int i = 0; i < getItemCount(); ++i) {
        const KXScrollItem& item = *items_[i];
        KXBase& content = *item.getContentBase();
        const float anchorOffset = placeItem(item, offset);
        offset += itemDirection() * (along(item.getCellSize()) + spacing_);
        // getItemIndex reads the index back from this tag.
        item.getContentNode()->setTag(i);
        dressItem(content, effectOpacity, effectColor, clickAble || selectOnClick);
        if (itemTouchRects && content.getKXInstanceType() == KXInstanceType::Layer) {
            content.setCustomizeTouchRect(touchBandOf(item, anchorOffset));
        }
        addChild(item.getContentNode());
    }
    contentLength_ = lengthOfItems(getItemCount());
    countPages();
}

/// Puts the cell's leading edge at `offset`, and returns how far into the cell the node's anchor lies.
float KXScrollLayer::placeItem(const KXScrollItem& item, float offset) const {
    Node& node = *item.getContentNode();
    const float leadingEdge = isHScrollbox() ? 0 : 1;
    // With gaps, the anchor is moved to the leading edge along the axis, which makes the shift
    // below 0. The anchor across the axis stays.
    if (spacing_ > 0) node.setAnchorPoint(withAlong(node.getAnchorPoint(), leadingEdge));
    // For a cell of 100 with the anchor in its middle, the shift is 50 in a row and -50 in a
    // column, where the leading edge is the top. Both return 50.
    const float shift = along(item.getCellSize()) * (along(node.getAnchorPoint()) - leadingEdge);
    node.setPosition(withAlong(node.getPosition(), offset + shift));
    return itemDirection() * shift;
}

/// As long as the item's cell and as wide as the box's touch rectangle, in the item's space.
Rect KXScrollLayer::touchBandOf(const KXScrollItem& item, float anchorOffset) const {
    // Across the axis the band is the touch rectangle seen from the node's position. Along a row,
    // an anchor 50 into the cell makes it start at -50.
    const Vec2 origin = withAlong(touchRect_.origin - item.getContentNode()->getPosition(), -anchorOffset);
    const Vec2 size = withAlong(touchRect_.size.toVec2(), along(item.getCellSize()));
    return {origin, {size.x, size.y}};
}

void KXScrollLayer::dressItem(KXBase& item, std::uint8_t effectOpacity, Color3B effectColor, bool clickAble) {
    item.saveCurrentProperties();
    letTouchesThrough(item);
    if (effectOpacity == kOpaque && effectColor == kWhite) {
        item.noClickMoveEffect();
    } else {
        item.setEffectOpacity(effectOpacity);
        item.setEffectColor(effectColor);
    }
    if (itemLook_.exists()) item.setSelectedSpriteSuffix(itemLook_.separator.c_str(), itemLook_.suffix.c_str());

    item.setClickAble(clickAble);
    if (!clickAble) return;
    // The item may outlive the box, so the handler holds it weakly. The strong reference taken for
    // the call keeps the box alive even if the click handler lets go of it.
    item.setOnClick([box = WeakPtr(this)](Node* node, KXTouchEvent* event) {
        if (const RefPtr<KXScrollLayer> alive = box.get()) alive->onItemClick(node, event);
    });
}

// ---- From the children ----

void KXScrollLayer::initWithSubNodes(bool clip) {
    builtFromChildren_ = true;
    beginFill(getBoundingBox(), getBoundingBox());
    if (clip) setClipArea(scrollRect_, true);
    // Has to be empty before the loop, which takes each tag from the current count and knows the
    // first item by the empty list.
    items_.clear();

    // Cells meet halfway between neighbours.
    const RefVector<Node> children = childrenInScrollOrder(*this);
    float formerEnd = 0;
    float farthestEnd = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        KXBase* content = convertToKXBase(children[i]);
        // Children that are no framework nodes get neither an item nor a tag, so the indices stay
        // without gaps.
        if (!content) continue;
        const Span span = spanOf(*children[i], *this);
        // The first cell begins at the box's edge and the last ends with its child. Children at 10
        // to 90 and 110 to 190 get the cells 0 to 100 and 100 to 190.
        const float start = items_.empty() ? 0 : (formerEnd + span.start) / 2;
        const float end = i + 1 < children.size() ? (span.end + spanOf(*children[i + 1], *this).start) / 2 : span.end;
        const Vec2 cell = withAlong(getContentSize().toVec2(), end - start);

        letTouchesThrough(*content);
        children[i]->setTag(getItemCount());
        items_.push_back(makeRef<KXScrollItem>(content, Size{cell.x, cell.y}));
        formerEnd = span.end;
        // The children are sorted by position, not by end, so an earlier long one may reach beyond
        // the last.
        farthestEnd = std::max(farthestEnd, span.end);
    }
    // The spans are in the box's own space, but the limits are in its parent's, hence the scale.
    contentLength_ = farthestEnd * axisScale();
    // The children already lie as the first page shows them, so the box's present position becomes
    // the origin of its limits.
    firstPagePosition_ = getPosition();
    countPages();
}

}  // namespace tavvy
