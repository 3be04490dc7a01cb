// Selecting, inserting and removing items.

#include <algorithm>

#include "engine/actions/Actions.h"
#include "framework/node/Notify.h"
#include "framework/node/scroll/KXScrollLayer.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {

// Any int is allowed, and one outside the list gives null. setSelectedItem and removeItem rely on
// that instead of checking the index themselves.
KXScrollItem* KXScrollLayer::getItem(int index) const {
    return index >= 0 && index < getItemCount() ? items_[index].get() : nullptr;
}

void KXScrollLayer::onItemClick(Node* node, KXTouchEvent* event) {
    // An item that has scrolled out of the window is still there to be hit.
    if (!touchRect_.containsPoint(locationInParent(event->touch))) return;
    if (selectOnClick) setSelectedItem(getItemIndex(node));
    notify(onItemClick_, node, event);
}

// An index outside the list just clears the selection. The former item is unselected before the
// new one is selected, so choosing the same item again leaves it selected.
void KXScrollLayer::setSelectedItem(int index) {
    previousItem_ = selectedItem_;
    if (const KXScrollItem* former = getItem(previousItem_)) former->getContentBase()->setIsSelected(false);
    selectedItem_ = index;
    if (const KXScrollItem* item = getItem(index)) item->getContentBase()->setIsSelected(true);
}

// ---- Inserting ----

Vec2 KXScrollLayer::addItem(KXScrollItem* item, float seconds, BoxCallback done, float wait) {
    return insertItem(getItemCount(), item, seconds, std::move(done), wait);
}

Vec2 KXScrollLayer::insertItem(int index, KXScrollItem* item, float seconds, BoxCallback done, float wait) {
    // An index past either end is clamped: in a list of 3, 9 appends at 3 and -2 inserts at 0.
    index = std::clamp(index, 0, getItemCount());
    items_.insert(items_.begin() + index, item);
    item->getContentNode()->setTag(index);
    // Needs the item in items_ already, because the position depends on the cells before it and on
    // whether it is now the last.
    const Vec2 planned = plannedPosition(index);
    slideItems(index + 1, along(item->getCellSize()), seconds, wait);

    // Runs once the followers have made room. The captured RefPtr keeps the item alive until then.
    const auto join = [this, item = RefPtr(item), planned] {
        Node* node = item->getContentNode();
        if (node->getParent() != this) {
            node->removeFromParent(false);
            addChild(node);
        }
        node->setPosition(withAlong(node->getPosition(), along(planned)));
        item->getContentBase()->saveCurrentPosition();
    };
    finishChangeLater("scrollInsertItemKey", wait + seconds, join, std::move(done));
    return planned;
}

/// The first item lies against the start of its cell, the last against the end, and any other in the middle.
Vec2 KXScrollLayer::plannedPosition(int index) const {
    const KXScrollItem& item = *items_[index];
    const float cell = along(item.getCellSize());
    const float halfContent = along(item.getContentBase()->getContentScaleSize()) / 2;
    // With cells of 100 and contents of 80, three items lie at the distances 40, 50 + 100 = 150
    // and 60 + 200 = 260. A lone item counts as the first.
    float distance = index == 0 ? halfContent : index == getItemCount() - 1 ? cell - halfContent : cell / 2;
    for (int i = 0; i < index; ++i) distance += along(items_[i]->getCellSize());

    const Vec2 origin =
        builtFromChildren_ ? Vec2{0, getContentSize().height} : Vec2{scrollRect_.getMinX(), scrollRect_.getMaxY()};
    return withAlong(item.getContentNode()->getPosition(), along(origin) + itemDirection() * distance);
}

// ---- Removing ----

void KXScrollLayer::removeItem(int index, float seconds, bool removeNode, BoxCallback done) {
    // Holds a reference, because the erase below may drop the last one and the item is still
    // needed. A bad index returns without calling `done`.
    const RefPtr<KXScrollItem> item = getItem(index);
    if (!item) return;
    items_.erase(items_.begin() + index);
    // After the erase the first follower sits at `index` itself.
    slideItems(index, -(along(item->getCellSize()) + spacing_), seconds, 0);
    if (removeNode) item->getContentNode()->removeFromParent();
    finishChangeLater("scrollRemoveItemKey", seconds, {}, std::move(done));
}

void KXScrollLayer::removeItem(const KXScrollItem* item, float seconds, bool removeNode, BoxCallback done) {
    // An item that isn't found gives the index getItemCount(), for which the overload above does
    // nothing.
    const auto found = std::ranges::find(items_, item, &RefPtr<KXScrollItem>::get);
    removeItem(static_cast<int>(found - items_.begin()), seconds, removeNode, std::move(done));
}

void KXScrollLayer::removeItem(const Node* node, float seconds, bool removeNode, BoxCallback done) {
    removeItem(getItemIndex(node), seconds, removeNode, std::move(done));
}

/// Renumbers the items from `from` on, and moves them towards the far end.
void KXScrollLayer::slideItems(int from, float distance, float seconds, float wait) {
    const Vec2 step = withAlong({}, itemDirection() * distance);
    for (int i = from; i < getItemCount(); ++i) {
        KXBase* content = items_[i]->getContentBase();
        content->nodeInstance()->setTag(i);
        // The position is saved only after the move, so the saved one is where the item comes to
        // rest.
        content->nodeInstance()->runAction(
            sequence(delay(wait), moveBy(seconds, step), call([content] { content->saveCurrentPosition(); })));
    }
}

void KXScrollLayer::finishChangeLater(const char* key, float wait, std::function<void()> step, BoxCallback done) {
    // The step runs before the refresh, so an inserted node is already a child by then. `done`
    // comes last and sees the finished layer.
    const auto finish = [this, step = std::move(step), done = std::move(done)](float) {
        notify(step);
        refreshScrollContent();
        notify(done, this);
    };
    // The counter gives each change a key of its own, so overlapping insertions or removals don't
    // share one.
    scheduleOnce(KXUtils::stringAddInt(key, ++s_scheduleNo), finish, wait);
}

}  // namespace tavvy
