/*
 * Sends a fish across the window on a straight line, by waypoints or round a circle, then fades
 * and removes it. move() lists the item as live, draws a side and starts the path; playStruggle()
 * cuts that path short and drives the fish out. A subclass must have set the fish's node, with a
 * parent, before it calls move() here. Points are chosen in world space and converted to the space
 * of the node's parent before an action uses them. The actions run on the fish's node, not on the
 * item, so their callbacks hold the item weakly.
 */
#include "games/p010/Item.h"

#include <cmath>

#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "games/p010/CatchManager.h"
#include "games/p010/ItemBigFish.h"
#include "games/p010/ItemBreakFish.h"
#include "games/p010/ItemFish.h"
#include "ui/PolygonShape.h"
#include "ui/motion/PathActions.h"

namespace tavvy {
namespace {

constexpr float kBeyondEdge = 300;
constexpr float kStraightSeconds = 8;
constexpr unsigned kWaypoints = 2;
constexpr float kWaypointSpeed = 200;
constexpr float kWaypointTurn = 0.6f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kFleeSpeed = 400;
constexpr float kTurnOutOfNet = 0.3f;
constexpr float kTurnAway = 0.1f;
/// Screen waypoints keep this far from the window's edges and from each other.
constexpr float kScreenInset = 100;
constexpr float kScreenSpacing = 500;
constexpr float kAreaSpacing = 50;
/// A window can be too narrow for the spacing, and an outline too small: then the farthest point drawn does.
constexpr int kMostDraws = 64;
constexpr int kLeastCircle = 150, kMostCircle = 300, kMostCircleShift = 100;
constexpr float kCircleSecondsPerPoint = 0.025f;
constexpr float kQuarterTurn = 90;

/// The distance from the last waypoint, or no rule for the first.
struct Spacing {
    const std::vector<Vec2>& points;
    float least;

