// The box's limits and its motion: drag, fling and spring.

#include "framework/node/scroll/KXScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "framework/node/Notify.h"

namespace tavvy {
namespace {

constexpr int kBackgroundZ = -1000;
constexpr float kResumeSeconds = 0.1f;
/// This far beyond a limit, the box follows the finger at half speed.
constexpr float kRubberBandLength = 50;
/// Stands for no bound across the axis.
constexpr float kFarAcross = 10000;

constexpr float kPageTurnDistance = 100;
constexpr float kMinFlingDistance = 30;
constexpr std::int64_t kMaxFlingMilliseconds = 299;
/// The box coasts as far as the finger would have gone in this time, in whole multiples of the drag.
constexpr std::int64_t kCoastMilliseconds = 200;
constexpr float kCoastSeconds = 0.3f;
constexpr float kOvershoot = 50;
constexpr float kOvershootSeconds = 0.1f;
constexpr float kSpringSeconds = 0.2f;

}  // namespace

KXScrollLayer::KXScrollLayer(bool horizontal) {
    setMoveAble(true);
    setRelativeMove(false);
    setMoveEffect(false);
    setHorizontalMove(horizontal);
    setVerticalMove(!horizontal);
}

KXHScrollLayer* KXHScrollLayer::create() { return engine::create<KXHScrollLayer>(); }

KXVScrollLayer* KXVScrollLayer::create() { return engine::create<KXVScrollLayer>(); }

// ---- Geometry ----

float KXScrollLayer::getMinPosition() const {
    // A column moves up to show later items, so its first page lies at the lower limit, while a
    // row's lies at the upper one. A row that starts at 100, hides 200 and has a last space of 20
    // runs down to 100 - 200 - 20 = -120.
    if (!isHScrollbox()) return firstPagePosition_.y - firstSpace_;
    return firstPagePosition_.x - hiddenLength() - lastSpace_;
}

float KXScrollLayer::getMaxPosition() const {
    if (isHScrollbox()) return firstPagePosition_.x + firstSpace_;
    return firstPagePosition_.y + hiddenLength() + lastSpace_;
}

// Content shorter than the window hides nothing, so only the first and last spaces then leave room
// to move.
float KXScrollLayer::hiddenLength() const { return std::max(0.0f, contentLength_ - along(scrollRect_.size)); }

float KXScrollLayer::withinLimits(float position) const {
    return position < getMinPosition() ? getMinPosition() : std::min(position, getMaxPosition());
}

Vec2 KXScrollLayer::getLastPagePosition() const {
    return withAlong(getPosition(), isHScrollbox() ? getMinPosition() : getMaxPosition());
}

float KXScrollLayer::lengthOfItems(int count) const {
    float length = 0;
    // The gap after the last counted item is included: two cells of 100 with a spacing of 10 give
    // 220 at scale 1. A count beyond the list stops at its end.
    for (int i = 0; i < std::min(count, getItemCount()); ++i) length += along(items_[i]->getCellSize()) + spacing_;
    return length * axisScale();
}

float KXScrollLayer::getFarthestWholeItemPosition() const {
    const float first = along(firstPagePosition_);
    const float reach = std::abs((isHScrollbox() ? getMinPosition() : getMaxPosition()) - first);
    float length = 0;
    // Adds whole items while they fit into the travel. With cells of 100 and a reach of 250 the
    // length ends at 200, and a row that starts at 0 gets -200. If even the first item is too
    // long, the result is the first page's position.
    for (int count = 1; count <= getItemCount() && lengthOfItems(count) <= reach; ++count) {
        length = lengthOfItems(count);
    }
    return first - itemDirection() * length;
}

float KXHScrollLayer::getItemScrollPosition(int index) const {
    // The item itself has to pass too, hence index + 1. With cells of 100, item 1 gives -200, or
    // -150 if that is the minimum.
    return std::max(-lengthOfItems(index + 1), getMinPosition());
}

float KXVScrollLayer::getItemScrollPosition(int index) const {
    return std::min(lengthOfItems(index + 1), getMaxPosition());
}

void KXScrollLayer::setScrollRect(const Rect& rect) {
    setRects(rect, rect);
    if (isClipAreaEnabled()) setClipArea(rect, true);
    // The limits depend on the window's size, so the box may now lie outside them and has to
    // settle.
    updateScrollPosition(0, 0);
}

void KXScrollLayer::setRects(const Rect& scrollRect, const Rect& touchRect) {
    scrollRect_ = scrollRect;
    touchRect_ = touchRect;
    setCustomizeTouchRect(touchRect_);
}

void KXScrollLayer::resetScrollRectWithBoundingBox() {
    // Must come before setScrollRect, which settles the box against limits counted from this
    // position.
    firstPagePosition_ = getPosition();
    setScrollRect(getBoundingBox());
}

void KXScrollLayer::setScrollFirstLastSpace(float first, float last) {
    firstSpace_ = first;
    lastSpace_ = last;
    updateScrollPosition(0, 0);
}

void KXScrollLayer::refreshScrollContent() {
    contentLength_ = lengthOfItems(getItemCount());
    // While scrolling is paused only the length changes, and the box stays where it is.
    if (!scrollPaused_) updateScrollPosition(0, 0);
}

// ---- Dragging ----

bool KXScrollLayer::containsTouchLocation(Touch* touch) {
    const TouchArea& area = getTouchArea();
    if (!area.custom) return KXLayer::containsTouchLocation(touch);
    // The box's own space moves with the items, so its window is kept in the parent's.
    return area.rect.containsPoint(area.inNodeSpace ? locationInParent(touch) : touch->getLocation());
}

bool KXScrollLayer::doEventTouchAble(Node* node, KXTouchEvent* event) {
    // A touch catches a box that is still moving, so that the motion doesn't pull against the
    // finger.
    stopActionByTag(kScrollActionTag);
    // The first step in doEventWillMoveTo is measured from here. The parent's space is used
    // because the box's own moves along with the drag.
    lastTouchLocation_ = locationInParent(event->touch);
    return KXLayer::doEventTouchAble(node, event);
}

bool KXScrollLayer::doEventWillMoveTo(Node* node, KXTouchEvent* event) {
    if (!limitScroll_) {
        const Vec2 finger = locationInParent(event->touch);
        // Stores the new finger location and subtracts the old one in one go. This happens inside
        // the limits as well, so that the first damped step covers just one event.
        const float step = along(finger - std::exchange(lastTouchLocation_, finger));
        const float position = along(getPosition());
        if (const float stretch = std::abs(position - withinLimits(position)); stretch > 0) {
            // At 50 beyond the limit a step of 20 moves the box by 10, and at 150 beyond by 5. The
            // stretch is that before this move, so the step that first crosses a limit isn't
            // damped here.
            const float damping = kRubberBandLength / (stretch + kRubberBandLength);
            event->location = withAlong(event->location, position + step * damping);
        }
    }
    return KXLayer::doEventWillMoveTo(node, event);
}

void KXScrollLayer::doEventMoveEnded(Node* node, KXTouchEvent* event) {
    KXLayer::doEventMoveEnded(node, event);
    if (isEnabled() && !scrollPaused_) updateScrollPosition(along(event->worldOffset), event->duration);
}

void KXScrollLayer::setIsPageScrollAni(bool on) {
    pageScrollAni_ = on;
    setMoveAble(on);
}

void KXScrollLayer::setLimitScroll(bool limit, float extraAbove, float extraBelow) {
    limitScroll_ = limit;
    // The rectangle is worked out once and doesn't follow later changes of the limits. Limits of
    // -200 and 0 with 30 extra on both sides allow -230 to 30.
    const Vec2 low = withAlong({-kFarAcross, -kFarAcross}, getMinPosition() - extraBelow);
    const Vec2 span = withAlong({kFarAcross, kFarAcross}, getMaxPosition() + extraAbove) - low;
    setMoveAbleRect(limit ? Rect{low, {span.x, span.y}} : Rect{});
}

void KXScrollLayer::pauseScroll() { setScrollPaused(true); }

void KXScrollLayer::resumeScroll() { scheduleOnce(&KXScrollLayer::onResumeScrollTimer, kResumeSeconds); }

void KXScrollLayer::setScrollPaused(bool paused) {
    scrollPaused_ = paused;
    // Only the box's own axis comes back on resuming, as the constructor set it.
    setHorizontalMove(!paused && isHScrollbox());
    setVerticalMove(!paused && !isHScrollbox());
    setEnabled(!paused, false);
}

// ---- After the release ----

void KXScrollLayer::updateScrollPosition(float distance, std::int64_t milliseconds) {
    // The setters that change the limits come through here too, so with this off they don't settle
    // the box either.
    if (!pageScrollAni_) return;
    if (pageMode) {
        turnPage(distance);
        return;
    }
    // The test for more than 0 also guards the division in fling.
    const bool quick = milliseconds > 0 && milliseconds <= kMaxFlingMilliseconds;
    const float rest = quick && std::abs(distance) > kMinFlingDistance ? fling(distance, milliseconds) : settle();
    // Loads for the place where the box will rest, not for where it is now, so the items can be
    // there on arrival.
    if (lazyLoad_) lazyLoadPage(getPageFromPosition(rest), true);
}

void KXScrollLayer::turnPage(float distance) {
    // Positive towards later items on both axes: a row dragged by -150 and a column dragged by
    // +150 both give 150, which turns to the next page.
    const float forwards = -itemDirection() * distance;
    if (forwards > kPageTurnDistance) {
        showNextPage();
    } else if (forwards < -kPageTurnDistance) {
        showPrevPage();
    } else {
        showCurrPage(true);
    }
}

/// Returns where the box will come to rest.
float KXScrollLayer::fling(float distance, std::int64_t milliseconds) {
    // Whole-number division: 60 ms gives 3, 150 ms gives 1, and more than 200 ms gives 0, which
    // adds no travel.
    const std::int64_t multiple = kCoastMilliseconds / milliseconds;
    const float aim = along(getPosition()) + static_cast<float>(multiple) * distance;
    const float rest = withinLimits(aim);
    ActionPtr motion = coastTo(rest);
    // From -100, a drag of -80 in 60 ms aims at -340. With the limit at -300 the box first runs to
    // -350, then comes back to rest at -300. The motion back can be built beforehand because its
    // target is a fixed position.
    if (aim != rest && !limitScroll_) {
        const float beyond = rest + std::copysign(kOvershoot, aim - rest);
        motion = sequence(easeSineIn(moveAlong(kOvershootSeconds, beyond)), motion);
    }
    runScrollAction(motion);
    return rest;
}

/// Returns where the box will come to rest.
float KXScrollLayer::settle() {
    const float position = along(getPosition());
    const float rest = withinLimits(position);
    // Exact comparison works because withinLimits returns a position inside the limits unchanged.
    if (rest == position) {
        // No action runs in this case, so the stop is reported here instead of at the end of one.
        doEventScrollStoped(this);
    } else {
        runScrollAction(easeSineOut(moveAlong(kSpringSeconds, rest)));
    }
    return rest;
}

ActionPtr KXScrollLayer::moveAlong(float seconds, float position) const {
    return moveTo(seconds, withAlong(getPosition(), position));
}

ActionPtr KXScrollLayer::coastTo(float position) const { return easeSineOut(moveAlong(kCoastSeconds, position)); }

void KXScrollLayer::runScrollAction(const ActionPtr& motion) {
    // A new motion replaces the one under way, as two would both set the position.
    stopActionByTag(kScrollActionTag);
    runAction(sequence(motion, call([this] { onScrollActionEndCallback(); })), kScrollActionTag);
}

void KXScrollLayer::doEventScrollStoped(Node*) { notify(onScrollStopped_, this); }

// ---- Backgrounds ----

void KXScrollLayer::setBackground(KXBase* background, float x, float y) {
    // Holds the new node during the swap. background_ is only a weak pointer, so if the same
    // background is set again, removing it from the box could otherwise free it.
    const RefPtr<Node> node = background ? background->nodeInstance() : nullptr;
    if (background_) background_->removeFromParent();
    background_ = node;
    if (!node) return;
    node->setPosition(x, y);
    // The very low order draws it before the items, which are added without one.
    addChild(node, kBackgroundZ);
}

void KXScrollLayer::lockLayerJsonBackground() {
    if (hasProtectedNode()) scheduleUpdate();
}

void KXScrollLayer::update(float seconds) {
    KXLayer::update(seconds);
    if (!isTransformChanged() || !hasProtectedNode()) return;
    // The window's centre is fixed in the parent's space, so its place in the box's space shifts
    // against each scroll. Setting it anew after every move makes the background appear to stand
    // still.
    const Vec2 middle = getParentToNodeTransform().transformPoint(scrollRect_.center());
    for (Node* decoration : getProtectedNode()->getChildren()) {
        if (decoration->getTag() == kLayoutBackgroundTag) decoration->setPosition(middle);
    }
}

}  // namespace tavvy
