// The fishing rules: what a throw of the net catches, and what becomes of it.

#include <algorithm>
#include <limits>
#include <vector>

#include "app/Common.h"
#include "app/PBase.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXActions.h"
#include "games/p010/CatchManager.h"
#include "games/p010/Item.h"
#include "games/p010/ItemBigFish.h"
#include "games/p010/WaterEffectSprite.h"
#include "ui/PolygonShape.h"
#include "ui/ToolSprite.h"
#include "ui/motion/PathActions.h"

namespace tavvy {
namespace {

constexpr const char* kLetGoSound = "P010:022";
constexpr const char* kSwingSound = "P010:015";
constexpr const char* kLandsSound = "P010:012";
constexpr const char* kNoTargetVoice = "P010:009";
constexpr const char* kCaughtSound = "P010:010";
constexpr const char* kTargetVoice = "P010:017";
constexpr const char* kBigFishSound = "P010:021";
constexpr const char* kBreakFishSound = "P010:014";
constexpr const char* kShakenLooseSounds[] = {"P010:013", "P010:016"};

enum ZOrder { kNetParticleZ = 10, kCarriedZ = 100, kInBoxZ = 100, kBoxParticleZ = 200, kEndParticleZ = 200 };

// `lift` is the net's size while it is carried to the box, `rest` its size in the pond. Mind the
// order when passing them on: comeBack() takes rest first, BComeback() takes lift first.
struct NetScales {
    float lift;
    float rest;
};
constexpr NetScales kNormalScales{0.7f, 0.5f};
constexpr NetScales kBigScales{1.0f, 0.8f};
constexpr int kNormalCapacity = 3, kBigCapacity = 5;
constexpr int kBigThrows = 2;

constexpr float kStepSeconds = 0.3f;
constexpr float kSwingSeconds = 0.5f;
constexpr Vec2 kOverTheBox{50, 0};
constexpr float kTip = 20;
constexpr float kOrbitTilt = 45;
constexpr float kTippedWidth = 0.9f;
constexpr float kPourAmp = WaterEffectSprite::kHighestDecayingAmp;
constexpr float kInBoxSize = 0.5f;
constexpr float kInBoxSpeed = 100;
constexpr float kInBoxTurn = 0.5f;
/// A fish left in the water flees when a draw of 0 to 9 is above this.
constexpr int kStaysUpTo = 4;

constexpr float kSwellSeconds = 0.5f;
// A size like the others, not a factor: the big net throbs between 0.8 and 0.88.
constexpr float kThrobSize = 0.88f;
constexpr float kThrobSeconds = 0.15f;
constexpr int kThrobs = 3;
constexpr float kShakeSeconds = 0.5f;
constexpr float kShakeStrength = 7;
constexpr float kMendSeconds = 5;
constexpr float kShrinkSeconds = 0.5f;

constexpr int kLitLoops = 3;
constexpr ProgressStar kFirstTargetStar = 2, kAllTargetsStar = 3;
constexpr float kNetLeaveWait = 1.5f;
constexpr float kBoxShowWait = 1;
constexpr float kBoxShowSeconds = 0.5f;
constexpr float kBoxShowSize = 2;
constexpr float kStarDialogWait = 2;

// Plays at the layout's `centerPos`, or in the middle of the net's content size when the layout
// has no such node.
void playInNetCentre(const std::string& particles, Node* net, KXLayerJson* json) {
    RequiredNodes nodes(json);
    Node* centre = nodes.get<Node>("centerPos");
    PUtils::playParticle(particles, net, centre ? centre->getPosition() : net->getContentSize().center(),
                         kNetParticleZ);
}

}  // namespace

// ---- A throw ----

void CatchManager::onRelease() {
    Common::sound.play(kLetGoSound);
    // After a catch, BComeback(), BBig() or BBroken() has already given the net a sequence that
    // ends at its saved position, so comeBack() is only for a throw that caught nothing.
    if (collision()) return;
    const NetScales scales = state_ == kBigNet ? kBigScales : kNormalScales;
    catcher_->comeBack(scales.rest, scales.lift);
}

// Tests one point of each fish, the position of its node, against the net's outline. The first
// special fish found decides the throw: normal fish gathered before it are not eaten, and the next
// throw clears them from `caughtFish_`.
bool CatchManager::collision() {
    caughtFish_.clear();
    if (!catcher_) return false;
    const PolygonShape* shapes = PolygonShape::getInstance();
    const std::vector<Item*> swimming(liveFish_.begin(), liveFish_.end());
    for (Item* fish : swimming) {
        // A broken net skips every fish, so the throw ends as an empty one.
        if (fish->getIsDead() || state_ == kBrokenNet) continue;
        Node* body = fish->getFishNode();
        if (!body || !shapes->isPointInPolygon(PUtils::getPositionWorld(body), catcher_)) continue;
        if (fish->getItemType() == kBigFish) {
            BBig(fish);
            return true;
        }
        if (fish->getItemType() == kBreakFish) {
            BBroken(fish);
            return true;
        }
        // With five fish under a normal net, the three that come first in the live list are taken.
        // The loop goes on when the net is full, since a special fish further down still takes
        // over the throw.
        if (std::ssize(caughtFish_) < netCapacity_) caughtFish_.push_back(fish);
    }
    if (caughtFish_.empty()) return false;
    const NetScales scales = state_ == kBigNet ? kBigScales : kNormalScales;
    BComeback(scales.lift, scales.rest);
    return true;
}

// The float is stopped first, so that it doesn't pull against the moves that follow. The net keeps
// its place on screen, but from here its position is in the scene's space, and so must every
// moveTo() be until lowerNet().
void CatchManager::liftNet() {
    catcher_->stopActionByTag(PUtils::kFloatActionTag);
    PUtils::addKXChildToAnotherParent(catcher_, pBase_, PUtils::getPositionWorld(catcher_), kCarriedZ);
}

// Undoes the KXActionSetEnabled(false) that starts both sequences which lift the net. Without this
// call the net would stay disabled and outside the pond's grid.
void CatchManager::lowerNet() {
    catcher_->setEnabled(true, true);
    PUtils::addKXChildToAnotherParent(catcher_, grid_, PUtils::getPositionWorld(catcher_), kCarriedZ);
}

void CatchManager::BComeback(float lift, float rest) {
    // Only throws that carry something to the box get here, so an empty throw or a special fish
    // uses up none of the big net's throws.
    if (state_ == kBigNet) ++bigThrowCount_;
    // Eaten before the others are scared, because the next loop passes over dead fish. Both loops
    // walk copies, so a change to either list on the way can't upset them.
    for (Item* fish : std::vector<Item*>(caughtFish_.begin(), caughtFish_.end())) fish->eat();
    for (Item* fish : std::vector<Item*>(liveFish_.begin(), liveFish_.end())) {
        if (fish->getIsDead()) continue;
        // A draw of 4 stays and a draw of 5 flees, so about half of the normal fish left in the
        // water swim off. The special fish never do.
        if (Random::integer(0, 9) > kStaysUpTo && fish->getItemType() == kNormalFish) fish->playStruggle(false);
    }
    liftNet();
    // Saved in the pond's space, which the net comes back to.
    const Vec2 home = pBase_->convertToNodeSpace(grid_->convertToWorldSpace(catcher_->getSavedPosition()));
    const Vec2 overBox = pBase_->convertToNodeSpace(convertToKXBase(box_)->getPositionWorld() + kOverTheBox);
    // The steps take 0.3 + 0.5 + 0.5 seconds up to the pour and 0.5 + 0.3 after it, 2.1 in all.
    // The tip of 20 is taken back by an equal turn, so the net comes home upright. A normal net
    // narrows to 0.9 * 0.5 = 0.45 while it pours.
    catcher_->runAction(
        sequence(KXActionSetEnabled::create(false, true), scaleTo(kStepSeconds, lift),
                 call([] { Common::sound.play(kSwingSound); }), moveTo(kSwingSeconds, overBox),
                 parallel(rotateBy(kSwingSeconds, -kTip), orbitCamera(kSwingSeconds, 0, kTip, kOrbitTilt, 0),
                          scaleTo(kSwingSeconds, kTippedWidth * rest, rest)),
                 call([this] { pour(); }),
                 parallel(orbitCamera(kSwingSeconds, kTip, -kTip, kOrbitTilt, 0), rotateBy(kSwingSeconds, kTip),
                          scaleTo(kSwingSeconds, rest)),
                 moveTo(kStepSeconds, home), call([this] { endThrow(); })));
}

// Moves each caught fish from the net into the box, where its item goes on steering it, and then
// reports its kind to setLight(). A fish whose node has gone is passed over and lights nothing.
void CatchManager::pour() {
    convertToKXBase(box_)->saveCurrentScale();
    PUtils::playParticelFromNodeCenter("magic.plist", box_, kBoxParticleZ);
    if (boxWater_) boxWater_->setAmpFactor(kPourAmp);
    const std::vector<Item*> poured(caughtFish_.begin(), caughtFish_.end());
    caughtFish_.clear();
    for (Item* fish : poured) {
        Node* body = fish->getFishNode();
        if (!body) continue;
        PUtils::addKXChildToAnotherParent(body, box_, PUtils::getPositionWorld(body), kInBoxZ);
        body->setScale(kInBoxSize);
        playOn(body, "aniSwim");
        // Ends whatever still moves the fish, or it would compete with the wandering that starts
        // next.
        body->stopAllActions();
        // The count falls by one at each waypoint, so from the largest unsigned the fish in
        // practice wanders for good and never makes for the empty end point.
        fish->sprRunSection(body, box_, {}, std::numeric_limits<unsigned>::max(), kInBoxSpeed, kInBoxTurn);
        Common::sound.play(kLandsSound);
        setLight(fish->getIndex());
    }
}

void CatchManager::endThrow() {
    lowerNet();
    // The first big throw leaves the count at 1 and the net big. The second makes it 2, and the
    // net goes back to three fish and a size of 0.5. Only then may another big fish come, as
    // eating the last one had cleared `canCreate`.
    if (bigThrowCount_ == kBigThrows && state_ == kBigNet) {
        netCapacity_ = kNormalCapacity;
        state_ = kNormalNet;
        bigThrowCount_ = 0;
        netScale_ = kNormalScales.rest;
        ItemBigFish::canCreate = true;
        catcher_->runAction(easeBackOut(scaleTo(kShrinkSeconds, netScale_)));
    }
    PUtils::playSuspenEffect(catcher_);
}

// ---- The special fish ----

void CatchManager::BBig(Item* fish) {
    state_ = kBigNet;
    netCapacity_ = kBigCapacity;
    netScale_ = kBigScales.rest;
    playInNetCentre("bigger.plist", catcher_, json_);
    liftNet();
    fish->eat();
    // The saved position belongs to the grid, but the lifted net moves in the scene's space.
    const Vec2 home = pBase_->convertToNodeSpace(grid_->convertToWorldSpace(catcher_->getSavedPosition()));
    catcher_->runAction(
        sequence(KXActionSetEnabled::create(false, true), call([] { Common::sound.play(kBigFishSound); }),
                 easeBackOut(scaleTo(kSwellSeconds, netScale_)),
                 repeat(sequence(scaleTo(kThrobSeconds, kThrobSize), scaleTo(kThrobSeconds, netScale_)), kThrobs),
                 moveTo(kStepSeconds, home), call([this] {
                     lowerNet();
                     PUtils::playSuspenEffect(catcher_);
                 })));
}

// The net stays in the grid here, so it can go straight to its saved position. Capacity and the
// count of big throws are left alone: a big net that breaks after one catch mends as a big net
// with one catch left.
void CatchManager::BBroken(Item* fish) {
    // Must be read before the next line overwrites it, as the "reset" timer puts it back.
    savedState_ = state_;
    state_ = kBrokenNet;
    Node* body = fish->getFishNode();
    // The fish becomes a child of the net, so it shakes along with it.
    if (body) PUtils::addKXChildToAnotherParent(body, catcher_, PUtils::getPositionWorld(body), kCarriedZ);
    playInNetCentre("broken.plist", catcher_, json_);
    fish->eat();
    catcher_->stopActionByTag(PUtils::kFloatActionTag);
    // Held weakly, because the item may be gone when the shaking ends half a second later.
    const WeakPtr<Item> shaken = fish;
    catcher_->runAction(sequence(
        KXActionSetEnabled::create(false, true), call([] { Common::sound.play(kBreakFishSound); }),
        Shake::create(kShakeSeconds, kShakeStrength), call([this, shaken] {
            // The net can be used again before it is mended. Until the timer fires, collision()
            // lets it catch nothing.
            catcher_->setEnabled(true, true);
            catcher_->loadSpriteTextureAddSuffix("_", "b", false);
            if (Item* fish = shaken.get(); fish && fish->getFishNode() && fish->getPBase()) {
                Node* body = fish->getFishNode();
                PUtils::addKXChildToAnotherParent(body, fish->getPBase(), PUtils::getPositionWorld(body), kCarriedZ);
                fish->playStruggle(true);
            }
            for (const char* sound : kShakenLooseSounds) Common::sound.play(sound);
            scheduleOnce(
                "reset",
                [this](float) {
                    catcher_->loadSpriteTextureRemoveSuffix("_", true);
                    playInNetCentre("magic.plist", catcher_, json_);
                    state_ = savedState_;
                },
                kMendSeconds);
        }),
        moveTo(kStepSeconds, catcher_->getSavedPosition()), call([this] { PUtils::playSuspenEffect(catcher_); })));
}

// ---- The targets ----

void CatchManager::setLight(int kind) {
    const auto target = std::ranges::find(targetFish_, kind, &TargetFish::fishIndex);
    bool finished = false;
    if (target == targetFish_.end()) {
        Common::sound.play(kNoTargetVoice);
    } else {
        if (!target->isLit) {
            // True only for the call that lights the fifth target, so finish() runs once.
            finished = ++litCount_ == kTargetCount;
            Common::sound.play(kCaughtSound);
            Common::sound.play(kTargetVoice);
        }
        target->isLit = true;
        if (KXSkeletonAnimation* skeleton = target->skeleton) {
            skeleton->playAnimation("aniStruggle", true);
            // Points into the manager's fixed array, whose elements never move, so the listener
            // can keep the address.
            TargetFish* lit = &*target;
            skeleton->setCompleteListener([lit](int, int loops) {
                if (loops < kLitLoops) return;
                // The flag outlasts the listener, so a target sparkles only the first time.
                if (!lit->hasSparkled) PUtils::playParticelFromNodeCenter("chuo.plist", lit->skeleton, kNetParticleZ);
                lit->hasSparkled = true;
                lit->skeleton->stopAnimation(0);
                lit->skeleton->setToSetupPose();
                lit->skeleton->setColor(lit->baseColor);
            });
        }
    }
    if (litCount_ == 1) pBase_->setProgressStarNum(kFirstTargetStar, false, true);
    if (finished) finish();
}

// Reached from pour(), while the net's sequence still has 0.8 seconds to run, which is less than
// kNetLeaveWait.
void CatchManager::finish() {
    catcher_->setToolVisible(false, ToolSprite::Direction::Up, 1, kNetLeaveWait);
    pBase_->setProgressStarNum(kAllTargetsStar, false, true);
    catcher_->setMoveAble(false);
    if (!box_) return pBase_->showStarDialog(kStarDialogWait);
    // Anything still moving the box would compete with its way to the middle.
    box_->stopAllActions();
    // moveTo() works in the space of the box's parent, so the screen's centre is converted first.
    const Vec2 middle = box_->getParent()->convertToNodeSpace(VisibleRect::center());
    box_->runAction(sequence(delay(kBoxShowWait),
                             parallel(moveTo(kBoxShowSeconds, middle), scaleTo(kBoxShowSeconds, kBoxShowSize)),
                             call([this] {
                                 PUtils::playParticelFromNodeCenter("basket.plist", pBase_, kEndParticleZ);
                                 pBase_->showStarDialog(kStarDialogWait);
                             })));
}

}  // namespace tavvy
