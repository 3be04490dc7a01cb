// The fishing rules: setting up the targets, the net and the box, and the fish that come.

#include "games/p010/CatchManager.h"

#include <algorithm>
#include <vector>

#include "app/Common.h"
#include "app/PBase.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/platform/KXUtils.h"
#include "games/p010/Item.h"
#include "games/p010/ItemBigFish.h"
#include "games/p010/P010_Deco.h"
#include "games/p010/WaterEffectSprite.h"
#include "ui/PolygonShape.h"
#include "ui/ToolSprite.h"

namespace tavvy {
namespace {

constexpr const char* kShapes = "game/03_minigame/p010/catch.plist";
constexpr const char* kStartVoice = "P010:008";
constexpr const char* kSplash = "005waterfinger.plist";

// Equal values mostly belong to different parents: the net is ordered within the grid, the
// decoration within the net, the splash and the water within the box. Targets and box share this
// manager, above the fish, which are added without an order of their own.
enum ZOrder {
    kBubbleZ = 50,
    kTargetZ = 100,
    kNetZ = 100,
    kDecorationZ = 100,
    kBoxZ = 100,
    kSplashZ = 150,
    kBoxWaterZ = 150
};

constexpr Vec2 kBubbleFromFirstTarget{200, 30};
constexpr float kTargetSpacing = 100;
constexpr float kTargetSize = 0.5f;
/// A target not yet caught shows its fish a little darker; it takes its own colours once the catch has struggled.
constexpr float kUnlitShade = 0.75f;
constexpr float kBoxSize = 0.7f;
constexpr float kDecorationTilt = -30;

constexpr int kFirstFish = 10;
constexpr float kFishInterval = 0.6f;
constexpr float kSpecialFishClock = 1;
constexpr int kFirstSpecialFishSeconds = 8;
constexpr int kLeastSpecialFishSeconds = 8, kMostSpecialFishSeconds = 10;
constexpr float kNetWait = 1;
constexpr float kUnusedWait = 0.5f;

/// Seconds to the next special fish.
int s_specialFishCountdown = kFirstSpecialFishSeconds;

/// A normal fish of a kind drawn from all but the break fish.
int drawFishKind() { return PUtils::randomInt(1, CatchManager::kFishKinds); }

}  // namespace

CatchManager* CatchManager::create(KXLayerJson* json, PBase* pBase) {
    auto manager = makeRef<CatchManager>();
    if (!manager->init(json, pBase)) return nullptr;
    return autoreleased(manager);
}

bool CatchManager::init(KXLayerJson* json, PBase* pBase) {
    if (!KXSprite::init()) return false;
    json_ = json;
    pBase_ = pBase;
    // The countdown belongs to the file and outlives a manager, so a new game has to wind it back
    // to 8 s itself.
    s_specialFishCountdown = kFirstSpecialFishSeconds;
    initLightFish();
    return true;
}

KXSkeletonAnimation* CatchManager::createFishSkeleton(int kind) {
    return KXSkeletonAnimation::createWithFile(format("game/skeleton/p010/fish%03d", kind), 1);
}

void CatchManager::playOn(Node* fish, const std::string& animation) {
    // The cast gives null both for a null fish and for a node that is no skeleton, and either is
    // passed over.
    if (auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(fish)) skeleton->playAnimation(animation, true);
}

// ---- The targets ----

void CatchManager::initLightFish() {
    // Kinds are drawn without being put back, so no two targets are alike: from 1, 2, 3 the index
    // 1 takes kind 2 and leaves 1 and 3. There must be at least kTargetCount kinds besides the
    // break fish, or the pool runs empty.
    std::vector<int> pool;
    for (int kind = 1; kind <= kFishKinds; ++kind) {
        if (kind != kBreakFishKind) pool.push_back(kind);
    }
    RequiredNodes nodes(json_);
    Node* first = nodes.get<Node>("node001");
    if (!first) return;
    const Vec2 base = convertToNodeSpace(PUtils::getPositionWorld(first));
    if (KXSprite* bubble = KXSprite::create("game/03_minigame/p010/pop.png", true)) {
        addChild(bubble, kBubbleZ);
        bubble->setPosition(base + kBubbleFromFirstTarget);
    }
    for (int k = 0; k < kTargetCount; ++k) {
        const auto drawn = pool.begin() + KXUtils::randomInt(static_cast<int>(pool.size()));
        TargetFish& target = targetFish_[k];
        target.fishIndex = *drawn;
        pool.erase(drawn);
        target.skeleton = createFishSkeleton(target.fishIndex);
        // The target keeps its kind without a skeleton, and its place in the row stays empty, so
        // users of a target must expect a null skeleton.
        if (!target.skeleton) continue;
        addChild(target.skeleton, kTargetZ);
        // Kept before darkening, so that the full colours can be given back later. A channel of
        // 200 becomes 150; 255 becomes 191, the fraction dropped.
        target.baseColor = target.skeleton->getColor();
        target.skeleton->setScale(kTargetSize);
        target.skeleton->playAnimation("aniSwim", true);
        const Color3B base3 = target.baseColor;
        target.skeleton->setColor({static_cast<uint8_t>(base3.r * kUnlitShade),
                                   static_cast<uint8_t>(base3.g * kUnlitShade),
                                   static_cast<uint8_t>(base3.b * kUnlitShade)});
        target.skeleton->setPosition(base + Vec2{kTargetSpacing * static_cast<float>(k), 0});
    }
}

// ---- The net and the box ----

void CatchManager::initCatcher() {
    catcher_ = ToolSprite::create(format("game/03_minigame/p010/tool%03d.png", P010_Deco::toolIndex));
    RequiredNodes nodes(json_);
    Node* place = nodes.get<Node>("catcher");
    // grid_ must be set by now. Leaving here also skips the shapes, the box and the schedule that
    // clears away fish.
    if (!catcher_ || !grid_ || !place) return logError("The fishing scene has no net");
    grid_->addChild(catcher_, kNetZ);
    catcher_->setScale(netScale_);
    catcher_->setPosition(convertToNodeSpace(PUtils::getPositionWorld(place)));
    catcher_->setCollition([this](Node*, KXTouchEvent*) {
        onRelease();
        return true;
    });

    if (P010_Deco::decoIndex != P010_Deco::kNoDecoration) {
        KXSprite* decoration =
            KXSprite::create(format("game/03_minigame/p010/nettool%03d.png", P010_Deco::decoIndex), true);
        Node* mark = nodes.get<Node>("decoPos");
        if (decoration && mark) {
            catcher_->addChild(decoration, kDecorationZ);
            decoration->setPosition(P010_Deco::decorationPlace(mark->getPosition()));
            decoration->setRotation(kDecorationTilt);
        }
    }

    PolygonShape* shapes = PolygonShape::getInstance();
    shapes->addShapesWithFile(kShapes);
    shapes->bindShapeToSprite(format("tool%03d", P010_Deco::toolIndex), catcher_);
    shapes->mountNode(this, true, false);
    // Looked up while the box is still in the layout: initBox() moves it under this manager.
    shapes->bindShapeToSprite("box", nodes.get<Node>("box"));
    initBox();
    schedule("delete", [this](float) { dropDeadFish(); });
}

void CatchManager::initBox() {
    RequiredNodes nodes(json_);
    KXSprite* box = nodes.get("box");
    if (!box) return;
    box_ = box;
    PUtils::addKXChildToAnotherParent(box, this, PUtils::getPositionWorld(box), kBoxZ);
    box->setScale(kBoxSize);
    box->noClickMoveEffect();
    // The handler is held by the box itself, so the box it captures is there whenever it runs.
    box->setOnClick([box](Node*, KXTouchEvent* event) {
        PUtils::playParticle(kSplash, box, box->convertToNodeSpace(event->touch->getLocation()), kSplashZ);
    });
    boxWater_ = WaterEffectSprite::create("game/03_minigame/p010/boxwater.png");
    Node* water = json_->getSubNode("water");
    if (!boxWater_ || !water) return logError("The fishing box has no water");
    box->addChild(boxWater_, kBoxWaterZ);
    // The layout's water is only a mark for the place; its position is read before the node is
    // removed.
    boxWater_->setPosition(water->getPosition());
    json_->removeSubNode("water", true);
}

void CatchManager::dropDeadFish() {
    // At most one dead fish leaves the list per call; three need three calls.
    const auto dead = std::ranges::find_if(liveFish_, [](const Item* fish) { return fish->getIsDead(); });
    if (dead != liveFish_.end()) liveFish_.erase(dead);
    // A fish that has gone from the screen and from the list needs its controller no more.
    for (Node* child : getChildren()) {
        auto* fish = dynamic_cast<Item*>(child);
        // A fish is removed only when it has no node left and is off liveFish_, which holds plain
        // pointers: removing it earlier could leave a dangling one behind.
        if (!fish || fish->getFishNode() || std::ranges::find(liveFish_, fish) != liveFish_.end()) continue;
        fish->removeFromParent();
        // Removal changes the children being walked, so the loop must end here; a later call takes
        // the next fish.
        break;
    }
}

void CatchManager::onEnterTransitionDidFinish() {
    KXSprite::onEnterTransitionDidFinish();
    if (catcher_) catcher_->setToolVisible(true, ToolSprite::Direction::Up, kNetWait, kUnusedWait);
}

// ---- The fish ----

void CatchManager::createFish() {
    KXUtils::randomize();
    ItemBigFish::canCreate = true;
    for (int fish = 0; fish < kFirstFish; ++fish) {
        // A draw of the break fish is skipped and not repeated, so fewer than 10 may come at the
        // start; the timer below does likewise.
        const int kind = drawFishKind();
        if (kind != kBreakFishKind) canCreateFish(kNormalFish, kind);
    }
    schedule(
        "createFish",
        [this](float) {
            const int kind = drawFishKind();
            if (kind != kBreakFishKind) canCreateFish(kNormalFish, kind);
        },
        kFishInterval);
    schedule(
        "createBigigsh", [this](float) { spawnSpecialFish(); }, kSpecialFishClock);
    Common::sound.play(kStartVoice);
}

void CatchManager::spawnSpecialFish() {
    // Called once a second: from 8, seven calls return and the eighth brings the fish, after which
    // 8 to 10 s are drawn anew.
    if (--s_specialFishCountdown > 0) return;
    s_specialFishCountdown = Random::integer(kLeastSpecialFishSeconds, kMostSpecialFishSeconds);
    // When a big fish is drawn but not allowed, a break fish comes in its place, so the turn is
    // not lost.
    const bool big = Random::integer(kBreakFishKind, kBigFishKind) == kBigFishKind && ItemBigFish::canCreate;
    if (big) {
        canCreateFish(kBigFish, kBigFishKind);
    } else {
        canCreateFish(kBreakFish, kBreakFishKind);
    }
}

Item* CatchManager::canCreateFish(int type, int kind) {
    // Only normal fish are held to the limit; break and big fish come even when it is reached.
    if (type == kNormalFish && liveFish_.size() >= kMostLiveFish) return nullptr;
    Item* fish = Item::create(type);
    if (!fish) return nullptr;
    addChild(fish);
    fish->setIndex(kind);
    fish->setCatchManager(this);
    fish->setPBase(grid_);
    // Comes last, when the fish has its kind, its manager and its grid.
    fish->stepBy(0);
    return fish;
}

}  // namespace tavvy
