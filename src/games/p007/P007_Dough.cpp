/*
 * Runs the mixing of the dough as a chain in which each step brings in the next: flour, milk, egg,
 * then the kneading hand. The items are saved at their layout places and the flour, milk, egg dish
 * and hand parked off screen, so that restoreSavedPosition can slide each one in when its turn
 * comes. A dragged item's user tag turns from unused to used when it meets the drop area; from
 * then on a timed action sequence owns it and the touch handlers leave it alone. Kneading advances
 * two animations together, paused and resumed through their stored track entries, until the hand's
 * animation completes.
 */
#include "games/p007/P007_Dough.h"

#include "app/Common.h"
#include "app/PLoader.h"
#include "app/RequiredNodes.h"
#include "app/states/GameState.h"
#include "engine/actions/Actions.h"
#include "framework/node/KXSprite.h"
#include "ui/NoviceFinger.h"

namespace tavvy {
namespace {

using namespace donuts;

const PLoader loader = PLoader::of<P007_Dough>();

constexpr const char* kFlourSound = "P007:016";
constexpr const char* kMilkSound = "P007:015";
constexpr const char* kDoneSound = "Common:015";
constexpr const char* kEggTapSound = "P007:014";
constexpr const char* kEggCrackSound = "P007:013";
constexpr const char* kHandVoice = "P007:007";
constexpr const char* kKneadSound = "P007:017";

// The first three slots belong to the mix skeleton in the bowl; the fourth belongs to the hand.
constexpr const char* kFlourSlot = "mf";
constexpr const char* kMilkSlot = "nn";
constexpr const char* kEggSlot = "jd";
constexpr const char* kHandDoughSlot = "mt";
constexpr const char* kCrackAnimation = "aniEgg2";

// User tags of the flour, milk and egg. An item goes from unused to used once and is never set
// back.
constexpr float kUnused = -1;
constexpr float kUsed = 1;
constexpr float kOffScreenMargin = 300;
constexpr float kHandHiddenY = -300;
constexpr float kHandLeftY = -350;

// Where things go, in the layout's space.
constexpr Vec2 kFlourPourPoint{900, 680};
constexpr Vec2 kMilkPourPoint{709, 620};
constexpr Vec2 kGonePoint{1800, 564};
constexpr float kGoneX = 1800;
/// The egg cracks this far above the place of the yolk in the bowl.
constexpr Vec2 kCrackOffset{3, 406.5f};

constexpr float kToPourSeconds = 0.3f;
constexpr float kBeforePour = 0.15f;
constexpr float kPourFadeSeconds = 1.5f;
constexpr float kPourSeconds = 2;
constexpr float kGoneSeconds = 0.6f;
constexpr float kBeforeCrack = 0.1f;
constexpr float kAfterCrack = 0.5f;
constexpr float kBowlSeconds = 0.5f;
constexpr float kKneadPause = 1.5f;
constexpr float kBeforeLeaving = 0.5f;

constexpr float kHintInterval = 2;
constexpr float kHintPassSeconds = 1;
constexpr float kHintWait = 8;
constexpr float kSecondHintDelay = 1.5f;
constexpr int kSecondHintPasses = 2;
constexpr int kPulseRounds = 1;
constexpr float kPulsePause = 1.5f;

// The exact comparison of floats holds because the tag is only ever set to one of the two
// constants.
bool isUnused(const KXBase* item) { return item->getUserTag() == kUnused; }

}  // namespace

void P007_Dough::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    // With a node missing, playable_ stays false: no handlers are installed here and
    // onGameIntoNormalState brings nothing in.
    playable_ = findNodes();
    if (!playable_) return;
    initEvent("flour", kFlourTag);
    initEvent("milk", kMilkTag);
    // Saving must come before the move off screen, since the saved place is where slideInNext
    // later brings the dish. In the other order it would "return" to its parking place.
    eggDish_->saveCurrentProperties();
    eggDish_->setPositionX(windowXInParent(*eggDish_, winSize_.width + kOffScreenMargin));
    for (const char* slot : {kMilkSlot, kFlourSlot, kEggSlot}) setMixSlotVisible(slot, false);
    bowlLayer_->nodeInstance()->setIgnoreAnchorPointForPosition(false);
    // World position of the board, the target of the finger hints. onHandArrived reads it again
    // after the bowl's layer has been moved and scaled.
    boardPosition_ = board_->getPositionWorld();
    initEgg();
    hand_->saveCurrentProperties();
    hand_->setPositionY(kHandHiddenY);
    // The dough in the hand stays hidden until the hand has arrived.
    hand_->setSlotOpacity(kHandDoughSlot, 0);
}

