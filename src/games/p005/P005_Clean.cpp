/*
 * Brings the fruits to the tap one at a time, lets the player rub each clean, and flies it to the
 * plate. The cycle runs from showFruit through startWashing to the fruit events, then by
 * moveToPlate to landOnPlate, which either calls showFruit again or ends the step. cleanedCount_
 * carries the progress and indexes the shuffled fruitOrder_, while fruit_ points at the current
 * fruit. If a layout node is missing, playable_ stays false and none of this starts.
 */
#include "games/p005/P005_Clean.h"

#include "app/Common.h"
#include "app/PLoader.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/states/GameState.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "framework/platform/KXUtils.h"
#include "games/p005/FruitSprite.h"
#include "games/p005/HandTipLayer.h"

namespace tavvy {
namespace {

using namespace kitchen;

const PLoader loader = PLoader::of<P005_Clean>();

constexpr const char* kStrokeVoice = "P005:007";
constexpr const char* kArrivalSound = "P005:015";
constexpr const char* kWaterSound = "P005:017";
constexpr const char* kToPlateSound = "P005:018";
constexpr const char* kLandingParticles = "particles/magic004.plist";
constexpr const char* kEndParticles = "particles/complete.plist";

constexpr float kHandRestSeconds = 0.2f;
constexpr float kHandBackSeconds = 0.3f;
constexpr float kFirstHintDelay = 1.5f;
constexpr float kLeaveDelay = 1;
constexpr int kHintRestartTag = 103;

constexpr float kGestureReach = 80;
constexpr float kGestureStepSeconds = 0.3f;
constexpr float kGesturePause = 0.5f;
// Covers one whole gesture: a rub has six strokes of 0.3 s, so two rubs take 3.6 s, and the pause
// between them adds 0.5 s. Change it along with the strokes, or the hint repeats before the hand
// is done.
constexpr float kGestureSeconds = 4.1f;

constexpr float kScaleOnPlate = 0.75f;
// Global z-orders: a fruit flies over the plate's front and settles behind it.
constexpr int kFlyingZ = 100;
constexpr int kPlateFrontZ = 99;
constexpr int kOnPlateZ = 50;

/// Out by `reach`, across and back twice, and home.
ActionPtr rub(Vec2 reach) {
    const auto stroke = [reach](float times) { return moveBy(kGestureStepSeconds, reach * times); };
    // With a reach of 80 the offsets run 80, -80, 80, -80, 80, 0. The strokes sum to zero, so a
    // rub ends where it began and the next can follow from there.
    return sequence(stroke(1), repeat(sequence(stroke(-2), stroke(2)), 2), stroke(-1));
}

}  // namespace

P005_Clean::P005_Clean() {
    for (int i = 1; i < kFruitCount; ++i) std::swap(fruitOrder_[i], fruitOrder_[KXUtils::randomInt(i + 1)]);
}

void P005_Clean::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    playable_ = findNodes();
    if (!playable_) return;
    gestureHint_->setVisible(false);
    for (const FruitKind& kind : kinds_) {
        kind.model->setVisible(false);
        kind.platePlace->setVisible(false);
    }
    carrierHand_->saveCurrentPosition();
    // The layout's first fruit marks the spot under the tap and its second the spot where fruits
    // come in. Both points serve all the fruits, whichever picture is shown.
    washingPoint_ = kinds_[0].model->getPosition();
    entryPoint_ = kinds_[1].model->getPosition();
    closeWater();
}

bool P005_Clean::findNodes() {
    RequiredNodes nodes(sceneJson_);
    for (int i = 0; i < kFruitCount; ++i) {
        kinds_[i] = {nodes.get(format("fruit%03d", i + 1)), nodes.get(format("fruit_end%03d", i + 1))};
    }
    carrierHand_ = nodes.get("hand");
    gestureHint_ = nodes.get("handTip");
    plateFront_ = nodes.get("plate_front");
    water_ = nodes.get<Node>("waterplist");
    washingArea_ = nodes.get<Node>("fruitPos_layer");
    return nodes.allFound();
}

void P005_Clean::initGameState() { setGameState(PlayNpcAniState::create()); }

void P005_Clean::onGameIntoNormalState() {
    if (!playable_) return;
    showFruit();
    EventDispatcher& events = EventDispatcher::instance();
    events.addCustomListener(kFruitCleanedEvent, this, [this](auto*) { fruitCleanedUp(); });
    events.addCustomListener(kBeginCleanFruitEvent, this, [this](auto*) { beginCleanfruit(); });
    events.addCustomListener(kEndCleanFruitEvent, this, [this](auto*) { endCleanfruit(); });
}

// ---- Bringing a fruit ----

