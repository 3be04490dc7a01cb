// The first finger: hit test, click, drag and the ways in which a touch ends.

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "framework/node/KXBase.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

/// A touch that strays this far on either axis is no click.
constexpr float kClickSlop = 15;
/// Only a longer single step changes a drag's direction.
constexpr float kTurnStep = 20;

// Numbers the scheduled ends in endThisTouch, so that each is scheduled under a number of its own.
int forcedEndCount = 0;

// A step of -25 sets the heading to false; a step of 12 is too short and leaves it as it was, so a
// trembling finger doesn't count as turning.
bool headingAfter(float step, bool heading) { return std::abs(step) > kTurnStep ? step > 0 : heading; }

/// No point converts into such a node's space; trying gives the world point back.
bool isScaledToNothing(const Node& node) {
    const Vec2 scale = KXUtils::getNodeToWorldScale(&node);
    return scale.x == 0 || scale.y == 0;
}

Vec2 clampInto(Vec2 point, const Rect& bounds) {
    return {std::min(std::max(point.x, bounds.getMinX()), bounds.getMaxX()),
            std::min(std::max(point.y, bounds.getMinY()), bounds.getMaxY())};
}

}  // namespace

// ---- Hit test ----

void KXBase::setCustomizeTouchRect(const Rect& rect, bool inNodeSpace) {
    touchArea_.custom = true;
    touchArea_.inNodeSpace = inNodeSpace;
    touchArea_.rect = rect;
}

void KXBase::setCustomizeHollowTouchRect(const Rect& rect) {
    touchArea_.hollow = true;
    touchArea_.hole = rect;
}

bool KXBase::containsTouchLocation(Touch* touch) {
    const bool inNodeSpace = !touchArea_.custom || touchArea_.inNodeSpace;
    // Only a test in node space needs the conversion, so a touch rectangle given in world space
    // still works on a node scaled to zero.
    if (inNodeSpace && isScaledToNothing(carrier_)) return false;
    const Vec2 point = inNodeSpace ? carrier_.convertTouchToNodeSpace(touch) : touch->getLocation();
    if (!touchArea_.custom) return getContentRectInNode().containsPoint(point);
    // The hole is measured in the same space as the rectangle, and counts only together with a
    // custom rectangle: the plain content test above has already returned.
    return touchArea_.rect.containsPoint(point) && !(touchArea_.hollow && touchArea_.hole.containsPoint(point));
}

Vec2 KXBase::locationInParent(const Touch* touch) const {
    const Node* parent = carrier_.getParent();
    return parent ? parent->convertTouchToNodeSpace(touch) : touch->getLocation();
}

KXTouchEvent KXBase::newTouchEvent(Touch* touch) {
    const Vec2 world = touch->getLocation();
    // A handler may have taken the node off its parent during the touch; the last location known
    // in the parent then stands in.
    const Vec2 location = carrier_.getParent() ? locationInParent(touch) : grip_.lastParentLocation;
    const Vec2 worldOffset = world - grip_.startWorldLocation;
    // Building an event also updates the grip: a finger that goes 40 right and then 30 back has an
    // offset of 10 but a largest offset of 40.
    grip_.largestOffset = {std::max(grip_.largestOffset.x, std::abs(worldOffset.x)),
                           std::max(grip_.largestOffset.y, std::abs(worldOffset.y))};
    return {.location = location,
            .offset = location - grip_.startParentLocation,
            .worldOffset = worldOffset,
            .maxWorldOffset = grip_.largestOffset,
            .worldDelta = world - grip_.lastWorldLocation,
            .turnOffset = world - grip_.turningPoint,
            .duration = KXUtils::millisecond() - grip_.startTime,
            .touch = touch,
            .owner = this};
}

// ---- Beginning ----

bool KXBase::touchBegan(Touch* touch, Event*) {
    if (!acceptsTouch(touch)) return false;
    // The hold comes before the handler is asked, because the event is measured from its start
    // values and the handler may itself end the touch, which sets `forcedEnd`.
    takeHold(touch);

    KXTouchEvent event = newTouchEvent(touch);
    const bool accepted = doEventTouchAble(&carrier_, &event);
    if (!accepted || grip_.forcedEnd) {
        letGo();
    } else if (showsTouchLook()) {
        setEffect(true);
    }
    return accepted;
}

