/*
 * Keeps the marshmallows on the turning plate: spawns them, tests them against the stick's tip,
 * melts the right ones and clears others away. Each one is a record in marList_ plus a sprite
 * under plateNode_. Contacts on a right one shrink and fade it until it counts as finished; the
 * third finished one completes the target, moves on to the next stick layer and is reported to the
 * scene. Sprite actions hold references to the records, so they have to stop whenever a record is
 * dropped.
 */
#include "games/p006/Plate.h"

#include <algorithm>

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/events/NotificationCenter.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/platform/KXUtils.h"
#include "games/p006/P006_Poke.h"
#include "games/p006/Stick.h"
#include "ui/motion/PathActions.h"

namespace tavvy {
namespace {

/// Right marshmallows finished in the present target, modulo 3.
int pokeCount = 0;
/// The stick's layer that fills now.
int candyLayer = 0;

constexpr int kMarshmallowsPerTarget = 3;
constexpr int kTrack = 0;
constexpr float kMachineTimeScale = 0.5f;
constexpr float kPlateStepDegrees = 25;
constexpr float kPlateStepSeconds = 0.3f;
constexpr float kRingInner = 210;
constexpr float kRingOuter = 230;
/// Marshmallows keep their middles this far apart.
constexpr float kSpacing = 100;
/// Once the plate holds this many, one without the target is made the target.
constexpr int kForcingCount = 6;
// Keeps one number from crowding the plate.
constexpr int kMaxOfANumber = 2;
constexpr float kBornScale = 0.1f;
constexpr float kGrowSeconds = 2;
constexpr float kTurnDegrees = 10;
constexpr float kTurnSeconds = 0.3f;
constexpr unsigned kEndless = 4294967295U;
constexpr std::int64_t kContactMilliseconds = 15;
/// A marshmallow that has melted this far is finished.
constexpr float kFinishedScale = 0.8f;
constexpr int kFinishedOpacity = 100;
constexpr float kMeltScale = 0.01f;
constexpr int kMeltOpacity = 5;
constexpr float kSmallestScale = 0.1f;
constexpr int kWrongContactsToShake = 25;
constexpr float kShakeSeconds = 1;
constexpr float kShakeStrength = 10;
constexpr int kPruneTries = 3;
constexpr float kFadeSeconds = 0.5f;
constexpr int kBurstZ = 100;
constexpr int kRingBurstZ = 10;

constexpr const char* kRightSound = "P006:019";
constexpr const char* kShakeSound = "P006:020";
constexpr const char* kMeltParticles = "particles/chuo.plist";
constexpr const char* kPruneParticles = "circle.plist";

std::string pictureOf(int number) { return format("game/03_minigame/p006/ball/ball%03d.png", number); }

}  // namespace

Plate* Plate::create(KXLayerJson* json, PBase* pBase) { return engine::create<Plate>(json, pBase); }

// Returns false when the plate or the machine is missing from the layout, and P006_Poke then goes
// without the game. The two file-level counters outlast a plate, so each new one starts them at 0.
bool Plate::init(KXLayerJson* json, PBase* pBase) {
    if (!KXSprite::init() || !json) return false;
    json_ = json;
    pBase_ = pBase;
    pokeCount = 0;
    candyLayer = 0;
    RequiredNodes nodes(json_);
    plateNode_ = nodes.get<Node>("plate");
    machineSkeleton_ = nodes.get<KXSkeletonAnimation>("machine");
    if (!nodes.allFound()) return false;
    machineSkeleton_->setTimeScale(kMachineTimeScale);
    return true;
}

// Gives 0 when the owner is not P006_Poke. Marshmallow numbers start at 1, so 0 matches none and
// createRightMar never forces it.
int Plate::targetNumber() const {
    const auto* scene = dynamic_cast<const P006_Poke*>(pBase_);
    return scene ? scene->getRandomInt() : 0;
}

// 25 degrees in 0.3 seconds is about 83 a second, a full turn in some 4.3 seconds. The
// marshmallows are children of the plate and ride along.
void Plate::rotatePlate() {
    plateNode_->runAction(repeatForever(rotateBy(kPlateStepSeconds, kPlateStepDegrees)));
    machineSkeleton_->playAnimation("aniMachineoverlook", true, kTrack);
}

// Draws points in the plate's bounding box until one falls in the narrow ring between 210 and 230
// from the middle. The result is in world space, so the caller has to convert it.
Vec2 Plate::getRandomPos() {
    const Rect box = plateNode_->getBoundingBox();
    const Vec2 corner = plateNode_->getParent()->convertToWorldSpace(box.origin);
    const Vec2 middle = plateNode_->getWorldPosition();
    for (;;) {
        const Vec2 point =
            corner + Vec2{engine::Random::real() * box.size.width, engine::Random::real() * box.size.height};
        const float distance = point.distance(middle);
        if (distance > kRingInner && distance < kRingOuter) return point;
    }
}

bool Plate::isMarCollidedWithOthers(Node* node) const {
    return std::ranges::any_of(
        marList_, [node](const auto& mar) { return PUtils::isOneCollideWithAnotherOne(mar->marNode, node, kSpacing); });
}

int Plate::countOf(int number) const {
    return static_cast<int>(std::ranges::count(marList_, number, [](const auto& mar) { return mar->marNumber; }));
}

bool Plate::hasTarget() const { return countOf(targetNumber()) > 0; }

// With exactly six on the plate and no target among them, the seventh is made the target.
// Otherwise numbers are drawn until one has fewer than two copies lying there.
int Plate::createRightMar() {
    int number = engine::Random::integer(1, kMarshmallowKinds);
    if (!hasTarget() && static_cast<int>(marList_.size()) == kForcingCount && targetNumber() > 0) return targetNumber();
    while (countOf(number) >= kMaxOfANumber) number = engine::Random::integer(1, kMarshmallowKinds);
    return number;
}

void Plate::createMarshmallow() {
    if (static_cast<int>(marList_.size()) >= kMaxMarshmallows) {
        // A full plate without the target would never change again: one of the others makes room for it.
        if (hasTarget()) return;
        const int target = targetNumber();
        for (std::size_t i = 0; i < marList_.size(); ++i) {
            if (marList_[i]->isReady && marList_[i]->marNumber != target) {
                // Erases from the list being walked, so the loop must end here. The free place is
                // filled by a later call.
                fadeAway(i);
                return;
            }
        }
        return;
    }
    const int number = createRightMar();
    KXSprite* sprite = KXSprite::create(pictureOf(number));
    if (!sprite) return;
    plateNode_->addChild(sprite);
    // The sprite is not in marList_ yet, so it can't collide with itself. It is a child of the
    // plate already, which gives its position a meaning in the test.
    do {
        sprite->setPosition(plateNode_->convertToNodeSpace(getRandomPos()));
    } while (isMarCollidedWithOthers(sprite));

    // The records sit behind unique_ptr, so this reference, which the ready call keeps, holds
    // while the vector grows or others are erased.
    auto& mar = *marList_.emplace_back(std::make_unique<MarshmallowObj>(MarshmallowObj{number, sprite}));
    sprite->setScale(kBornScale);
    sprite->setOpacity(0);
    sprite->runAction(
        sequence(parallel(fadeIn(kGrowSeconds), scaleTo(kGrowSeconds, 1)), call([&mar] { mar.isReady = true; })));
    // Added apart from the growing, so the marshmallow goes on turning after it is ready.
    sprite->runAction(repeat(rotateBy(kTurnSeconds, kTurnDegrees), kEndless));
}

bool Plate::isStickCollidedWithMar(Stick* stick) {
    const Vec2 tip = stick->getPoint()->getWorldPosition();
    for (auto& mar : marList_) {
        // The ready test also shields growing ones: they start at scale 0.1 and opacity 0, which
        // would pass for finished below.
        if (!mar->isReady || !PUtils::isOneCollideWithOne(tip, mar->marNode)) continue;
        const std::int64_t now = KXUtils::millisecond();
        // Limits how fast one marshmallow melts: contacts 15 milliseconds apart or less count
        // once, 16 apart count twice. One that is skipped here doesn't keep the tip from touching
        // another.
        if (now - mar->lastPokeTime <= kContactMilliseconds) continue;
        mar->lastPokeTime = now;
        // Worked out before takeOut, which destroys the record. While betweenTargets_ is set no
        // marshmallow is right, so extra ones of the old number add nothing to the count.
        const bool right = !betweenTargets_ && mar->marNumber == targetNumber();
        const bool finished =
            mar->marNode->getScale() <= kFinishedScale || mar->marNode->getOpacity() <= kFinishedOpacity;
        if (finished) {
            // A half-eaten one of an earlier target goes too, though it counts for nothing now.
            takeOut(*mar);
            if (right) onRightFinished(*stick);
        } else if (right) {
            onRightContact(*mar, *stick);
        } else {
            onWrongContact(*mar);
        }
        // Leaving at once is required, as the calls above may have erased entries and spoiled the
        // loop's iterator.
        return true;
    }
    return false;
}

void Plate::takeOut(MarshmallowObj& mar) {
    // The record goes with its entry, so the sprite is read before.
    KXSprite* sprite = mar.marNode;
    std::erase_if(marList_, [&mar](const auto& each) { return each.get() == &mar; });
    // A shake may still be running, and its last call would write to the record that is now gone.
    sprite->stopAllActions();
    sprite->setVisible(false);
}

// pokeCount goes 1, 2, 0. At 1 and 2 the scene is told of one marshmallow; at 0 the target is
// complete and the layer moves on. createMar comes last and gets both numbers already advanced,
// the place to be filled next.
void Plate::onRightFinished(Stick& stick) {
    pokeCount = (pokeCount + 1) % kMarshmallowsPerTarget;
    Node* tipInStick = stick.getPoint();
    KXUtils::playParticle(kMeltParticles, stick.getStick(), kBurstZ, true, false, tipInStick->getPosition());
    if (pokeCount != 0) {
        NotificationCenter::instance().postNotification("randomInt");
        Common::sound.play(kRightSound);
        randomDeleteMar();
    } else {
        candyLayer = (candyLayer + 1) % Stick::kLayerCount;
        // Set before the post because the scene changes the number only after a delay, and until
        // then the old one would still match.
        betweenTargets_ = true;
        NotificationCenter::instance().postNotification("randomSpr");
        Common::sound.play(kRightSound);
        if (candyLayer != 0) randomDeleteMar();
    }
    stick.createMar(pokeCount, candyLayer);
}

// Each contact takes 0.01 off the scale and 5 off the opacity. From scale 1 and opacity 255, about
// 20 contacts give 0.8 and 155, so the scale reaches its limit first and a following contact
// finishes the marshmallow.
void Plate::onRightContact(MarshmallowObj& mar, Stick& stick) {
    stick.createMar(pokeCount, candyLayer);
    const float scale = mar.marNode->getScale() - kMeltScale;
    if (scale >= kSmallestScale && scale <= 1) mar.marNode->setScale(scale);
    if (mar.marNode->getOpacity() >= kMeltOpacity) mar.marNode->setOpacity(mar.marNode->getOpacity() - kMeltOpacity);
}

void Plate::onWrongContact(MarshmallowObj& mar) {
    if (!mar.canShake) return;
    // Counts 1 to 25 and then starts at 1 again, so every 25th counted contact shakes it. Contacts
    // during the shake are not counted, as canShake is false.
    mar.wrongCount = mar.wrongCount % kWrongContactsToShake + 1;
    if (mar.wrongCount != kWrongContactsToShake) return;
    mar.marNode->runAction(sequence(call([&mar] {
                                        mar.canShake = false;
                                        Common::sound.play(kShakeSound);
                                    }),
                                    Shake::create(kShakeSeconds, kShakeStrength),
                                    call([&mar] { mar.canShake = true; })));
}

// The sprite is read first because the index means another entry, or none, after the erase. Its
// actions stop before the fade starts, or the fade would be stopped with them.
void Plate::fadeAway(std::size_t index) {
    KXSprite* sprite = marList_[index]->marNode;
    marList_.erase(marList_.begin() + static_cast<std::ptrdiff_t>(index));
    sprite->stopAllActions();
    PUtils::fadeAndRemoveSelf(sprite, kFadeSeconds, 0, nullptr, true);
}

// Thins out a plate of six or more. Each of the three draws removes at most one, so at least three
// stay and the index always has entries to fall on. A draw that hits the target or a growing one
// is simply lost.
void Plate::randomDeleteMar() {
    if (static_cast<int>(marList_.size()) < kForcingCount) return;
    const int target = targetNumber();
    for (int i = 0; i < kPruneTries; ++i) {
        const int index = KXUtils::randomInt(static_cast<int>(marList_.size()));
        if (marList_[index]->isReady && marList_[index]->marNumber != target) fadeAway(index);
    }
    PUtils::playParticelFromNodeCenter(kPruneParticles, plateNode_, kRingBurstZ);
}

// Actions are stopped before the list is cleared, since the calls in them point into its records.
// With the list empty, the stick finds nothing more to touch.
void Plate::stopPlate() {
    plateNode_->stopAllActions();
    machineSkeleton_->stopAnimation(kTrack);
    for (const auto& mar : marList_) {
        mar->marNode->stopAllActions();
        mar->marNode->setVisible(false);
    }
    marList_.clear();
}

}  // namespace tavvy
