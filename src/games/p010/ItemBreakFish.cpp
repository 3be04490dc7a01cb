/*
 * Sets up a fish that swims in a straight line and, once eaten, plays its burst on its own node
 * instead of moving into the net.
 */
#include "games/p010/ItemBreakFish.h"

#include "engine/actions/Actions.h"
#include "games/p010/CatchManager.h"

namespace tavvy {
namespace {

constexpr int kSwimZ = 100;

}  // namespace

ItemBreakFish* ItemBreakFish::create() {
    auto fish = makeRef<ItemBreakFish>();
    if (!fish->init(kBreakFish)) return nullptr;
    return autoreleased(fish);
}

void ItemBreakFish::move(float dt) {
    setMoveType(kStraight);
    if (addSwimmingSkeleton(kSwimZ)) Item::move(dt);
}

void ItemBreakFish::eat() {
    Item::eat();
    Node* fish = getFishNode();
    if (!fish) return;
    CatchManager::playOn(fish, "aniBoom");
    // Actions left on the node could still carry the fish along during its burst.
    fish->stopAllActions();
}

}  // namespace tavvy
