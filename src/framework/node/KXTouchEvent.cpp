/*
 * Judges from a touch's world offsets whether the finger has been dragged out along an axis, and
 * passes the click flag through to the owner. A one-way test checks the sign, then hands over to
 * the test for its axis, which checks the distance and leaves straightness to one shared helper.
 */
#include "framework/node/KXTouchEvent.h"

#include <cmath>

#include "framework/node/KXBase.h"

namespace tavvy {
namespace {

/// No offset across gives an infinite ratio, which passes.
bool keepsToAxis(float along, float across, float largestAcross, float slope, float maxDrift) {
    // The largest drift counts, so a finger that strayed and came back still fails. With a slope
    // of 30 and a drift limit of 40 the ratio must exceed 0.75: 60 along and 20 across gives 3 and
    // passes, 12 along and 20 across gives 0.6 and fails.
    return largestAcross < maxDrift && std::abs(along) / std::abs(across) > slope / maxDrift;
}

}  // namespace

bool KXTouchEvent::isClick() const { return owner && owner->isClick(); }

void KXTouchEvent::setIsClick(bool click) {
    if (owner) owner->setIsClick(click);
}

bool KXTouchEvent::isDragOutLeft(float slope, float maxDrift, float distance) const {
    return worldOffset.x < -distance && isDragOutLeftRight(slope, maxDrift, distance);
}

bool KXTouchEvent::isDragOutRight(float slope, float maxDrift, float distance) const {
    return worldOffset.x > distance && isDragOutLeftRight(slope, maxDrift, distance);
}

bool KXTouchEvent::isDragOutLeftRight(float slope, float maxDrift, float distance) const {
    return std::abs(worldOffset.x) > distance &&
           keepsToAxis(worldOffset.x, worldOffset.y, maxWorldOffset.y, slope, maxDrift);
}

bool KXTouchEvent::isDragOutUp(float slope, float maxDrift, float distance) const {
    return worldOffset.y > distance && isDragOutUpDown(slope, maxDrift, distance);
}

bool KXTouchEvent::isDragOutDown(float slope, float maxDrift, float distance) const {
    return worldOffset.y < -distance && isDragOutUpDown(slope, maxDrift, distance);
}

bool KXTouchEvent::isDragOutUpDown(float slope, float maxDrift, float distance) const {
    return std::abs(worldOffset.y) > distance &&
           keepsToAxis(worldOffset.y, worldOffset.x, maxWorldOffset.x, slope, maxDrift);
}

bool KXTouchEvent::isDragOut(float slope, float maxDrift, float distance) const {
    return isDragOutLeftRight(slope, maxDrift, distance) || isDragOutUpDown(slope, maxDrift, distance);
}

}  // namespace tavvy
