/*
 * Lets vertical swipes drive the rolling animation of the sheet and the pin, then lets the child
 * carry a cutter to the sheet five times. The sheet never follows the finger: its move handler
 * only starts or resumes the two animations, and lifting pauses them. The completed animation sets
 * rollDone_, which closes the rolling, sends the pin away and slides in the cutter. From there
 * cutCount_ leads: it picks the ring to uncover, and at kRingCount it ends the hints and leads on
 * to the next game.
 */
#include "games/p007/P007_Roll.h"

#include <cmath>

#include "app/Common.h"
#include "app/PLoader.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "framework/node/KXSprite.h"
#include "ui/NoviceFinger.h"

namespace tavvy {
namespace {

using namespace donuts;

const PLoader loader = PLoader::of<P007_Roll>();

constexpr const char* kRollSound = "P007:018";
constexpr const char* kRolledSound = "Common:015";
constexpr const char* kCutSound = "P007:019";
constexpr const char* kRingParticles = "ball.plist";
constexpr const char* kArrowUp = "arrowup";
constexpr const char* kArrowDown = "arrowdown";
constexpr const char* kRingPrefix = "cut";

constexpr float kPinMargin = 400;
constexpr float kCutterMargin = 100;
constexpr float kPinGoneY = -100;
/// A swipe rolls once the finger is this far above or below where it touched down.
constexpr float kRollReach = 30;

constexpr float kFirstArrowWait = 0.8f;
constexpr float kArrowWait = 6;
constexpr float kBeforePinLeaves = 1;
constexpr float kPinLeaveSeconds = 0.6f;
// Counted from the end of the rolling, like the pin's departure. The pin is gone after 1 + 0.6 =
// 1.6 seconds, so the cutter sets out 0.9 seconds later.
constexpr float kBeforeCutter = 2.5f;
constexpr float kToRingSeconds = 0.5f;
constexpr float kHintPassSeconds = 1;
constexpr float kHintWait = 6;
constexpr int kPulseRounds = 1;
constexpr float kPulsePause = 1.5f;

}  // namespace

void P007_Roll::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    playable_ = findNodes();
    if (!playable_) return;
    // The layout place has to be saved before the pin is parked to the right, as the slide in
    // returns to it.
    pinSkeleton_->saveCurrentProperties();
    pinSkeleton_->setPositionX(windowXInParent(*pinSkeleton_, winSize_.width + kPinMargin));
    initSheet();
    initCutter();
}

bool P007_Roll::findNodes() {
    RequiredNodes nodes(sceneJson_);
    surfSkeleton_ = nodes.get<KXSkeletonAnimation>("surf");
    pinSkeleton_ = nodes.get<KXSkeletonAnimation>("pin");
    cutSkeleton_ = nodes.get<KXSkeletonAnimation>("cut");
    arrowUp_ = nodes.get(kArrowUp);
    arrowDown_ = nodes.get(kArrowDown);
    // The nodes are named from 1 and the array counts from 0: "cut1" goes to rings_[0] and "cut5"
    // to rings_[4]. Plain "cut" is the cutter.
    for (int ring = 1; ring <= kRingCount; ++ring) rings_[ring - 1] = nodes.get(kRingPrefix + std::to_string(ring));
    return nodes.allFound();
}

void P007_Roll::initSheet() {
    surfSkeleton_->setToSetupPose();
    // The listener is in place before the first swipe can start the animation whose end it waits
    // for.
    surfSkeleton_->setCompleteListener([this](int track, int) { onRollCompleted(track); });
    // The sheet is move-able only so that onSheetWillMoveTo hears of the finger's movements.
    surfSkeleton_->setMoveAble(true);
    surfSkeleton_->noClickMoveEffect();
    surfSkeleton_->setOnTouchAble([this](Node*, KXTouchEvent*) {
        // Cancels arrows that are still waiting to appear. Arrows already blinking stay until a
        // swipe really rolls.
        stopActionByTag(kArrowHintTag);
        return true;
    });
    surfSkeleton_->setOnWillMoveTo([this](Node*, KXTouchEvent* event) { return onSheetWillMoveTo(event); });
    surfSkeleton_->setOnTouchEnded([this](Node*, KXTouchEvent*) { onSheetTouchEnded(); });
}

