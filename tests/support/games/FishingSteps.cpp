/*
 * Catches fish with the net by touch, after choosing and decorating it. catchTargets repeats
 * throwAtTarget, which waits for the net, picks a fish, takes hold of the net and lets go with the
 * hoop over the fish. Rules, net and fish are read afresh from the pond for each throw, because
 * they change during the waits. Outside the pond scene, rules throws a DriveError.
 */
#include "support/games/FishingSteps.h"

#include <algorithm>

#include "app/PBase.h"
#include "app/PUtils.h"
#include "games/p010/CatchManager.h"
#include "games/p010/Item.h"
#include "games/p010/P010_Catch.h"
#include "ui/PolygonShape.h"
#include "ui/ToolSprite.h"

namespace tavvy::test {
namespace {

/// Fish nearer the edges than this can't be reached with the net.
constexpr float kReachMargin = 90;
/// A special fish this close to a target could be caught in its place.
constexpr float kSpecialFishBerth = 190;
constexpr float kTakeHold = 0.2f;
constexpr float kThrowPatience = 20;
constexpr int kMostThrows = 400;

}  // namespace

CatchManager& FishingSteps::rules() {
    auto* pond = dynamic_cast<P010_Catch*>(GameDriver::scene());
    if (!pond || !pond->getCatchManager()) throw DriveError("this is not the pond");
    return *pond->getCatchManager();
}

ToolSprite& FishingSteps::net() {
    ToolSprite* net = rules().getCatcher();
    if (!net) throw DriveError("the pond has no net");
    return *net;
}

// The hoop's middle is the mean of the corners of the net's first polygon: (0, 0), (4, 0), (4, 4)
// and (0, 4) give (2, 2). Without an outline the net's own position serves.
Vec2 FishingSteps::hoop() {
    const PolygonDef* outline = PolygonShape::getInstance()->getPolygon(&net());
    if (!outline || outline->polygons.empty()) return PUtils::getPositionWorld(&net());
    Vec2 sum;
    for (const Vec2 corner : outline->polygons.front()) sum = sum + corner;
    return sum / static_cast<float>(outline->polygons.front().size());
}

bool FishingSteps::netIsReady() {
    CatchManager& fishing = rules();
    ToolSprite& catcher = net();
    return catcher.isEnabled() && catcher.getParent() == fishing.getGrid() && fishing.getState() != kBrokenNet;
}

void FishingSteps::decorate(int netCell, int decorationCell) {
    game_.awaitPicker();
    game_.tapCell(netCell);
    game_.tapNext();
    game_.wait(2.5f);
    game_.awaitPicker();
    // With kNoDecoration the second picker is left untouched, but the step is still ended with
    // next.
    if (decorationCell != kNoDecoration) game_.tapCell(decorationCell);
    game_.wait(1);
    game_.tapNext();
    game_.awaitScene(GameNumber::FishingCatch);
    game_.awaitPlay();
}

Item* FishingSteps::reachableTarget() const {
    const CatchManager& fishing = rules();
    // The margin is taken off both sides, so a design 1000 wide would allow x from 90 to 910.
    const Rect reach{kReachMargin, kReachMargin, kDesignSize.width - 2 * kReachMargin,
                     kDesignSize.height - 2 * kReachMargin};
    const auto& targets = fishing.getTargets();
    // Only targets that aren't lit yet count, so a kind already caught is not chased again.
    const auto wanted = [&](const Item* fish) {
        return std::ranges::any_of(
            targets, [&](const TargetFish& target) { return !target.isLit && target.fishIndex == fish->getIndex(); });
    };
    // The special fish are gathered before any target is judged, since each candidate is measured
    // against all of them.
    std::vector<Vec2> specials;
    for (const Item* fish : fishing.getLiveFish()) {
        if (fish->getItemType() != kNormalFish && fish->getFishNode())
            specials.push_back(PUtils::getPositionWorld(fish->getFishNode()));
    }
    for (Item* fish : fishing.getLiveFish()) {
        if (fish->getIsDead() || fish->getItemType() != kNormalFish || !fish->getFishNode() || !wanted(fish)) continue;
        const Vec2 at = PUtils::getPositionWorld(fish->getFishNode());
        const bool crowded =
            std::ranges::any_of(specials, [&](Vec2 other) { return other.distance(at) < kSpecialFishBerth; });
        if (reach.containsPoint(at) && !crowded) return fish;
    }
    return nullptr;
}

// Gives the finger's offset from the hoop, measured after the hold, when the net has had time to
// react to the touch.
Vec2 FishingSteps::takeNet() {
    const Vec2 finger = PUtils::getPositionWorld(&net());
    game_.touchDown(finger);
    game_.wait(kTakeHold);
    return finger - hoop();
}

void FishingSteps::letGoAt(Vec2 point, Vec2 fingerFromHoop) {
    // Adding the offset puts the hoop, not the finger, on the point. With an offset of (10, -50)
    // and a point at (300, 300), the finger goes to (310, 250). The step before the release lets
    // the game handle the move first.
    game_.touchMove(point + fingerFromHoop);
    game_.step();
    game_.touchUp();
}

void FishingSteps::throwAt(Vec2 point) { letGoAt(point, takeNet()); }

// True means that the net was thrown, not that a fish was caught; false means that no target was
// in reach and the net wasn't touched.
bool FishingSteps::throwAtTarget() {
    game_.await(
        "the net", [] { return netIsReady(); }, kThrowPatience);
    Item* fish = reachableTarget();
    if (!fish) return false;
    // Held weakly because the fish may go while the net is being taken; the net is then let go
    // where its hoop is.
    const WeakPtr<Node> body = fish->getFishNode();
    const Vec2 fingerFromHoop = takeNet();
    // The fish has swum on meanwhile, or even gone.
    letGoAt(body ? PUtils::getPositionWorld(body.get()) : hoop(), fingerFromHoop);
    game_.wait(0.3f);
    return true;
}

void FishingSteps::catchEveryTarget() { catchTargets(CatchManager::kTargetCount); }

// The count is of all targets lit in the pond, including those from earlier calls. Waits without a
// fish in reach also use up the limit on throws.
void FishingSteps::catchTargets(int count) {
    for (int throws = 0; rules().getLitCount() < count; ++throws) {
        if (throws > kMostThrows) throw DriveError("the targets could not all be caught");
        if (!throwAtTarget()) game_.wait(0.3f);
    }
}

}  // namespace tavvy::test
