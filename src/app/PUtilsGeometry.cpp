/*
 * Works out positions, overlaps, distances and angles, and how much of an image is blank. Nodes
 * are compared by worldBox, their upright bounding box in world coordinates, so they may have
 * different parents, and a rotated node counts with the whole box around it. The overlap tests
 * come down to box against box, a point in a box, or a distance that may equal the radius.
 */
#include <algorithm>
#include <cmath>

#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/render/Image.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

constexpr float kCentresTouchWithin = 20;
constexpr int kDarkestVisibleColor = 10;
constexpr int kFaintestInk = 30;
constexpr int kSampleSpacing = 4;

Rect worldBox(Node* node) { return KXUtils::calculateAABBInWorld(node); }

// dw and dh push out only the right and top sides, since the origin stays put. To grow a box by 10
// all round, pass -10, -10, 20, 20.
Rect adjustedWorldBox(Node* node, float dx, float dy, float dw, float dh) {
    const Rect box = worldBox(node);
    return {box.origin + Vec2(dx, dy), {box.size.width + dw, box.size.height + dh}};
}

}  // namespace

Vec2 PUtils::getPositionWorld(Node* node, BoxPoint point) {
    const Rect box = worldBox(node);
    switch (point) {
        case BoxPoint::Left: return {box.getMinX(), box.getMidY()};
        case BoxPoint::Top: return {box.getMidX(), box.getMaxY()};
        case BoxPoint::Right: return {box.getMaxX(), box.getMidY()};
        case BoxPoint::Bottom: return {box.getMidX(), box.getMinY()};
        case BoxPoint::TopLeft: return {box.getMinX(), box.getMaxY()};
        case BoxPoint::TopRight: return {box.getMaxX(), box.getMaxY()};
        case BoxPoint::BottomRight: return {box.getMaxX(), box.getMinY()};
        case BoxPoint::BottomLeft: return box.origin;
        default: return box.center();
    }
}

// The point is in the coordinates of the node's parent, as the node's own position is; without a
// parent it is taken as a world point already.
Vec2 PUtils::getPositionInWorldFromPoint(Node* node, Vec2 point) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(point) : point;
}

float PUtils::GetDistance(Node* a, Node* b) { return getPositionWorld(a).distance(getPositionWorld(b)); }

bool PUtils::isOneCollideWithAnotherOne(Node* a, Node* b, float radius) { return GetDistance(a, b) <= radius; }

bool PUtils::isOneCollideWithOne(Vec2 a, Vec2 b, float radius) { return a.distance(b) <= radius; }

// The offsets count only when comparing centres; the box test ignores them.
bool PUtils::isOneCollideWithOne(Node* a, Node* b, bool byCentres, Vec2 offsetA, Vec2 offsetB) {
    if (!byCentres) return worldBox(a).intersectsRect(worldBox(b));
    return isOneCollideWithOne(getPositionWorld(a) + offsetA, getPositionWorld(b) + offsetB, kCentresTouchWithin);
}

bool PUtils::isOneCollideWithOne(Vec2 point, Node* node, bool asBox, float halfWidth, float halfHeight) {
    return isOneCollideWithOne(point, node, 0, 0, 0, 0, asBox, halfWidth, halfHeight);
}

bool PUtils::isOneCollideWithOne(Node* a, Node* b, float dx, float dy, float dw, float dh) {
    return adjustedWorldBox(b, dx, dy, dw, dh).intersectsRect(worldBox(a));
}

bool PUtils::isOneCollideWithOne(Vec2 point, Node* node, float dx, float dy, float dw, float dh, bool asBox,
                                 float halfWidth, float halfHeight) {
    const Rect box = adjustedWorldBox(node, dx, dy, dw, dh);
    if (!asBox) return box.containsPoint(point);
    // The point becomes the middle of a box of twice the half sizes: (50, 50) with 10 and 5 covers
    // x 40 to 60 and y 45 to 55.
    return box.intersectsRect({point - Vec2(halfWidth, halfHeight), Size(halfWidth, halfHeight) * 2});
}

// Measures from a window edge to the node's side facing it, or to its centre with `toCentre`; the
// result is negative once that lies beyond the edge. A node 40 wide with its centre at x 30 is 30
// - 20 = 10 from the left.
float PUtils::getDisFromPos(Node* node, WindowSide side, bool toCentre) {
    const Vec2 centre = getPositionWorld(node);
    const Vec2 reach = toCentre ? Vec2() : node->getBoundingBox().size.center();
    const Size window = VisibleRect::getWinsize();
    switch (side) {
        case WindowSide::Left: return centre.x - reach.x;
        case WindowSide::Bottom: return centre.y - reach.y;
        case WindowSide::Right: return window.width - centre.x - reach.x;
        case WindowSide::Top: return window.height - centre.y - reach.y;
    }
    return 0;
}

float PUtils::getDegree(Vec2 a, Vec2 b, bool clockwise) {
    const float degrees = toDegrees(getRadian(a, b));
    return clockwise ? -degrees : degrees;
}

// Only the size of `length` matters; a negative one doesn't turn the vector round.
Vec2 PUtils::getDis(Vec2 a, Vec2 b, float length) { return Vec2(std::abs(length), 0).rotated(getRadian(a, b)); }

bool PUtils::getPointImageIsTransparent(const Image* image, Vec2 point) {
    if (!image) return true;
    const Size size(image->getWidth(), image->getHeight());
    // Points on the border or outside count as transparent. Negating the whole test makes a NaN
    // coordinate count as outside too.
    if (!(point.x > 0 && point.x < size.width && point.y > 0 && point.y < size.height)) return true;
    // Image rows count from the top, the point's y from the bottom: in an image 100 high, y 30.5
    // reads row 69.
    const Color4B color = image->getPixel(static_cast<int>(point.x), static_cast<int>(size.height - point.y));
    // Colour decides here, not alpha: a pixel whose brightest channel is at most 10 counts as
    // transparent.
    return std::max({color.r, color.g, color.b}) <= kDarkestVisibleColor;
}

// Gives the share, 0 to 1, of faint pixels among samples taken at every fourth column of every
// fourth row. A 10 by 10 image is read at 0, 4 and 8 each way, so 3 faint ones of the 9 give 0.33.
// An image without pixels gives 0.
float PUtils::getImgBlankspace(const Image* image) {
    if (!image) return 0;
    int samples = 0;
    int blank = 0;
    for (int row = 0; row < image->getHeight(); row += kSampleSpacing) {
        for (int x = 0; x < image->getWidth(); x += kSampleSpacing) {
            ++samples;
            blank += image->getPixel(x, row).a <= kFaintestInk;
        }
    }
    return samples > 0 ? static_cast<float>(blank) / static_cast<float>(samples) : 0;
}

}  // namespace tavvy