void P007_Roll::initCutter() {
    cutSkeleton_->saveCurrentProperties();
    cutSkeleton_->setPositionX(windowXInParent(*cutSkeleton_, winSize_.width + kCutterMargin));
    cutSkeleton_->setMoveAble(true);
    cutSkeleton_->noClickMoveEffect();
    cutSkeleton_->setOnTouchAble([this](Node*, KXTouchEvent*) { return onCutterTouchAble(); });
    cutSkeleton_->setOnWillMoveTo([this](Node*, KXTouchEvent* event) { return onCutterWillMoveTo(event); });
    cutSkeleton_->setOnTouchEnded([this](Node*, KXTouchEvent*) { restoreSkeletonCutPostion(); });
}

void P007_Roll::onGameIntoNormalState() {
    if (!playable_) return;
    playRollTipsAni(kFirstArrowWait);
    Common::sound.play(kSlideInSound);
    pinSkeleton_->restoreSavedPosition(kSlideSeconds, false, true, true);
}

void P007_Roll::onFingerMoveBegin(NoviceFinger* finger) {
    if (playable_ && cutSkeleton_->getPositionWorld().distance(finger->getFromPointWorld()) < kSamePointSlop) {
        PUtils::playNodeScaleAni(cutSkeleton_, kPulseRounds, kPulsePause);
    }
}

// ---- The swipe arrows ----

void P007_Roll::playRollTipsAni(float wait) {
    // The tag lets a touch on the sheet cancel the wait without ending other actions of the scene.
    runAction(sequence(delay(wait), call([this] {
                           PUtils::playNodeBlinkForever(arrowUp_);
                           PUtils::playNodeBlinkForever(arrowDown_);
                       })),
              kArrowHintTag);
}

void P007_Roll::stopBlickAndHide(const std::string& name) {
    // Stops the scene's own actions, among them a waiting arrow hint that would bring the arrow
    // back after it was hidden.
    stopAllActions();
    RequiredNodes nodes(sceneJson_);
    Node* arrow = nodes.get<Node>(name);
    if (!arrow) return;
    arrow->stopAllActions();
    arrow->setVisible(false);
}

void P007_Roll::hideArrows() {
    stopBlickAndHide(kArrowUp);
    stopBlickAndHide(kArrowDown);
}

// ---- Rolling ----

// The sheet itself never moves.
bool P007_Roll::onSheetWillMoveTo(KXTouchEvent* event) {
    // Up and down count alike: an offset of 29 or -29 does nothing, 30 or -30 rolls. After the
    // roll is done, swipes have no effect.
    if (std::abs(event->worldOffset.y) < kRollReach || rollDone_) return false;
    Common::sound.play(kRollSound);
    // The first swipe starts both animations; later ones resume them from where the lift paused
    // them, so progress adds up over several swipes.
    if (!rollStarted_) {
        rollStarted_ = true;
        surfEntry_ = surfSkeleton_->playAnimation(kIdle, false);
        pinEntry_ = pinSkeleton_->playAnimation(kIdle, false);
    } else {
        resumeIfPlaying(surfSkeleton_, surfEntry_);
        resumeIfPlaying(pinSkeleton_, pinEntry_);
    }
    hideArrows();
    return false;
}

void P007_Roll::onSheetTouchEnded() {
    // A touch that isn't rolling has nothing to pause and doesn't set up new arrows.
    if (!isPlaying(surfSkeleton_, kIdle)) return;
    Common::sound.stop(kRollSound);
    pauseIfPlaying(surfSkeleton_, surfEntry_);
    pauseIfPlaying(pinSkeleton_, pinEntry_);
    playRollTipsAni(kArrowWait);
}

