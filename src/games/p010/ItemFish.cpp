/*
 * Makes the fish to collect: it draws its way of swimming at random, and being eaten takes it out
 * of play and hangs it in the net.
 */
#include "games/p010/ItemFish.h"

#include "app/Common.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "games/p010/CatchManager.h"
#include "ui/ToolSprite.h"

namespace tavvy {
namespace {

constexpr int kSwimZ = 150;
constexpr int kInNetZ = 100;
constexpr const char* kCaughtSound = "P010:010";

}  // namespace

ItemFish* ItemFish::create() {
    auto fish = makeRef<ItemFish>();
    if (!fish->init(kNormalFish)) return nullptr;
    return autoreleased(fish);
}

void ItemFish::move(float dt) {
    setMoveType(Random::integer(kWaypoints, kCircle));
    if (addSwimmingSkeleton(kSwimZ)) Item::move(dt);
}

void ItemFish::eat() {
    Item::eat();
    CatchManager* rules = getCatchManager();
    // Comes before the early return below, so a fish without a node or a net leaves the live list
    // too.
    if (rules) rules->removeLiveFish(this);
    Node* fish = getFishNode();
    Node* net = rules ? rules->getCatcher() : nullptr;
    if (!fish || !net) return;
    // Worked out in world space, since the two have different parents: (100, 300) and (300, 100)
    // give (200, 200).
    const Vec2 halfway = (PUtils::getPositionWorld(fish) + PUtils::getPositionWorld(net)) / 2;
    PUtils::addKXChildToAnotherParent(fish, net, halfway, kInNetZ);
    fish->stopAllActions();
    CatchManager::playOn(fish, "aniStruggle");
    Common::sound.play(kCaughtSound);
}

}  // namespace tavvy
