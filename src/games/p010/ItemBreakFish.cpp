#include "games/p010/ItemBreakFish.h"
#include "engine/actions/Actions.h"

#include "engine/actions/Actions.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "games/p010/CatchManager.h"
#include "ui/ToolSprite.h"

#include "engine/actions/Actions.h"
namespace tavvy {
#include "engine/actions/Actions.h"
namespace {
#include "engine/actions/Actions.h"

#include "engine/actions/Actions.h"
constexpr int kSwimZ = 100;
#include "engine/actions/Actions.h"

#include "engine/actions/Actions.h"
}  // namespace
#include "engine/actions/Actions.h"

#include "engine/actions/Actions.h"
ItemBreakFish* ItemBreakFish::create() {
#include "engine/actions/Actions.h"
    auto fish = makeRef<ItemBreakFish>();
#include "engine/actions/Actions.h"
    if (!fish->init(kBreakFish)) return nullptr;
#include "engine/actions/Actions.h"
    return autoreleased(std::move(fish));
#include "engine/actions/Actions.h"
}
#include "engine/actions/Actions.h"

#include "engine/actions/Actions.h"
void ItemBreakFish::move(float dt) {
#include "engine/actions/Actions.h"
    setMoveType(kStraight);
#include "engine/actions/Actions.h"
    KXSkeletonAnimation* fish = CatchManager::createFishSkeleton(getIndex());
#include "engine/actions/Actions.h"
    if (!fish || !getPBase()) return;
#include "engine/actions/Actions.h"
    fish->playAnimation("aniSwim", true);
#include "engine/actions/Actions.h"
    getPBase()->addChild(fish, kSwimZ);
#include "engine/actions/Actions.h"
    setFishNode(fish);
#include "engine/actions/Actions.h"
    Item::move(dt);
#include "engine/actions/Actions.h"
}
#include "engine/actions/Actions.h"

#include "engine/actions/Actions.h"
void ItemBreakFish::eat() {
#include "engine/actions/Actions.h"
    Item::eat();
#include "engine/actions/Actions.h"
    Node* fish = getFishNode();
#include "engine/actions/Actions.h"
    if (!fish) return;
#include "engine/actions/Actions.h"
    CatchManager::playOn(fish, "aniBoom");
#include "engine/actions/Actions.h"
    fish->stopAllActions();
#include "engine/actions/Actions.h"
}
#include "engine/actions/Actions.h"

#include "engine/actions/Actions.h"
}  // namespace tavvy
#include "engine/actions/Actions.h"
