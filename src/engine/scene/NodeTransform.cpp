/*
 * Turns a node's placement into matrices and converts points between spaces. The setters only
 * store values and raise two flags: one makes the next `getNodeToParentTransform` rebuild the
 * cached matrix, the other tells of a change until the next visit. World transforms are multiplied
 * up the chain of parents on demand, and the point conversions build on them.
 */
#include <cmath>

#include "engine/events/Event.h"
#include "engine/scene/Node.h"

namespace engine {

void Node::setPosition(Vec2 position) {
    // `std::exchange` returns the old value, so setting the same position again keeps the cached
    // matrix.
    if (std::exchange(position_, position) != position) placementChanged();
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (std::exchange(anchor_, anchor) != anchor) placementChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoresAnchor_ = ignore;
    placementChanged();
}

void Node::setContentSize(Size size) {
    if (std::exchange(contentSize_, size) != size) placementChanged();
}

void Node::setScale(float x, float y) {
    const Vec2 scale{x, y};
    if (std::exchange(scale_, scale) != scale) placementChanged();
}

void Node::setRotation(float degrees) {
    // Overwrites skews that were set separately.
    rotationSkew_ = {degrees, degrees};
    placementChanged();
}

void Node::setRotationSkewX(float degrees) {
    rotationSkew_.x = degrees;
    placementChanged();
}

void Node::setRotationSkewY(float degrees) {
    rotationSkew_.y = degrees;
    placementChanged();
}

void Node::setRotation3D(Vec3 degrees) {
    tilt_ = {degrees.x, degrees.y};
    setRotation(degrees.z);
}

void Node::setSkewX(float degrees) {
    shear_.x = degrees;
    placementChanged();
}

void Node::setSkewY(float degrees) {
    shear_.y = degrees;
    placementChanged();
}

void Node::setOrbit(float turnDegrees, float axisDegrees) {
    orbitTurn_ = turnDegrees;
    orbitAxis_ = axisDegrees;
    placementChanged();
}

const Mat4& Node::getNodeToParentTransform() const {
    // The returned reference is to the cache, whose contents change with the next rebuild; copy it
    // to keep a value.
    if (std::exchange(transformStale_, false)) transform_ = computeTransform();
    return transform_;
}

// From the node outwards, about the anchor: orbit, shear, scale, tilt, rotation.
Mat4 Node::computeTransform() const {
    Mat4 t;
    if (rotationSkew_ != Vec2{}) {
        // Angles are clockwise while y points up, hence the minus. At 90 degrees the x axis
        // becomes (0, -1) and the y axis (1, 0). With equal skews the y axis is just the
        // perpendicular, which saves a second rotation.
        const Vec2 xAxis = Vec2{1, 0}.rotated(-toRadians(rotationSkew_.y));
        const Vec2 yAxis = rotationSkew_.x == rotationSkew_.y ? Vec2{-xAxis.y, xAxis.x}
                                                              : Vec2{0, 1}.rotated(-toRadians(rotationSkew_.x));
        t.m[0] = xAxis.x;
        t.m[1] = xAxis.y;
        t.m[4] = yAxis.x;
        t.m[5] = yAxis.y;
    }
    if (tilt_ != Vec2{}) {
        t = t * Mat4::rotation({0, 1, 0}, toRadians(tilt_.y)) * Mat4::rotation({1, 0, 0}, toRadians(tilt_.x));
    }
    // Scaling the first two columns equals multiplying by a scale matrix on the right; z has no
    // scale of its own.
    for (int row = 0; row < 3; ++row) {
        t.m[row] *= scale_.x;
        t.m[4 + row] *= scale_.y;
    }
    if (shear_ != Vec2{}) {
        Mat4 shear;
        shear.m[1] = std::tan(toRadians(shear_.y));
        // At a skew of 45 degrees the tangent is 1, and the point (0, 10) moves to (10, 10).
        shear.m[4] = std::tan(toRadians(shear_.x));
        t = t * shear;
    }
    if (orbitTurn_ != 0) {
        const Vec2 axis = Vec2{0, 1}.rotated(toRadians(orbitAxis_));
        t = t * Mat4::rotation({axis.x, axis.y, 0}, -toRadians(orbitTurn_));
    }
    const Vec2 anchor = getAnchorPointInPoints();
    // `t` doesn't move anything yet, so this is where turning and scaling alone take the anchor;
    // the translation makes up the difference to the pivot. With the anchor at (50, 25), scale 2
    // and position (200, 100), it goes to (100, 50) and the translation is (100, 50). If the
    // anchor is ignored, the pivot is (250, 125) and the translation (150, 75).
    const Vec3 turnedAnchor = t.transformPoint(Vec3{anchor.x, anchor.y, 0});
    const Vec2 pivot = ignoresAnchor_ ? position_ + anchor : position_;
    t.m[12] = pivot.x - turnedAnchor.x;
    t.m[13] = pivot.y - turnedAnchor.y;
    t.m[14] = -turnedAnchor.z;
    return t;
}

Mat4 Node::getParentToNodeTransform() const { return getNodeToParentTransform().inversed(); }

Mat4 Node::getNodeToWorldTransform() const {
    // Climbs to the root on each call and isn't cached, so fetch the matrix once when converting
    // many points.
    return parent_ ? parent_->getNodeToWorldTransform() * getNodeToParentTransform() : getNodeToParentTransform();
}

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inversed(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().transformPoint(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().transformPoint(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

// The position is given in the parent's space, so the node's own transform plays no part.
Vec2 Node::getWorldPosition() const { return parent_ ? parent_->convertToWorldSpace(position_) : position_; }

Rect Node::getBoundingBox() const { return getNodeToParentTransform().transformRect({{}, contentSize_}); }

}  // namespace engine