bool P007_Dough::findNodes() {
    RequiredNodes nodes(sceneJson_);
    flour_ = nodes.get<KXSkeletonAnimation>("flour");
    milk_ = nodes.get<KXSkeletonAnimation>("milk");
    egg_ = nodes.get<KXSkeletonAnimation>("egg");
    mixSkeleton_ = nodes.get<KXSkeletonAnimation>("mix");
    hand_ = nodes.get<KXSkeletonAnimation>("hand");
    eggDish_ = nodes.get("eggdish");
    board_ = nodes.get("caiban");
    bowlLayer_ = nodes.get<KXBase>("layer");
    dropArea_ = nodes.get<Node>("check");
    return nodes.allFound();
}

void P007_Dough::initGameState() { setGameState(PlayNpcAniState::create()); }

// Sets up the flour and the milk with the same three handlers. The tag is what later tells them
// apart in playPourFlourAni, which picks the sound, slot and pouring point by it.
void P007_Dough::initEvent(const std::string& name, int tag) {
    RequiredNodes nodes(sceneJson_);
    auto* item = nodes.get<KXSkeletonAnimation>(name);
    if (!item) return;
    item->setMoveAble(true);
    item->setTag(tag);
    item->setUserTag(kUnused);
    item->noClickMoveEffect();
    item->setOnTouchAble(std::bind_front(&P007_Dough::onSkeletonTouchAble, this));
    item->setOnWillMoveTo(std::bind_front(&P007_Dough::onSkeletonWillMoveTo, this));
    item->setOnTouchEnded(std::bind_front(&P007_Dough::onSkeletonTouchEnded, this));
    // The layout place is saved first and the item parked afterwards; both the first slide in and
    // the flight home after a missed drop go to this saved place.
    item->saveCurrentProperties();
    item->setPositionX(windowXInParent(*item, winSize_.width + kOffScreenMargin));
}

// The egg is saved where the layout puts it and is not parked itself; only its dish is moved off
// screen.
void P007_Dough::initEgg() {
    egg_->setMoveAble(true);
    egg_->noClickMoveEffect();
    egg_->setUserTag(kUnused);
    egg_->saveCurrentProperties();
    egg_->setOnTouchAble(std::bind_front(&P007_Dough::onEggTouchAble, this));
    egg_->setOnWillMoveTo(std::bind_front(&P007_Dough::onEggWillMoveTo, this));
    egg_->setOnTouchEnded(std::bind_front(&P007_Dough::onEggTouchEnded, this));
}

void P007_Dough::onGameIntoNormalState() {
    if (!playable_) return;
    Common::sound.play(kSlideInSound);
    // The shadow and the hint wait for the end of the slide, so the shadow isn't shown at the
    // resting place before the flour is there.
    flour_->restoreSavedPosition(kSlideSeconds, false, true, true, 0, [this] {
        setNodeShadowVisible(flour_, true);
        playFingerAction("flour", true, kHintInterval);
    });
}

// ---- Hints ----

void P007_Dough::stopFingerAction() {
    // Two hints may be pending: the endless one of the finger tips and the delayed one that runs
    // as a tagged action of the scene. Both have to go, or a finger would appear while the child
    // is already dragging.
    stopMoveFingerTips();
    stopActionByTag(kSecondHintTag);
}