bool KXBase::acceptsTouch(Touch* touch) {
    const bool willing = enabled_ && (clickAble_ || moveAble_);
    const bool free = !grip_.touching && !grip_.twoFingerUsed;
    // With `touchOneNodeOnce_` set, a node refuses a finger while another finger holds the global
    // touch. The same finger may still take several nodes.
    const bool outOfTurn =
        touchOneNodeOnce_ && globalMovingTouchId != kNoTouch && globalMovingTouchId != touch->getId();
    return willing && free && !outOfTurn && (invisibleTouchAble_ || KXUtils::isVisibleInParent(&carrier_)) &&
           containsTouchLocation(touch);
}

void KXBase::takeHold(Touch* touch) {
    const Vec2 world = touch->getLocation();
    const Vec2 inParent = locationInParent(touch);
    globalMovingTouchId = touch->getId();
    // Replaces the whole grip, so what isn't named, such as `forcedEnd` and the largest offset,
    // returns to its default. The headings are carried over from the last touch; `firstMove` keeps
    // such an old heading from being counted as a turn.
    grip_ = {.touching = true,
             .click = true,
             .touchId = touch->getId(),
             .firstTouchId = touch->getId(),
             .startTime = KXUtils::millisecond(),
             .startNodePosition = carrier_.getPosition(),
             .startParentLocation = inParent,
             .startWorldLocation = world,
             .lastParentLocation = inParent,
             .lastWorldLocation = world,
             .turningPoint = world,
             .firstMove = true,
             .headingRight = grip_.headingRight,
             .headingUp = grip_.headingUp};
}

// ---- Moving ----

void KXBase::touchMoved(Touch* touch, Event*) {
    const Vec2 inParent = locationInParent(touch);
    if (!grip_.twoFingerActive && !grip_.forcedEnd) followFinger(touch, inParent);
    // Stored after followFinger, which measures its step from the old values, and also while two
    // fingers are down, because the gesture code measures from this finger.
    grip_.lastParentLocation = inParent;
    grip_.lastWorldLocation = touch->getLocation();
}

void KXBase::followFinger(Touch* touch, Vec2 parentLocation) {
    const Vec2 strayed = touch->getLocation() - grip_.startWorldLocation;
    // Once lost, the click doesn't come back during this touch. A finger 10 off on both axes still
    // clicks; 15 on one axis is enough to lose it.
    if (grip_.twoFingerUsed || std::abs(strayed.x) >= kClickSlop || std::abs(strayed.y) >= kClickSlop) {
        grip_.click = false;
    }
    if (moveAble_ && !drag(touch, parentLocation)) return;

    // A node that can't move drops its touched look as soon as the click is lost. A movable one
    // keeps it until the touch ends.
    const bool clickLost = !moveAble_ && !grip_.click;
    if (clickLost && showsTouchLook()) setEffect(selected_);
}

/// False if the step was refused.
bool KXBase::drag(Touch* touch, Vec2 parentLocation) {
    KXTouchEvent event = newTouchEvent(touch);
    // Follows the building of the event, so `turnOffset` in the event of a turning step still
    // counts from the old turning point.
    trackDirection(event.worldDelta);
    if (horizontalMove_ || verticalMove_) {
        // From here the location is the node's proposed position, no longer the finger's. The
        // handler may change it, since setPosition reads it afterwards; it may also refuse, switch
        // moving off or end the touch, and the step is then dropped.
        event.location = proposePosition(parentLocation);
        if (!doEventWillMoveTo(&carrier_, &event) || !moveAble_ || grip_.forcedEnd) return false;
        carrier_.setPosition(event.location);
    }
    doEventMoving(&carrier_, &event);
    return true;
}

void KXBase::trackDirection(Vec2 step) {
    const bool right = headingAfter(step.x, grip_.headingRight);
    const bool up = headingAfter(step.y, grip_.headingUp);
    if (!grip_.firstMove && (right != grip_.headingRight || up != grip_.headingUp)) {
        // The turn is placed where the finger was before the step that reversed it.
        grip_.turningPoint = grip_.lastWorldLocation;
    }
    grip_.headingRight = right;
    grip_.headingUp = up;
    grip_.firstMove = false;
}

