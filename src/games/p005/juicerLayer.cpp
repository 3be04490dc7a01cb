/*
 * Leads the player through making the juice, as a chain of steps that begins with
 * gotoNextTool(Fruits). Each step brings in its things, enables them when they have arrived, and
 * calls gotoNextTool for the next: the last fruit brings the milk, the poured milk offers the
 * switch, and the end of the stirring sets down the jug. Fruit and milk share one drag pattern:
 * the move handler tags a thing that is near enough and ends its touch, and the end handler reads
 * the tag to use it or send it back. step_ steers the hints and guards the handlers. Hints and
 * moulds belong to the scene, so the station must be attached to it before the first step.
 */
#include "games/p005/juicerLayer.h"

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/platform/KXUtils.h"
#include "games/p005/P005_Mix.h"

namespace tavvy {
namespace {

using namespace kitchen;

constexpr const char* kPlopSound = "P005:019";
constexpr const char* kMilkSound = "P005:020";
constexpr const char* kMotorSound = "P005:023";
constexpr const char* kLidShutSound = "P005:024";
constexpr const char* kStirredParticles = "bottle003.plist";
constexpr const char* kMilkAnimation = "aniMilk";
constexpr const char* kFullAnimation = "aniFull";
constexpr const char* kCloseAnimation = "aniClose";
constexpr const char* kStirAnimation = "aniStir";

/// The user tag of a fruit or the milk that has reached its target.
constexpr int kDropped = 999;
constexpr int kBehindZ = -1;
constexpr int kStirredParticlesZ = 10;

constexpr int kHeldFruitZ = 999;
constexpr float kFruitCatchDistance = 200;
constexpr float kFruitAimSeconds = 0.2f;
constexpr Vec2 kAboveJuicer{20, 200};
constexpr Vec2 kFruitFall{0, -250};
constexpr float kFallenFruitScale = 0.6f;
// Indexed by the number of fruits already in the heap: the first two lie side by side and the
// third rests above them.
constexpr Vec2 kHeapPlaces[kFruitCount] = {{-32, 84}, {34, 92}, {-4, 152}};
constexpr float kTumbleSeconds = 0.35f;

constexpr int kHeldMilkZ = 200;
constexpr float kMilkCatchDistance = 300;
constexpr float kMilkBeyondWindow = 300;
constexpr float kMilkAimSeconds = 0.3f;
/// From here on the carton's animation shows the fruit, afloat.
constexpr float kFruitFloatsAfter = 0.9f;
constexpr float kFirstBounceDelay = 5;
constexpr Vec2 kMilkExit{1000, 0};

constexpr float kSwitchDelay = 0.8f;
constexpr int kStirLoops = 10;
constexpr float kSettleSeconds = 0.8f;
constexpr float kJugBesidePlate = 100;
constexpr float kMouldsDelay = 1.2f;

// Works in world space so that the node lands beyond the window's edge wherever its parent is; the
// height is kept.
void setWorldX(KXBase& node, float x) { node.setPositionWorld({x, node.getPositionWorld().y}); }

/// Ends the drag of a thing that has reached its target.
void letGoOnTarget(KXBase& thing, const KXTouchEvent& event) {
    // The tag has to be in place before the touch ends, because the end handlers tell a hit from a
    // miss by it.
    thing.setUserTag(kDropped);
    thing.endThisTouch(event.touch);
}

}  // namespace

juicerLayer* juicerLayer::create(const std::string& file) {
    // The local reference keeps the new layer alive during its setup and frees it if that fails;
    // on success the caller gets an autoreleased pointer and must add it to a parent to keep it.
    const RefPtr<juicerLayer> layer = makeRef<juicerLayer>();
    return layer->initFromLayerJson(KXLayerJson::create(file)) ? autoreleased(layer) : nullptr;
}

bool juicerLayer::initFromLayerJson(KXLayerJson* layout) {
    layout_ = layout;
    // Nothing is attached or wired until every node has been found, so the init methods below can
    // use the members without null checks.
    if (!KXLayer::init() || !findNodes()) return false;
    addChild(layout_);
    initJuicer();
    initFruit();
    initMilk();
    return true;
}

bool juicerLayer::findNodes() {
    RequiredNodes nodes(layout_);
    for (int number = 1; number <= kFruitCount; ++number) fruits_.emplace_back(nodes.get(format("fruit%03d", number)));
    fruitPlate_ = nodes.get("plate_fruit");
    fruitPlateShadow_ = nodes.get("platefruitshadow");
    heap_ = nodes.get<Node>("fruit_heap");
    milk_ = nodes.get<KXSkeletonAnimation>("milk");
    milkShadow_ = nodes.get("milk_shadow");
    juicer_ = nodes.get<KXSkeletonAnimation>("juicer");
    juicerCover_ = nodes.get("juicer_cover");
    base_ = nodes.get("juicer_below");
    baseShadow_ = nodes.get("juicer_below_shadow");
    coaster_ = nodes.get("juicer_below2");
    switchOff_ = nodes.get("off");
    switchOn_ = nodes.get("on");
    mouldPlate_ = nodes.get("plate_plate");
    plateIcelollytool_ = nodes.get("plate_icelollytool");
    icleoCoverLayer_ = nodes.get<KXLayer>("icleoCover_layer");
    const auto* juicerTarget = nodes.get<KXLayer>("juicer_rect");
    const auto* milkTarget = nodes.get<KXLayer>("milk_rect");
    auto* pourMarker = nodes.get<Node>("milk_pos");
    // The markers below are dereferenced, so this test has to come first.
    if (!nodes.allFound()) return false;

    // Read while the station has no parent yet, so these world rectangles really lie in the space
    // that the parent will provide. dropPointOf adds the parent's transform later; measured after
    // attaching, the areas would have it applied twice.
    juicerDropArea_ = juicerTarget->getContentRectInWorld();
    milkDropArea_ = milkTarget->getContentRectInWorld();
    milkPourPoint_ = pourMarker->getPosition();
    // The marker serves just to give a position in the layout, which pourMilk moves the carton to.
    pourMarker->setVisible(false);
    return true;
}

void juicerLayer::initJuicer() {
    // Hidden until the jug is set down on it in setDownJug; from then on the scene hides it
    // whenever the jug is lifted.
    coaster_->setLocalZOrder(kBehindZ);
    coaster_->setVisible(false);
    changeSwitch(false);
}

void juicerLayer::initFruit() {
    for (KXSprite* fruit : fruits_) {
        // returnFruit sends a missed fruit back to this place.
        fruit->saveCurrentPosition();
        fruit->noClickMoveEffect();
        fruit->setOnTouchAble(std::bind_front(&juicerLayer::onFruitTouchAble, this));
        fruit->setOnMoving(std::bind_front(&juicerLayer::onFruitTouchMove, this));
        fruit->setOnTouchEnded(std::bind_front(&juicerLayer::onFruitTouchEnd, this));
    }
    // Saved before the plate is moved out of sight, because bringFruits slides it to the saved
    // position.
    fruitPlate_->saveCurrentPosition();
    setWorldX(*fruitPlate_, -fruitPlate_->getContentSize().width);
    fruitPlateShadow_->setVisible(false);
    enableFruit(false);
}

void juicerLayer::initMilk() {
    // As with the plate, the resting place must be saved before the carton is put beyond the right
    // edge.
    milk_->saveCurrentPosition();
    milk_->noClickMoveEffect();
    milk_->setOnTouchAble(std::bind_front(&juicerLayer::onMilkTouchAble, this));
    milk_->setOnMoving(std::bind_front(&juicerLayer::onMilkTouchMove, this));
    milk_->setOnTouchEnded(std::bind_front(&juicerLayer::onMilkTouchEnd, this));
    setWorldX(*milk_, VisibleRect::getWinsize().width + kMilkBeyondWindow);
    milk_->setEnabled(false, true);
}

void juicerLayer::gotoNextTool(_gameType step) {
    // Set before the step starts, since the hints and the touch handlers ask for the present step.
    step_ = step;
    switch (step) {
        case _gameType::Fruits: return bringFruits();
        case _gameType::Milk: return bringMilk();
        case _gameType::Switch: return offerSwitch();
        case _gameType::Pouring: return setDownJug();
        case _gameType::None: return;
    }
}

// The scene adds the station to its layout, so the scene itself is two parents up. The cast is
// unchecked: this must not be called before the station is attached.
P005_Mix& juicerLayer::scene() const { return static_cast<P005_Mix&>(*getParent()->getParent()); }

// The hint starts at the first fruit still waiting, so it moves on as fruits are caught. Steps
// without a drag give the origin.
Vec2 juicerLayer::getTipsBeginPositionInWorld() const {
    if (step_ == _gameType::Fruits && !fruits_.empty()) return fruits_.front()->getPositionWorld();
    return step_ == _gameType::Milk ? milk_->getPositionWorld() : Vec2();
}

Vec2 juicerLayer::getTipsEndPositionInWorld() const {
    return dropPointOf(step_ == _gameType::Milk ? milkDropArea_ : juicerDropArea_);
}

// The areas are kept in the parent's space and converted on each call, so the result follows the
// parent if it has moved.
Vec2 juicerLayer::dropPointOf(const Rect& area) const { return getParent()->convertToWorldSpace(area.center()); }

void juicerLayer::restartHint() { scene().startTips(getTipsBeginPositionInWorld(), getTipsEndPositionInWorld()); }

void juicerLayer::sparkleInJuicer() {
    KXUtils::playParticle(kMagicParticles, this, 0, true, false, juicerDropArea_.center());
}

// ---- The fruits ----

void juicerLayer::bringFruits() {
    // The end of the scene's opening has enabled everything in it.
    enableFruit(false);
    milk_->setEnabled(false, true);
    Common::sound.play(kSlideInSound);
    // The fruits stay disabled until the plate has arrived, so none can be picked up on the way.
    // The shadow does not slide along and is shown at the end.
    fruitPlate_->runAction(sequence(moveTo(kSlideSeconds, fruitPlate_->getSavedPosition()), call([this] {
                                        fruitPlateShadow_->setVisible(true);
                                        restartHint();
                                        enableFruit(true);
                                    })));
}

void juicerLayer::enableFruit(bool enabled) {
    for (KXSprite* fruit : fruits_) fruit->setEnabled(enabled, true);
}

bool juicerLayer::onFruitTouchAble(Node* fruit, KXTouchEvent*) {
    Common::sound.play(kPickUpSound);
    scene().stopTips();
    fruitPlate_->setLocalZOrder(kHeldFruitZ);
    // Disabling all fruits, the held one too, allows one drag at a time. returnFruit or dropFruit
    // enables them again.
    enableFruit(false);
    fruit->setLocalZOrder(kHeldFruitZ);
    fruit->setPosition(fruit->getPosition() + PUtils::kPickUpHop);
    return true;
}

void juicerLayer::onFruitTouchMove(Node* node, KXTouchEvent* event) {
    auto* fruit = static_cast<KXSprite*>(node);
    if (fruit->getPositionWorld().distance(dropPointOf(juicerDropArea_)) >= kFruitCatchDistance) return;
    // Taken out as soon as it is caught, so that enableFruit(true) no longer reaches it and
    // askForMore sees how many are left. With three fruits, the third catch leaves the list empty
    // and the milk follows.
    if (step_ == _gameType::Fruits) std::erase(fruits_, fruit);
    letGoOnTarget(*fruit, *event);
}

void juicerLayer::onFruitTouchEnd(Node* node, KXTouchEvent*) {
    auto* fruit = static_cast<KXSprite*>(node);
    if (fruit->getUserTag() != kDropped) {
        returnFruit(fruit);
    } else if (step_ == _gameType::Fruits) {
        dropFruit(fruit);
    }
}

void juicerLayer::returnFruit(KXSprite* fruit) {
    // The raised z-orders are kept until the fruit is home, so that it flies back in front of its
    // neighbours.
    fruit->runAction(sequence(moveTo(kSlideSeconds, fruit->getSavedPosition()), call([this, fruit] {
                                  fruit->restoreSavedZOrder();
                                  restartHint();
                                  fruitPlate_->restoreSavedZOrder();
                                  if (step_ == _gameType::Fruits) enableFruit(true);
                              })));
}

void juicerLayer::dropFruit(KXSprite* fruit) {
    const auto enterJug = [this] {
        sparkleInJuicer();
        fruitPlate_->restoreSavedZOrder();
        Common::sound.play(kPlopSound);
        Common::sound.play(kWellDoneSound);
    };
    const auto askForMore = [this] {
        enableFruit(true);
        if (fruits_.empty()) {
            gotoNextTool(_gameType::Milk);
        } else {
            restartHint();
        }
    };
    // Half the width is taken off to centre the fruit. For a drop area centred on (500, 300) and a
    // fruit 80 wide, the point is (480, 500); the fall of 250 then ends at a height of 250.
    const Vec2 above = juicerDropArea_.center() + kAboveJuicer - Vec2(fruit->getContentScaleSize().width / 2, 0);
    fruit->restoreSavedZOrder();
    // addToHeap has to run between the fall and the hiding: it reads the position and scale that
    // the fall leaves behind, and its copy takes over as the fruit vanishes.
    fruit->runAction(sequence(moveTo(kFruitAimSeconds, above), call(enterJug),
                              parallel(moveBy(kSlideSeconds, kFruitFall), scaleTo(kSlideSeconds, kFallenFruitScale)),
                              call([this, fruit] { addToHeap(fruit); }), hideNode(), call(askForMore)));
}

void juicerLayer::addToHeap(KXSprite* fruit) {
    KXSprite* copy = KXSprite::createOrEmpty(fruit->getSpriteFileName());
    copy->setScale(fruit->getScale());
    // Converted into the heap's space, so the copy starts where the fruit ended and tumbles from
    // there.
    copy->setPosition(heap_->convertToNodeSpace(fruit->getPositionWorld()));
    // The place is chosen before the copy is added: the second fruit finds one child and takes
    // index 1, (34, 92). Adding first would shift every place by one and read past the table for
    // the last fruit. The heap must therefore start without children.
    copy->runAction(easeBackOut(moveTo(kTumbleSeconds, kHeapPlaces[heap_->getChildren().size()])));
    heap_->addChild(copy);
}

// ---- The milk ----

void juicerLayer::bringMilk() {
    const auto slideMilkIn = [this] {
        Common::sound.play(kSlideInSound);
        milk_->runAction(sequence(moveTo(kSlideSeconds, milk_->getSavedPosition()), call([this] { offerMilk(); })));
    };
    milkShadow_->setLocalZOrder(kBehindZ);
    fruitPlateShadow_->setVisible(false);
    // One after the other: the milk starts to slide in when the plate has gone and is hidden.
    fruitPlate_->runAction(
        sequence(moveTo(kSlideSeconds, {-fruitPlate_->getContentSize().width, 0}), hideNode(), call(slideMilkIn)));
}

void juicerLayer::offerMilk() {
    const auto bounce = [this] { PUtils::playItemBounceEffect(milk_, kBounceRounds, kBounceStepSeconds); };
    milk_->setEnabled(true, true);
    // The waiting timer runs on the station and the bounce on the carton, so stopping them takes
    // two calls; see onMilkTouchAble.
    runActionDelay(kFirstBounceDelay,
                   [this, bounce] { milk_->runAction(repeatForever(sequence(call(bounce), delay(kHintPause)))); });
    restartHint();
}

bool juicerLayer::onMilkTouchAble(Node*, KXTouchEvent*) {
    Common::sound.play(kPickUpSound);
    scene().stopTips();
    // Cancels the bounce that may still be waiting on the station; the next line ends one already
    // running on the carton. With either left out, the carton could bounce in the player's hand.
    stopAllActions();
    milk_->stopAllActions();
    // Caught in mid-bounce, the carton would otherwise stay that size and pour beside the jug.
    milk_->restoreSavedScale();
    milk_->setLocalZOrder(kHeldMilkZ);
    milk_->setEnabled(false, true);
    milk_->setPosition(milk_->getPosition() + PUtils::kPickUpHop);
    milkShadow_->setVisible(false);
    return true;
}

void juicerLayer::onMilkTouchMove(Node*, KXTouchEvent* event) {
    const float distance = milk_->getPositionWorld().distance(dropPointOf(milkDropArea_));
    if (distance < kMilkCatchDistance) letGoOnTarget(*milk_, *event);
}

void juicerLayer::onMilkTouchEnd(Node*, KXTouchEvent*) {
    if (milk_->getUserTag() != kDropped) {
        returnMilk();
    } else if (step_ == _gameType::Milk) {
        pourMilk();
    }
}

void juicerLayer::returnMilk() {
    // The hint comes back after a miss but the bounce does not, since just offerMilk starts it.
    milk_->runAction(sequence(moveTo(kSlideSeconds, milk_->getSavedPosition()), call([this] {
                                  milkShadow_->setVisible(true);
                                  restartHint();
                                  milk_->setEnabled(true, true);
                                  milk_->restoreSavedZOrder();
                              })));
}

void juicerLayer::pourMilk() {
    const auto tip = [this] {
        milk_->restoreSavedZOrder();
        Common::sound.play(kMilkSound);
        milk_->playAnimation(kMilkAnimation, false, kTrack);
        heap_->runAction(sequence(delay(kFruitFloatsAfter), hideNode()));
    };
    const auto finish = [this] {
        Common::sound.stop(kMilkSound);
        Common::sound.play(kWellDoneSound);
        sparkleInJuicer();
        juicerCover_->setVisible(false);
        juicer_->playAnimation(kFullAnimation, false, kTrack);
        gotoNextTool(_gameType::Switch);
    };
    // The carton leaves during the last part of its animation.
    const float pourSeconds = milk_->getAnimationDuration(kMilkAnimation) - kSlideSeconds;
    // finish already starts the next step, yet this sequence goes on to shut the jug. It runs on
    // the carton, so the carton's actions must not be stopped while it slides away.
    milk_->runAction(sequence(
        moveTo(kMilkAimSeconds, milkPourPoint_), call(tip), delay(pourSeconds), call(finish), delay(kSlideSeconds),
        call([this] { juicer_->playAnimation(kCloseAnimation, false, kTrack); }),
        delay(juicer_->getAnimationDuration(kCloseAnimation)), call([] { Common::sound.play(kLidShutSound); })));
}

// ---- The switch ----

void juicerLayer::offerSwitch() {
    // Runs alongside the rest of pourMilk's sequence, which no longer moves the carton by then.
    milk_->runAction(sequence(moveBy(kSlideSeconds, kMilkExit), hideNode()));
    // Held back until the delay is over, when the hint and the bubble effect show that the switch
    // can be used.
    switchOff_->setEnabled(false, true);
    switchOff_->setOnClick(std::bind_front(&juicerLayer::onSwitchClick, this));
    runActionDelay(kSwitchDelay, [this] {
        scene().startBlinkTips(switchOff_->getPositionWorld());
        PUtils::playBubbleEffect(switchOff_);
        switchOff_->setEnabled(true, true);
    });
}

void juicerLayer::onSwitchClick(Node*, KXTouchEvent*) {
    const auto stopStirring = [this] {
        Common::sound.stop(kMotorSound);
        juicer_->stopAllAnimation();
        juicerCover_->setVisible(true);
        PUtils::playParticleForThreeFile(kStirredParticles, kStirredParticles, kStirredParticles, juicerCover_,
                                         juicerCover_->getContentSize().center(), kStirredParticlesZ);
    };
    const auto serve = [this] {
        juicerCover_->setVisible(false);
        scene().setProgressStarNum(1);
        changeSwitch(false);
        gotoNextTool(_gameType::Pouring);
    };
    Common::sound.play(kSwitchSound);
    getParent()->stopAllActions();
    scene().stopTips();
    // The switch works once: nothing in the station enables it again, even though serve shows the
    // off picture before it slides away.
    switchOff_->setEnabled(false, true);
    switchOff_->stopAllActions();
    changeSwitch(true);
    // runMixAction is called while the sequence is being built, so motor and stirring start at
    // once and its result becomes the delay. The cover then shows for the 0.8 seconds between
    // stopStirring and serve.
    runAction(sequence(delay(runMixAction()), call(stopStirring), delay(kSettleSeconds), call(serve)));
}

void juicerLayer::changeSwitch(bool on) {
    // The switch is two pictures in one place, and exactly one of them is visible.
    switchOn_->setVisible(on);
    switchOff_->setVisible(!on);
}

float juicerLayer::runMixAction() {
    Common::sound.play(kMotorSound);
    // The animation loops without end and is stopped by stopStirring. The returned length covers
    // ten rounds: a round of 0.3 seconds gives 3 seconds.
    juicer_->addAnimation(kStirAnimation, true, kTrack);
    return kStirLoops * juicer_->getAnimationDuration(kStirAnimation);
}

// ---- Ready to pour ----

void juicerLayer::setDownJug() {
    const Vec2 away{-VisibleRect::getVisibleSize().width, 0};
    // Both switch pictures go, the hidden one too, so that they stay together.
    for (Node* part : {base_, baseShadow_, switchOff_, switchOn_}) part->runAction(moveBy(kSlideSeconds, away));
    Common::sound.play(kSlideInSound);

    const Size plate = mouldPlate_->getContentScaleSize();
    // Uses the plate's saved position because the plate itself is still waiting off to the left. A
    // plate of 400 by 200 saved at (500, 300) puts the jug at (800, 200).
    const Vec2 beside = mouldPlate_->getSavedPosition() + Vec2(plate.width / 2 + kJugBesidePlate, -plate.height / 2);
    juicer_->runAction(sequence(moveTo(kSlideSeconds, beside), call([this] { coaster_->setVisible(true); }),
                                delay(kSlideSeconds), call([this] {
                                    // The scene's drags return the jug to this new home, so it has
                                    // to be saved before the jug can be touched.
                                    juicer_->saveCurrentPosition();
                                    juicer_->setEnabled(true, true);
                                })));
    runActionDelay(kMouldsDelay, [this] { scene().icePlateMoveIn(); });
}

}  // namespace tavvy