// Shows the way from the item's place to the board. The endless hint is always set up; with repeat
// an earlier one of two passes is added after 1.5 seconds, and only that one uses interval.
void P007_Dough::playFingerAction(const std::string& name, bool repeat, float interval) {
    stopFingerAction();
    RequiredNodes nodes(sceneJson_);
    auto* item = nodes.get<KXBase>(name);
    if (!item) return;
    // The saved position is used and not the current one, because onSkeletonTouchEnded calls this
    // while the item is still flying home.
    const Vec2 start = PUtils::getPositionInWorldFromPoint(item->nodeInstance(), item->getSavedPosition());
    delayStartMoveFingerTipsForever(start, boardPosition_, kHintPassSeconds, kHintWait);
    if (!repeat) return;
    runAction(sequence(delay(kSecondHintDelay), call([this, start, interval] {
                           startMoveFingerTips(start, boardPosition_, kSecondHintPasses, interval);
                       })),
              kSecondHintTag);
}

// The three names are tried in turn, and an item pulses only if the finger sets out from within
// kSamePointSlop of it.
void P007_Dough::onFingerMoveBegin(NoviceFinger* finger) {
    for (const char* name : {"flour", "milk", "eggdish"}) {
        playNodeScaleWhenFingerMove(name, finger->getFromPointWorld(), boardPosition_);
    }
}

// Only the start of the finger's way decides.
void P007_Dough::playNodeScaleWhenFingerMove(const std::string& name, Vec2 from, [[maybe_unused]] Vec2 to) {
    RequiredNodes nodes(sceneJson_);
    Node* node = nodes.get<Node>(name);
    if (node && node->getWorldPosition().distance(from) < kSamePointSlop)
        PUtils::playNodeScaleAni(node, kPulseRounds, kPulsePause);
}

void P007_Dough::setMixSlotVisible(const std::string& slot, bool visible) {
    mixSkeleton_->setSlotOpacity(slot, visible ? kOpaque : 0);
}

void P007_Dough::setNodeShadowVisible(Node* node, bool visible) {
    PUtils::setNodeShadowVisible(sceneJson_, node, visible);
}

// ---- Flour and milk ----

bool P007_Dough::onSkeletonTouchAble(Node* node, KXTouchEvent* event) {
    // A used item can't be picked up again while its pouring sequence moves it.
    if (!isUnused(KXBase::convertToKXBase(node))) return false;
    Common::sound.play(kLiftSound);
    stopFingerAction();
    setNodeShadowVisible(node, false);
    // The item jumps to the finger at once, so that it is dragged from there and not from where it
    // stood.
    node->setPosition(event->location);
    return true;
}

bool P007_Dough::onSkeletonWillMoveTo(Node* node, KXTouchEvent*) {
    auto* item = static_cast<KXSkeletonAnimation*>(node);
    // True lets the item follow the finger; false holds it back, which is wanted once the drop
    // area is reached and the pouring takes over.
    if (!isUnused(item) || !PUtils::isOneCollideWithOne(node, dropArea_)) return true;
    // Actions still running on the item are ended before the pouring sequence starts, as two
    // movements would pull it to different places.
    item->stopAllActions();
    item->setMoveAble(false);
    if (item->getTag() == kFlourTag || item->getTag() == kMilkTag) {
        // Marked as used before the finger lifts: onSkeletonTouchEnded then returns early instead
        // of sending the item home in the middle of the pouring.
        item->setUserTag(kUsed);
        playPourFlourAni(item);
    }
    return false;
}

void P007_Dough::onSkeletonTouchEnded(Node* node, KXTouchEvent*) {
    auto* item = KXBase::convertToKXBase(node);
    // Only an item that missed the drop area flies home; a used one is already on its way to the
    // bowl.
    if (!isUnused(item)) return;
    Common::sound.play(kPutBackSound);
    item->restoreSavedPosition(kFlyHomeSeconds, false, true, true, 0,
                               [this, node] { setNodeShadowVisible(node, true); });
    playFingerAction(sceneJson_->getSubKeyByNode(node), false, kHintInterval);
}

