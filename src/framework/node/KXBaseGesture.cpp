// The second finger: zoom and rotation. The first finger's place is the last that `touchMoved` saw.

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "framework/node/KXBase.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

/// Spreading the fingers across the whole window adds this much to the zoom factor.
constexpr double kZoomPerWindowWidth = 2;

}  // namespace

// Forgets the measurements but not `secondTouchId`, so touchesBegan takes no further second finger
// until takeHold builds a new grip. `twoFingerUsed` also stays, until letGo, to keep the rest of
// this touch from becoming a click.
void KXBase::Grip::endGesture() {
    twoFingerActive = false;
    fingerDistance = 0;
    fingerAngle.reset();
}

void KXBase::setZoomAble(bool able, bool anchorToMidpoint) { setGestureAble(zoomAble_, able, anchorToMidpoint); }

void KXBase::setRotateAble(bool able, bool anchorToMidpoint) { setGestureAble(rotateAble_, able, anchorToMidpoint); }

void KXBase::setGestureAble(bool& gesture, bool able, bool anchorToMidpoint) {
    gesture = able;
    // Zoom and rotation share this one setting, so the latest call decides for both.
    anchorToMidpoint_ = anchorToMidpoint;
    // acceptsTouch refuses the first finger of a node that can be neither clicked nor moved, and
    // without a first finger there is no gesture. Switching the gesture off leaves clicking on.
    if (able) setClickAble(true);
}

void KXBase::touchesBegan(const std::vector<Touch*>& touches, Event*) {
    if (!grip_.touching || !(zoomAble_ || rotateAble_) || grip_.secondTouchId != kNoTouch) return;
    // The list may hold the first finger as well, so the second is the first entry with another
    // id.
    const auto second =
        std::ranges::find_if(touches, [this](Touch* touch) { return touch && touch->getId() != grip_.firstTouchId; });
    if (second == touches.end()) return;

    grip_.secondTouchId = (*second)->getId();
    grip_.twoFingerActive = true;
    grip_.twoFingerUsed = true;
    grip_.click = false;
    if (anchorToMidpoint_ && !carrier_.isIgnoreAnchorPointForPosition()) moveAnchorBetweenFingers(**second);
}

void KXBase::moveAnchorBetweenFingers(const Touch& second) {
    const Size size = carrier_.getContentSize();
    // The anchor is a fraction of the size, so an empty node would mean dividing by zero. For a
    // 200 by 100 node and a midpoint of (50, 50) it becomes (0.25, 0.5).
    if (size.width == 0 || size.height == 0) return;
    const Vec2 middle = carrier_.convertToNodeSpace(grip_.lastWorldLocation.midpoint(second.getLocation()));
    KXUtils::setNodeAnchorPoint2(&carrier_, {middle.x / size.width, middle.y / size.height});
}

void KXBase::touchesMoved(const std::vector<Touch*>& touches, Event*) {
    if (!grip_.touching || !grip_.twoFingerActive || grip_.forcedEnd) return;
    const auto second =
        std::ranges::find_if(touches, [this](Touch* touch) { return touch && touch->getId() == grip_.secondTouchId; });
    if (second == touches.end()) return;

    const Vec2 apart = (*second)->getLocation() - grip_.lastWorldLocation;
    const double distance = std::hypot(double{apart.x}, double{apart.y});
    // Zero means not measured yet: the first move only records the distance, the second starts
    // zooming and records the angle, and the third starts turning.
    if (grip_.fingerDistance != 0) {
        if (zoomAble_) zoomBy(distance - grip_.fingerDistance);
        if (rotateAble_) turnTowards(apart);
    }
    grip_.fingerDistance = distance;
}

void KXBase::zoomBy(double distanceChange) {
    const float windowWidth = Director::instance().getWinSize().width;
    // In a window 1000 wide, fingers moving 100 further apart give 1 + 2 * 100 / 1000 = 1.2.
    const auto factor = static_cast<float>(1 + kZoomPerWindowWidth * distanceChange / windowWidth);
    const auto zoomed = [&](float scale) {
        // The limits apply to the size without its sign, which copysign puts back, so a mirrored
        // node at -1 goes to -1.2 and stays mirrored.
        return std::copysign(std::min(std::max(std::abs(scale) * factor, zoomMinScale_), zoomMaxScale_), scale);
    };
    carrier_.setScale(zoomed(carrier_.getScaleX()), zoomed(carrier_.getScaleY()));
}

void KXBase::turnTowards(Vec2 fingerOffset) {
    const double angle = KXUtils::twoPointDegreeNormal(fingerOffset, {});
    if (grip_.fingerAngle) {
        // The fingers' angle runs counter-clockwise, a node's rotation clockwise.
        float rotation = carrier_.getRotation() - static_cast<float>(angle - *grip_.fingerAngle);
        // Brings the result back into one turn: 5 degrees less 10 becomes 355. It also absorbs a
        // jump in the measured angle: from 350 to 10, a rotation of 100 becomes 440 and then 80,
        // which is the real turn of 20.
        if (rotation > kFullTurn) rotation -= kFullTurn;
        if (rotation < 0) rotation += kFullTurn;
        carrier_.setRotation(rotation);
    }
    grip_.fingerAngle = angle;
}

// Whichever finger is reported, the measuring stops.
void KXBase::touchesEnded(const std::vector<Touch*>&, Event*) { grip_.endGesture(); }

void KXBase::touchesCancelled(const std::vector<Touch*>& touches, Event* event) {
    logDebug("KXUtils", "%s: %s", "touchesCancelled", "touches cancelled");
    touchesEnded(touches, event);
}

}  // namespace tavvy