void P005_Clean::showFruit() {
    const KXSprite* model = kinds_[fruitOrder_[cleanedCount_] - 1].model;
    fruit_ = FruitSprite::create(model->getSpriteFileName());
    if (!fruit_) {
        endOncePhotoIsClosed();
        return;
    }
    fruit_->setUserTag(static_cast<float>(cleanedCount_ + 1));
    fruit_->setPosition(entryPoint_);
    model->getParent()->addChild(fruit_, model->getLocalZOrder());
    Common::sound.play(kArrivalSound);

    fruit_->runAction(moveTo(kSlideSeconds, washingPoint_));
    // The hand covers the same distance in the same time as the fruit, so it seems to carry it. It
    // then rests 0.2 s and takes 0.3 s to go back, so washing starts half a second after the fruit
    // arrives.
    carrierHand_->runAction(sequence(moveBy(kSlideSeconds, washingPoint_ - entryPoint_), delay(kHandRestSeconds),
                                     moveTo(kHandBackSeconds, carrierHand_->getSavedPosition()),
                                     call([this] { startWashing(); })));
}

void P005_Clean::startWashing() {
    fruit_->registerDirtyTouchEvent();
    fruit_->getParent()->runAction(sequence(delay(kFirstHintDelay), call([this] { runFruitTipAction(); })));
    addHandTip();
    openWater();
}

void P005_Clean::openWater() {
    Common::sound.play(kWaterSound);
    water_->setVisible(true);
}

void P005_Clean::closeWater() {
    Common::sound.stop(kWaterSound);
    water_->setVisible(false);
}

// ---- Hints ----

void P005_Clean::runFruitTipAction() {
    const auto hint = [this] {
        PUtils::playItemBounceEffect(fruit_, kBounceRounds, kBounceStepSeconds);
        gestureHint_->runAction(sequence(showNode(), rub({0, -kGestureReach}), delay(kGesturePause),
                                         rub({kGestureReach, 0}), hideNode(), place(gestureHint_->getSavedPosition())));
    };
    fruit_->runAction(repeatForever(sequence(call(hint), delay(kGestureSeconds + kHintPause))));
}

void P005_Clean::addHandTip() {
    handTipLayer_ = HandTipLayer::create(washingArea_);
    if (handTipLayer_) handTipLayer_->setVisible(false);
}

void P005_Clean::removeHandTip() {
    // Clearing the pointer along with the removal turns later calls of beginHandTip and endHandTip
    // into no-ops until addHandTip makes a new layer.
    if (handTipLayer_) std::exchange(handTipLayer_, nullptr)->removeFromParent();
}

void P005_Clean::beginHandTip() {
    if (handTipLayer_) handTipLayer_->beginHandTip();
}

void P005_Clean::endHandTip() {
    if (handTipLayer_) handTipLayer_->endHandTip();
}

// ---- What the fruit reports ----

void P005_Clean::beginCleanfruit() {
    gestureHint_->stopAllActions();
    // The gesture may be cut off in mid-stroke. Its moves are relative, so without this the next
    // one would start from wherever the hand stopped.
    gestureHint_->restoreSavedPosition();
    gestureHint_->setVisible(false);
    // A restart still waiting from the last endCleanfruit would bring the hint up while the player
    // is rubbing.
    stopActionByTag(kHintRestartTag);
    Common::sound.play(kStrokeVoice);
    beginHandTip();
}

void P005_Clean::endCleanfruit() {
    endHandTip();
    runAction(sequence(delay(kHintPause), call([this] { runFruitTipAction(); })), kHintRestartTag);
}

void P005_Clean::fruitCleanedUp() {
    closeWater();
    removeHandTip();
    // moveToPlate reads fruitOrder_ at the old count, so the count goes up after it. Raised first,
    // the third fruit would read index 3, past the end. The landing comes later and sees the new
    // count.
    moveToPlate();
    ++cleanedCount_;
}

// ---- The plate ----

void P005_Clean::moveToPlate() {
    fruit_->setGlobalZOrder(kFlyingZ);
    plateFront_->setGlobalZOrder(kPlateFrontZ);
    Common::sound.play(kToPlateSound);
    const int number = fruitOrder_[cleanedCount_];
    const Vec2 place = kinds_[number - 1].platePlace->getPosition();
    fruit_->runAction(sequence(parallel(moveTo(kSlideSeconds, place), scaleTo(kSlideSeconds, kScaleOnPlate)),
                               call([this, number] { landOnPlate(number); })));
}

void P005_Clean::landOnPlate(int number) {
    // Fruits 1 to 3 get 51 to 53, all under the plate front's 99. The fruit's number, not the
    // washing order, decides which one overlaps which.
    fruit_->setGlobalZOrder(static_cast<float>(kOnPlateZ + number));
    PUtils::playParticelFromNodeCenter(kLandingParticles, plateFront_, kBurstZ);
    PUtils::setKXBaseGlobalZorder(plateFront_, kPlateFrontZ);
    if (cleanedCount_ < kFruitCount) {
        showFruit();
    } else {
        gameEnd();
    }
}

void P005_Clean::gameEnd() {
    Common::sound.play(kSparkleSound);
    PUtils::playParticelFromNodeCenter(kEndParticles, sceneJson_, kBurstZ);
    PUtils::gotoNextScene(this, GameNumber::LollyMix, {}, kLeaveDelay);
}

}  // namespace tavvy