// The whole run takes about 3.05 seconds: 0.3 to the pouring point, 0.15 of rest, 2 of pouring and
// 0.6 to leave. The slot's fade of 1.5 seconds ends within the pouring, so the bowl is filled
// before the item goes.
void P007_Dough::playPourFlourAni(KXSkeletonAnimation* skeleton) {
    const bool isFlour = skeleton->getTag() == kFlourTag;
    const auto pour = [this, skeleton, isFlour] {
        Common::sound.play(isFlour ? kFlourSound : kMilkSound);
        skeleton->playAnimation(kIdle, false);
        mixSkeleton_->slotFadeIn(isFlour ? kFlourSlot : kMilkSlot, kPourFadeSeconds);
    };
    const auto poured = [this] {
        Common::sound.stop(kFlourSound);
        Common::sound.stop(kDoneSound);
        Common::sound.play(kWellDoneSound);
        PUtils::playParticle(kMagicParticles, board_->getParent(), board_->getPosition());
    };
    skeleton->runAction(sequence(moveTo(kToPourSeconds, isFlour ? kFlourPourPoint : kMilkPourPoint), delay(kBeforePour),
                                 call(pour), delay(kPourSeconds), call(poured), moveTo(kGoneSeconds, kGonePoint),
                                 call([this, skeleton] { slideInNext(skeleton); })));
}

// The flour calls in the milk; otherwise it was the milk that was poured, and the egg dish
// follows.
void P007_Dough::slideInNext(KXSkeletonAnimation* poured) {
    Common::sound.play(kSlideInSound);
    if (poured == flour_) {
        milk_->restoreSavedPosition(kSlideSeconds, false, true, true, 0, [this] {
            setNodeShadowVisible(milk_, true);
            playFingerAction("milk", true, kHintInterval);
        });
    } else {
        eggDish_->restoreSavedPosition(kSlideSeconds, false, true, true, 0,
                                       [this] { playFingerAction("eggdish", true, kHintInterval); });
    }
}

// ---- The egg ----

bool P007_Dough::onEggTouchAble(Node* node, KXTouchEvent* event) {
    if (!isUnused(egg_)) return false;
    Common::sound.play(kLiftSound);
    stopFingerAction();
    node->setPosition(event->location);
    return true;
}

bool P007_Dough::onEggWillMoveTo(Node*, KXTouchEvent*) {
    if (!isUnused(egg_) || !PUtils::isOneCollideWithOne(egg_, dropArea_)) return true;
    // The tag is set before crackEgg, which also keeps this handler from starting a second crack
    // and onEggTouchEnded from sending the egg home.
    egg_->setUserTag(kUsed);
    egg_->setMoveAble(false);
    crackEgg();
    return false;
}

void P007_Dough::onEggTouchEnded(Node*, KXTouchEvent*) {
    if (!isUnused(egg_)) return;
    Common::sound.play(kPutBackSound);
    egg_->restoreSavedPosition(kFlyHomeSeconds, false, true, true, 0,
                               [this] { playFingerAction("eggdish", false, kHintInterval); });
}

void P007_Dough::crackEgg() {
    // The slot's world position is turned into the space of the egg's parent, because moveTo works
    // there. With the slot at (500, 200) in that space the egg goes to (503, 606.5).
    const Vec2 target = egg_->getParent()->convertToNodeSpace(mixSkeleton_->getSlotWorldPosition(kEggSlot));
    const auto crack = [this] {
        Common::sound.play(kEggTapSound);
        Common::sound.play(kEggCrackSound);
        egg_->playAnimation(kCrackAnimation, false);
    };
    const auto cracked = [this] {
        setMixSlotVisible(kEggSlot, true);
        // The egg is hidden and not removed, since the sequence running on it still has to centre
        // the bowl and bring the hand.
        egg_->setVisible(false);
        eggDish_->runAction(moveTo(kGoneSeconds, {kGoneX, eggDish_->getPositionY()}));
        Common::sound.play(kDoneSound);
        PUtils::playParticle(kMagicParticles, board_->getParent(), board_->getPosition());
    };
    const auto centreBowl = [this] {
        Node* layer = bowlLayer_->nodeInstance();
        // Only x changes: the middle of the window is converted into the space of the layer's
        // parent, and the height is kept.
        const Vec2 middle{windowXInParent(*layer, winSize_.width * 0.5f), layer->getPositionY()};
        layer->runAction(parallel(moveTo(kBowlSeconds, middle), scaleTo(kBowlSeconds, 1)));
    };
    egg_->stopAllActions();
    // The wait for the crack is the animation's own length, so the yolk shows in the bowl just as
    // the shell has opened. The bowl moves by an action on another node, which this sequence
    // doesn't wait for by itself; the second kBowlSeconds delay holds the hand back until the bowl
    // rests.
    egg_->runAction(sequence(moveTo(kToPourSeconds, target + kCrackOffset), delay(kBeforeCrack), call(crack),
                             delay(egg_->getAnimationDuration(kCrackAnimation)), call(cracked), delay(kAfterCrack),
                             call(centreBowl), delay(kBowlSeconds), call([this] { bringHand(); })));
}

