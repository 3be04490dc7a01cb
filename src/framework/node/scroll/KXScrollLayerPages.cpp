// Which items make a page, and showing and loading pages.

#include "engine/actions/Action.h"
#include "framework/node/Notify.h"
#include "framework/node/scroll/KXScrollLayer.h"

namespace tavvy {

void KXScrollLayer::onEnter() {
    KXLayer::onEnter();
    loadFirstPageOnce(true, false);
}

// Adds up the cells until the page is full. If no item's middle lies beyond the page's start,
// `first` is kNoItem and `pagePosition` stays untouched, so callers initialise it.
void KXScrollLayer::getPageItems(float page, int& first, int& last, float& pagePosition) const {
    const float pageLength = along(scrollRect_.size);
    float withGaps = 0;
    float withoutGaps = 0;
    first = kNoItem;
    for (last = 0; last < getItemCount(); ++last) {
        const float cell = axisScale() * along(items_[last]->getCellSize());
        withoutGaps += cell;
        // A page starts with the first item that lies more than half in it.
        if (first == kNoItem && cell / 2 < withoutGaps - pageLength * page) {
            // With cells of 100, no spacing and pages of 300, page 1 starts with item 3, as 50 <
            // 400 - 300; item 2 fails, as 50 < 300 - 300 is false.
            first = last;
            pagePosition = withGaps - itemDirection() * along(firstPagePosition_);
        }
        withGaps += cell + axisScale() * spacing_;
        // The tolerance of 1 lets a page that falls short by a rounding error end here instead of
        // taking in another item.
        if (withGaps >= (page + 1) * pageLength - 1) return;
    }
    last = getItemCount() - 1;
}

KXScrollLayer::ItemRange KXScrollLayer::itemsOfPage(float page) const {
    ItemRange range;
    float position = 0;
    getPageItems(page, range.first, range.last, position);
    return range;
}

float KXScrollLayer::positionOfPage(float page) const {
    if (items_.empty()) return along(getPosition());
    ItemRange range;
    float position = 0;
    getPageItems(page, range.first, range.last, position);
    // For direction 1, a first page position of 20 and a page that starts 300 in, `position` is
    // 280 and the result -280, which is 20 - 300.
    if (range.first != kNoItem) return -itemDirection() * position;
    // No item starts this page. With a single cell of 1000 and pages of 300, page 2 begins at 600,
    // past the item's middle, so the page is placed by its length alone.
    return withinLimits(along(firstPagePosition_) - itemDirection() * page * along(scrollRect_.size));
}

// The page may be fractional: for direction 1, first position 20 and length 300, -430 gives 450 /
// 300 = 1.5. Only the upper end is bounded, so a position before the first page gives a negative
// one.
float KXScrollLayer::getPageFromPosition(float position) const {
    const float pageLength = along(scrollRect_.size);
    const float page = pageLength > 0 ? itemDirection() * (along(firstPagePosition_) - position) / pageLength : 0;
    return page >= pageCount_ ? pageCount_ - 1 : page;
}

float KXScrollLayer::getCurrentPage() const {
    return pageMode ? currentPage_ : getPageFromPosition(along(getPosition()));
}

KXScrollItem* KXScrollLayer::getCurrentPageFirstItem() const { return getItem(itemsOfPage(getCurrentPage()).first); }

float KXScrollLayer::pageInRange(float page) const {
    if (pageCount_ == 0) return 0;
    const float lastPage = pageCount_ - 1;
    // With animation on, the ends hold; without it, they wrap. Of 5 pages, 5 becomes 4 or 0, and
    // -1 becomes 0 or 4.
    if (page < 0) return pageScrollAni_ ? 0 : lastPage;
    if (page >= pageCount_) return pageScrollAni_ ? lastPage : 0;
    return page;
}

void KXScrollLayer::showPage(float page, bool async, bool animate) {
    currentPage_ = pageInRange(page);
    if (lazyLoad_) lazyLoadPage(currentPage_, async);

    const float position = positionOfPage(currentPage_);
    if (animate && pageScrollAni_) {
        runScrollAction(coastTo(position));
    } else {
        // A scroll still running would carry the layer away from the new position.
        stopActionByTag(kScrollActionTag);
        setPosition(withAlong(getPosition(), position));
        doEventScrollStoped(this);
    }
    firstPageLoaded_ = true;
    announcePage();
}

void KXScrollLayer::announcePage() {
    // The former page is replaced before anyone is told, so a callback that shows another page
    // compares with the right one.
    const float formerPage = std::exchange(previousPage_, currentPage_);
    if (formerPage == currentPage_) return;
    if (trackBar_) trackBar_->setSelectIndex(static_cast<int>(currentPage_));
    notify(onPageChange_, this, static_cast<int>(currentPage_), static_cast<int>(formerPage));
}

void KXScrollLayer::loadFirstPageOnce(bool async, bool animate) {
    if (!firstPageLoaded_) showPage(currentPage_, async, animate);
}

void KXScrollLayer::showLast(bool async, bool animate) {
    if (pageMode) {
        showPage(pageCount_ - 1, async, animate);
    } else {
        setPosition(getLastPagePosition());
        updateScrollPosition(0, 0);
    }
}

void KXScrollLayer::showPageAndHideOther(float page) {
    showPage(page, lazyLoad_, false);
    // Taken after showPage, which may have changed the page to bring it into range and made the
    // neighbouring pages' items visible.
    const ItemRange shown = itemsOfPage(currentPage_);
    for (int i = 0; i < getItemCount(); ++i) {
        if (!shown.contains(i)) items_[i]->getContentNode()->setVisible(false);
    }
}

void KXScrollLayer::lazyLoadPage(float page, bool async) {
    // Reaches from the page before to the page after, so page 2 of 5 pages covers the items of
    // pages 1 to 3.
    const ItemRange near{.first = itemsOfPage(page > 0 ? page - 1 : page).first,
                         .last = itemsOfPage(page < pageCount_ - 1 ? page + 1 : page).last};
    for (int i = 0; i < getItemCount(); ++i) {
        if (near.contains(i)) items_[i]->getContentBase()->loadSpriteTexture(async);
        items_[i]->getContentNode()->setVisible(near.contains(i));
    }
}

void KXScrollLayer::setPageChangedTrackbar(KXTrackBar* bar) {
    trackBar_ = bar;
    if (!bar) return;
    bar->setCount(static_cast<int>(pageCount_));
    // Has to follow setCount, which moves the marker.
    bar->setSelectIndex(static_cast<int>(getCurrentPage()));
    bar->setVisible(pageCount_ > 1);
}

}  // namespace tavvy