    // An empty list gives just over the least, such as 501 on the screen, so the first point drawn
    // is accepted at once.
    float from(Vec2 point) const { return points.empty() ? least + 1 : point.distance(points.back()); }
};

}  // namespace

Item* Item::create(ItemType type) {
    switch (type) {
        case kNormalFish: return ItemFish::create();
        case kBigFish: return ItemBigFish::create();
        case kBreakFish: return ItemBreakFish::create();
        default: return nullptr;
    }
}

bool Item::init(ItemType type) {
    if (!Sprite::init()) return false;
    itemType_ = type;
    return true;
}

// The quarter turn is there because the pictures face up, not right, at rotation 0.
float Item::headingTo(Vec2 target, Vec2 position) { return PUtils::getDegree(target, position, true) + kQuarterTurn; }

// Runs on the fish's node, so removeSelf() takes the fish and leaves the item. The item is marked
// dead before the fade, so a fading fish can't be caught.
ActionPtr Item::vanish() {
    return sequence(call([self = WeakPtr<Item>(this)] {
                        if (self) self->clearData();
                    }),
                    fadeOut(kFadeSeconds), removeSelf());
}

void Item::move(float) {
    Node* fish = getFishNode();
    if (!fish || !fish->getParent()) return;
    if (catchManager_) catchManager_->addLiveFish(this);
    const int side = PUtils::randomInt(0, 3);
    Node* water = fish->getParent();
    const Vec2 start = water->convertToNodeSpace(createPoint(side));
    // The opposite side: 0 pairs with 2, and 1 with 3.
    const Vec2 end = water->convertToNodeSpace(createPoint(side < 2 ? side + 2 : side - 2));
    fish->setPosition(start);
    switch (moveType_) {
        case kStraight:
            fish->setRotation(headingTo(end, start));
            // The time is fixed, so longer paths are swum faster. Straight across a window 1000
            // wide it is 1600 points, from -300 to 1300, or 200 a second.
            fish->runAction(sequence(moveTo(kStraightSeconds, end), vanish()));
            break;
        case kWaypoints: sprRunSection(fish, nullptr, end, kWaypoints, kWaypointSpeed, kWaypointTurn); break;
        // A full turn ends where it began, beyond the edge, so the fish fades out of sight and
        // `end` is not needed.
        default: fish->runAction(sequence(createCircle(side, fish), vanish())); break;
    }
}

// The kind must be set before this, as it picks the skeleton. `fishNode_` is weak: the swim layer
// is what keeps the fish alive.
bool Item::addSwimmingSkeleton(int z) {
    KXSkeletonAnimation* fish = CatchManager::createFishSkeleton(index_);
    if (!fish || !pBase_) return false;
    fish->playAnimation("aniSwim", true);
    pBase_->addChild(fish, z);
    fishNode_ = fish;
    return true;
}

// Time and heading come from where the node is now, so build this only when the leg starts. A leg
// of 500 points at speed 200 takes 2.5 seconds.
ActionPtr Item::swimTo(Node* node, Vec2 target, float speed, float turnTime) {
    const float seconds = node->getPosition().distance(target) / speed;
    return parallel(rotateTo(turnTime, headingTo(target, node->getPosition())), moveTo(seconds, target));
}

// Runs one leg at a time: each leg ends in a callback that starts the next with `count` one lower.
// At 0 the fish turns first, then swims to `end` and vanishes. With a count of 1 it visits one
// waypoint and then leaves.
void Item::sprRunSection(Node* node, Node* area, Vec2 end, unsigned count, float speed, float turnTime) {
    if (!node || !node->getParent()) return;
    if (count == 0) {
        const float seconds = node->getPosition().distance(end) / speed;
        node->runAction(
            sequence(rotateTo(turnTime, headingTo(end, node->getPosition())), moveTo(seconds, end), vanish()));
        return;
    }
    const Vec2 next = node->getParent()->convertToNodeSpace(getRandomPos(area));
    // The plain pointer tells whether there was an area at all, and the weak one whether it still
    // exists. With the weak one alone, a box that has gone would look like a swim on the screen.
    const WeakPtr<Node> weakArea = area;
    node->runAction(sequence(swimTo(node, next, speed, turnTime),
                             call([self = WeakPtr<Item>(this), node, weakArea, area, end, count, speed, turnTime] {
                                 // A box that has gone ends the wandering where it is.
                                 if (!self || (area && !weakArea)) return;
                                 self->sprRunSection(node, area, end, count - 1, speed, turnTime);
                             })));
}

Vec2 Item::getRandomPos(Node* area) {
    const Rect box = area ? calculateAABBInWorld(area) : VisibleRect::getVisibleRect();
    // On the screen, a window of 1000 by 700 leaves a field of 800 by 500.
    const Rect field = area ? box
                            : Rect{box.origin + Vec2{kScreenInset, kScreenInset},
                                   Size{box.size.width - 2 * kScreenInset, box.size.height - 2 * kScreenInset}};
    const Spacing spacing{pathPoints_, area ? kAreaSpacing : kScreenSpacing};
    const PolygonShape* shapes = PolygonShape::getInstance();

    // Stays the answer if all 64 draws miss the outline.
    Vec2 chosen = field.center();
    // Below any distance, so the first point that counts is taken even if it equals the last
    // waypoint.
    float farthest = -1;
    for (int draw = 0; draw < kMostDraws; ++draw) {
        const Vec2 point = field.origin + Vec2{Random::real() * field.size.width, Random::real() * field.size.height};
        // The field is only the box around the area, so points in its corners can lie outside the
        // outline. Such a miss still uses up a draw.
        if (area && !shapes->isPointInPolygon(point, area)) continue;
        const float distance = spacing.from(point);
        if (distance > farthest) {
            farthest = distance;
            chosen = point;
        }
        // On the screen, draws 200, 450 and 510 away stop at the third. If none passes 500, the
        // farthest one is used.
        if (distance > spacing.least) break;
    }
    pathPoints_.push_back(chosen);
    return chosen;
}

Vec2 Item::createPoint(int side) {
    const Size window = VisibleRect::getWinsize();
    const int width = static_cast<int>(window.width), height = static_cast<int>(window.height);
    switch (side) {
        case 0: return {-kBeyondEdge, static_cast<float>(PUtils::randomInt(0, height))};
        case 1: return {static_cast<float>(PUtils::randomInt(0, width)), window.height + kBeyondEdge};
        case 2: return {window.width + kBeyondEdge, static_cast<float>(PUtils::randomInt(0, height))};
        default: return {static_cast<float>(PUtils::randomInt(0, width)), -kBeyondEdge};
    }
}

ActionPtr Item::createCircle(int side, Node* node) {
    // How far the circle's centre lies from the middle of the window, toward the starting side.
    // The circle's own radius is the distance from that centre to the fish.
    const auto radius = static_cast<float>(Random::integer(kLeastCircle, kMostCircle));
    const auto shift = static_cast<float>(Random::integer(-kMostCircleShift, kMostCircleShift));
    const Vec2 middle = VisibleRect::center();
    const Vec2 offsets[] = {{-radius, shift}, {shift, radius}, {radius, shift}, {shift, -radius}};
    const Vec2 centre = middle + offsets[static_cast<unsigned>(side) % 4];
    // Reads where the fish is, so it must already be at its start. In a window of 1000 by 700, a
    // fish at (-300, 350) with draws of 200 and 0 circles (300, 350) at a distance of 600 and
    // takes 15 seconds.
    const float seconds = std::floor(centre.distance(node->getWorldPosition()) * kCircleSecondsPerPoint);
    const Vec2 inParent = node->getParent() ? node->getParent()->convertToNodeSpace(centre) : centre;
    return CircleBy::create(seconds, inParent, 360, true, 0);
}

int Item::randomType() {
    constexpr int kStraightUpTo = 32, kWaypointsUpTo = 65, kLast = 100;
    const int draw = Random::integer(1, kLast);
    // 1 to 32 and 100 give 33 straight draws, 33 to 65 give 33 with waypoints, and 66 to 99 give
    // 34 circles.
    if (draw <= kStraightUpTo || draw == kLast) return kStraight;
    return draw <= kWaypointsUpTo ? kWaypoints : kCircle;
}

void Item::playStruggle(bool fromNet) {
    Node* fish = getFishNode();
    if (!fish || !fish->getParent()) return;
    const Vec2 target = fish->getParent()->convertToNodeSpace(createPoint(PUtils::randomInt(0, 3)));
    // Drops the old path together with the vanish() at its end, so both branches below fade and
    // remove the fish themselves.
    fish->stopAllActions();
    // The big fish is a plain picture with no animation to play.
    if (auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(fish)) skeleton->playAnimation("aniStruggle", true);
    const float seconds = fish->getPosition().distance(target) / kFleeSpeed;
    const float turn = headingTo(target, fish->getPosition());
    if (fromNet) {
        fish->setScale(1);
        fish->runAction(
            sequence(rotateTo(kTurnOutOfNet, turn), moveTo(seconds, target), fadeOut(kFadeSeconds), removeSelf()));
        return;
    }
    // The item is not marked dead here, so a fleeing fish can still be caught until it arrives and
    // leaves the live list.
    fish->runAction(sequence(rotateTo(kTurnAway, turn), moveTo(seconds, target), call([self = WeakPtr<Item>(this)] {
                                 if (self && self->catchManager_) self->catchManager_->removeLiveFish(self.get());
                             }),
                             fadeOut(kFadeSeconds), removeSelf()));
}

}  // namespace tavvy
