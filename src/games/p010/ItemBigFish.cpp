/*
 * Swims the big fish straight across the pond as a plain picture, with a particle trail that is
 * moved after it by a scheduled follow(). The trail ends with clearData(), whether the fish swims
 * off or is eaten.
 */
#include "games/p010/ItemBigFish.h"

#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/node/KXSprite.h"

namespace tavvy {
namespace {

constexpr int kSwimZ = 100;
constexpr float kSize = 0.4f;
constexpr float kFadeSeconds = 0.2f;

}  // namespace

ItemBigFish* ItemBigFish::create() {
    auto fish = makeRef<ItemBigFish>();
    if (!fish->init(kBigFish)) return nullptr;
    return autoreleased(fish);
}

void ItemBigFish::move(float dt) {
    setMoveType(kStraight);
    KXSprite* fish = KXSprite::create(format("game/03_minigame/p010/fish%03d.png", getIndex()), true);
    if (!fish || !getPBase()) return;
    getPBase()->addChild(fish, kSwimZ);
    fish->setScale(kSize);
    setFishNode(fish);
    // Needs the node set above, and puts it at its start, so the trail made next begins there too.
    Item::move(dt);
    wandParticle_ = PUtils::playParticle("wand.plist", getPBase(), fish->getPosition(), kSwimZ);
    schedule("follow", [this](float) { follow(); });
}

void ItemBigFish::follow() {
    Node* fish = getFishNode();
    Node* trail = wandParticle_.get();
    if (!fish || !trail || !trail->getParent()) return;
    trail->setPosition(trail->getParent()->convertToNodeSpace(PUtils::getPositionWorld(fish)));
}

void ItemBigFish::clearData() {
    Item::clearData();
    if (isScheduled("follow")) unschedule("follow");
    if (Node* trail = wandParticle_.get()) trail->removeFromParent();
}

void ItemBigFish::eat() {
    Item::eat();
    // No other big fish until CatchManager::endThrow() shrinks the net.
    canCreate = false;
    Node* fish = getFishNode();
    if (!fish) return;
    // This also drops the path's vanish(), so the fish is faded and removed here.
    fish->stopAllActions();
    fish->runAction(sequence(fadeOut(kFadeSeconds), removeSelf()));
}

}  // namespace tavvy