Vec2 KXBase::proposePosition(Vec2 parentLocation) const {
    // Relative moves add each step to the present position; others measure from the start of the
    // touch. Take a node at x 100 with a limit of 150 and a finger going 80 right, then 20 back:
    // the relative node goes to 150 and then 130, the other stays at 150 because 160 is still
    // beyond the limit.
    const Vec2 from = relativeMove_ ? carrier_.getPosition() : grip_.startNodePosition;
    const Vec2 travel = parentLocation - (relativeMove_ ? grip_.lastParentLocation : grip_.startParentLocation);
    const Vec2 position = from + Vec2{horizontalMove_ ? travel.x : 0, verticalMove_ ? travel.y : 0};
    // An empty rectangle means no limit.
    return moveAbleRect_.size == Size{} ? position : clampInto(position, moveAbleRect_);
}

// ---- Ending ----

void KXBase::touchEnded(Touch* touch, Event*) {
    if (grip_.forcedEnd || !grip_.touching) return;
    if (showsTouchLook()) setEffect(selected_);

    KXTouchEvent event = newTouchEvent(touch);
    // A click that is still alive takes precedence, so a movable node that can also be clicked
    // reports no end of move for a mere tap.
    if (clickAble_ && grip_.click) {
        if (enabled_ && !grip_.twoFingerUsed) fireClick(event);
    } else if (moveAble_) {
        doEventMoveEnded(&carrier_, &event);
    }
    // Released before the last event, so its handler finds the node free.
    letGo();
    doEventTouchEnded(&carrier_, &event);
}

void KXBase::fireClick(KXTouchEvent& event) {
    const std::int64_t now = KXUtils::millisecond();
    // The first tap is reported as a click at once, without waiting for a second. With a limit of
    // 300, taps at 0, 200 and 400 milliseconds give a click and two double clicks, as each tap
    // restarts the clock.
    if (callbacks_.doubleClick && lastClickTime_ && now - *lastClickTime_ <= doubleClickSpeed_) {
        doEventDblClick(&carrier_, &event);
    } else {
        doEventClick(&carrier_, &event);
    }
    lastClickTime_ = now;
}

void KXBase::touchCancelled(Touch* touch, Event* event) {
    logDebug("KXUtils", "%s: %s", "touchCancelled", "touch cancelled");
    if (!grip_.forcedEnd) {
        KXTouchEvent cancel = newTouchEvent(touch);
        doEventTouchCancelled(&carrier_, &cancel);
    }
    touchEnded(touch, event);
}

void KXBase::endThisTouch(Touch* touch) {
    // Stops moves and the finger's own end from here on, while the real ending waits for the
    // scheduler.
    grip_.forcedEnd = true;
    const RefPtr<Touch> lastSeen =
        touch ? makeRef<Touch>(*touch) : makeRef<Touch>(grip_.touchId, grip_.lastWorldLocation);
    Scheduler::instance().scheduleOnce(this, KXUtils::stringAddInt("EndTouchId", ++forcedEndCount),
                                       [this, lastSeen](float) {
                                           // Handlers run by touchEnded may drop the last
                                           // reference to the node, yet the grip is still written
                                           // after it.
                                           const RefPtr<Node> keepAlive = &carrier_;
                                           grip_.forcedEnd = false;
                                           touchEnded(lastSeen, nullptr);
                                           // Raised again so that the finger's real lifting, which
                                           // may come later, isn't handled a second time. The next
                                           // takeHold clears it.
                                           grip_.forcedEnd = true;
                                       });
}

void KXBase::endTouchForInterruption() {
    if (grip_.forcedEnd || !grip_.touching) return;
    const RefVector<Touch> touches = Director::instance().getView().getAllTouches();
    if (!touches.empty()) endThisTouch(touches.front());
}

void KXBase::cancelThisTouch(Touch*) {
    if (showsTouchLook()) setEffect(selected_);
    // Ends the touch on the spot and tells no handler. The flag keeps later moves of the same
    // finger from dragging the node.
    grip_.forcedEnd = true;
    resetVariable();
}

void KXBase::resetVariable() {
    letGo();
    grip_.endGesture();
}

void KXBase::letGo() {
    releaseGlobalTouch();
    grip_.touching = false;
    grip_.twoFingerUsed = false;
}

void KXBase::releaseGlobalTouch() {
    // The global touch may by now belong to another finger, and only the holder may free it.
    if (globalMovingTouchId == grip_.touchId) globalMovingTouchId = kNoTouch;
    grip_.touchId = kNoTouch;
}

}  // namespace tavvy