// ---- Kneading ----

void P007_Dough::bringHand() {
    Common::sound.play(kHandVoice);
    hand_->restoreSavedPosition(kSlideSeconds, false, true, true, 0, [this] { onHandArrived(); });
}

void P007_Dough::onHandArrived() {
    // The bowl's layer has been moved and scaled since initSceneJson, so the hint needs a fresh
    // position.
    boardPosition_ = board_->getPositionWorld();
    delayStartBlinkFingerTipsForever(boardPosition_, 0);
    hand_->setSlotOpacity(kHandDoughSlot, kOpaque);
    board_->noClickMoveEffect();
    board_->setClickAble(true);
    // Move-able only so that every movement of the finger is heard; the board never moves.
    board_->setMoveAble(true);
    board_->setOnTouchAble([this](Node*, KXTouchEvent*) {
        // A new touch within 1.5 seconds of lifting cancels the pending pause. Lifting and
        // pressing again after one second therefore kneads on without a break.
        stopActionByTag(kKneadPauseTag);
        playHandMakeDoughAni();
        return true;
    });
    board_->setOnWillMoveTo([](Node*, KXTouchEvent*) {
        Common::sound.play(kKneadSound);
        return false;
    });
    board_->setOnTouchEnded([this](Node*, KXTouchEvent*) {
        // Once the kneading is over there is nothing left to pause.
        if (!board_->isClickAble()) return;
        // The pause comes late on purpose of the tag: short gaps between strokes don't stop the
        // hand, and kKneadPauseTag lets the next touch cancel it.
        runAction(sequence(delay(kKneadPause), call([this] { pauseKneading(); })), kKneadPauseTag);
    });
}

void P007_Dough::playHandMakeDoughAni() {
    if (!board_->isClickAble()) return;
    stopFingerAction();
    // Both entries being set means that the kneading has begun. Later touches must resume them, as
    // playing again would start the dough from the beginning.
    if (handEntry_ && mixEntry_) {
        resumeIfPlaying(hand_, handEntry_);
        resumeIfPlaying(mixSkeleton_, mixEntry_);
        return;
    }
    handEntry_ = hand_->playAnimation(kIdle, false);
    mixEntry_ = mixSkeleton_->playAnimation(kIdle, false);
    // Only the hand's animation reports the end; the mix skeleton just runs alongside it.
    hand_->setCompleteListener([this](int track, int) { onHandCompleted(track); });
}

void P007_Dough::pauseKneading() {
    Common::sound.stop(kKneadSound);
    // The entries are null until the first touch has started the animations.
    if (!handEntry_ || !mixEntry_) return;
    pauseIfPlaying(hand_, handEntry_);
    pauseIfPlaying(mixSkeleton_, mixEntry_);
}

void P007_Dough::onHandCompleted(int track) {
    // Other tracks and animations are ignored, and the board's flag, cleared just below, lets the
    // end be handled only once.
    if (hand_->getAnimationName(track) != kIdle || track != kTrack || !board_->isClickAble()) return;
    // Ends a pending kneading pause along with the scene's other actions. It has to stand before
    // the runAction below, which would otherwise be stopped too.
    stopAllActions();
    board_->setEnabled(false, true);
    board_->setClickAble(false);
    setEnabled(false, true);
    runAction(sequence(delay(kBeforeLeaving), call([this] {
                           hand_->runAction(moveTo(kSlideSeconds, {hand_->getPositionX(), kHandLeftY}));
                           PUtils::playParticle(kMagicParticles, board_->getParent(), board_->getPosition());
                           goOn(this, GameNumber::DonutRoll);
                       })));
}

}  // namespace tavvy