void P007_Roll::onRollCompleted(int track) {
    if (track != kTrack || surfSkeleton_->getAnimationName(track) != kIdle || rollDone_) return;
    // Set first, so that neither a further completion nor another swipe gets past the checks on
    // it.
    rollDone_ = true;
    Common::sound.play(kRolledSound);
    PUtils::playParticle(kMagicParticles, sceneJson_, pinSkeleton_->getPosition());
    pinSkeleton_->runAction(sequence(delay(kBeforePinLeaves),
                                     easeBackIn(moveTo(kPinLeaveSeconds, {pinSkeleton_->getPositionX(), kPinGoneY}))));
    // The hint is built in the callback because only then is the cutter at its resting place, from
    // which the finger should set out.
    cutSkeleton_->restoreSavedPosition(kSlideSeconds, false, true, true, kBeforeCutter, [this] {
        startPlayFingerAndDelayForever(cutSkeleton_->getPositionWorld(), surfSkeleton_->getPositionWorld(), kHintWait);
    });
}

// ---- Cutting ----

bool P007_Roll::onCutterTouchAble() {
    // The cutter can't be taken while its cutting animation plays.
    if (isPlaying(cutSkeleton_, kIdle)) return false;
    Common::sound.play(kLiftSound);
    stopMoveFingerTips();
    // A touch may catch the cutter flying home or pulsing from the hint. Stopping the pulse
    // halfway would leave it at an odd size, hence the restored scale.
    cutSkeleton_->stopAllActions();
    cutSkeleton_->restoreSavedScale();
    return true;
}

bool P007_Roll::onCutterWillMoveTo(KXTouchEvent* event) {
    // The cutter's position decides, not its outline: touching the sheet with an edge isn't
    // enough.
    const bool onSheet = surfSkeleton_->getContentRectInWorld().containsPoint(cutSkeleton_->getPositionWorld());
    if (!onSheet || cutCount_ >= kRingCount) return true;
    // Counted on reaching the sheet and not when the ring appears. The first cut makes this 1 and
    // takes rings_[0].
    ++cutCount_;
    // The touch is given up and the cutter disabled, so that the finger doesn't drag it away from
    // the ring it is about to move to.
    cutSkeleton_->cancelThisTouch(event->touch);
    cutSkeleton_->setEnabled(false, true);
    cutRing(rings_[cutCount_ - 1]);
    return false;
}

void P007_Roll::cutRing(KXSprite* ring) {
    const auto cut = [this] {
        Common::sound.play(kCutSound);
        cutSkeleton_->playAnimation(kIdle, false);
    };
    const auto cutOut = [this, ring] {
        PUtils::playParticle(kRingParticles, sceneJson_, ring->getPosition());
        ring->setVisible(true);
        restoreSkeletonCutPostion();
        // cutCount_ was raised before this cut, so the fifth ring is the one that gets past here
        // and ends the step.
        if (cutCount_ < kRingCount) return;
        cutSkeleton_->setMoveAble(false);
        goOn(this, GameNumber::DonutFry);
    };
    // The ring's position is used without conversion, so the cutter and the rings must share one
    // coordinate space. The ring is uncovered only after the cutting animation has run its full
    // length.
    cutSkeleton_->runAction(sequence(moveTo(kToRingSeconds, ring->getPosition()), call(cut),
                                     delay(cutSkeleton_->getAnimationDuration(kIdle)), call(cutOut)));
}

void P007_Roll::restoreSkeletonCutPostion() {
    cutSkeleton_->restoreSavedPosition(kFlyHomeSeconds, false, true, true, 0, [this] {
        // With the last ring cut there is nothing left to hint at.
        if (cutCount_ >= kRingCount) return;
        delayStartMoveFingerTipsForever(cutSkeleton_->getPositionWorld(), surfSkeleton_->getPositionWorld(),
                                        kHintPassSeconds, kHintWait);
    });
}

}  // namespace tavvy
