/*
 * Handles the first step, in which the child drags the loose pieces onto the grey inner ribs.
 * Picking a piece up stops the hints; dropping it either fits it to its rib or sends it home, and
 * both paths start the hints again when their animation ends. The seventh fitted piece opens the
 * blade step and, after a short celebration, makes the fan ready. A piece's moveable flag doubles
 * as the mark that it is still loose, which is how the hints find the next one.
 */
#include "app/Common.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "games/p003/P003_Dinette.h"

namespace tavvy {
namespace {

constexpr const char* kWelcomeVoice = "P003:007";
constexpr const char* kFrameDoneVoice = "P003:008";
constexpr const char* kMissSound = "Common:043";

/// Beyond both ends of a piece.
constexpr float kExtraReach = 25;
constexpr float kCarryTilt = -20;
constexpr float kTiltSeconds = 0.2f;
constexpr float kRibCalmSeconds = 0.1f;
constexpr float kReturnSeconds = 0.5f;
constexpr int kFitParticleZ = 10;
constexpr ProgressStar kFrameStars = 1;
constexpr float kAdmireSeconds = 1;
constexpr float kCheerSeconds = 0.5f;

constexpr int kFirstHintTag = 3305;
constexpr int kPulseHintTag = 3306;
constexpr float kFirstHintWait = 0.5f;
constexpr float kFirstHintPeriod = 8;
constexpr float kHintPeriod = 6;
constexpr int kFingerPasses = 2;
constexpr float kFingerPause = 1;
constexpr int kPulseRounds = 2;
constexpr float kPulsePause = 1.5f;

/// Where a piece's anchor lies once it covers its rib. The rib's own position is the rivet, where no piece fits.
Vec2 restingPlace(const Node& piece, const Node& rib) {
    // With a rib 40 wide and 500 high and a piece anchored at half its height, this is the rib's
    // point (20, 250), returned in world coordinates.
    const Size size = rib.getContentSize();
    return rib.convertToWorldSpace({size.width / 2, size.height * piece.getAnchorPoint().y});
}

void stopPulse(KXSprite& stick) {
    stick.setEnabled(true, true);
    // The saved scale is restored only if a pulse was cut off, as it may have stopped at any size.
    if (!stick.getActionByTag(PUtils::kScaleActionTag)) return;
    stick.stopActionByTag(PUtils::kScaleActionTag);
    stick.restoreSavedScale();
}

}  // namespace

void P003_Dinette::initEvent() {
    for (int rib = DinetteLayer::kFirstInnerRib; rib <= DinetteLayer::kLastInnerRib; ++rib) {
        KXSprite* piece = pieceFor(rib);
        if (!piece) continue;
        const Size size = piece->getContentSize();
        piece->setMoveAble(true);
        piece->noClickMoveEffect();
        piece->saveCurrentProperties();
        piece->setUserTag(static_cast<float>(rib));
        // Makes a thin piece easier to grab: one 400 high reacts from -25 to 425, a height of 450.
        piece->setCustomizeTouchRect({0, -kExtraReach, size.width, size.height + 2 * kExtraReach});
        piece->setOnTouchAble([this, piece](Node*, KXTouchEvent*) {
            pickUpPiece(*piece);
            return true;
        });
        piece->setOnTouchEnded([this, piece, rib](Node*, KXTouchEvent*) { dropPiece(*piece, rib); });
    }
}

void P003_Dinette::onGameIntoNormalState() {
    if (!fan_) return;
    playFingerTipsWithChoose(kFirstHintWait, true);
    Common::sound.play(kWelcomeVoice);
}

void P003_Dinette::pickUpPiece(KXSprite& piece) {
    Common::sound.play(kPickUpSound);
    stopPlayMoveTips();
    // Also cancels this piece's flight home, whose last call would start the hints again while the
    // child carries it.
    piece.stopAllActions();
    piece.runAction(rotateTo(kTiltSeconds, kCarryTilt));
    piece.restoreSavedScale();
}

void P003_Dinette::dropPiece(KXSprite& piece, int rib) {
    if (!isInLineWithRib(piece, rib)) return returnPiece(piece);
    ++placedRibs_;
    fitPiece(piece, rib);
    // The count was raised before this test, so the seventh piece ends the step at once, while it
    // is still settling on its rib.
    if (placedRibs_ == DinetteLayer::kInnerRibCount) finishRibs();
}

void P003_Dinette::fitPiece(KXSprite& piece, int rib) {
    KXSprite* slot = fan_->getBoneFromIndex(rib);
    // Stops a pulse that may still run on the rib, then eases it back to its normal size.
    slot->stopAllActions();
    slot->restoreSavedScale(kRibCalmSeconds);
    Common::sound.play(kWellDoneSound);

    piece.setEnabled(false, true);
    // Marks the piece as placed. This has to happen before the hints are chosen again, or they
    // would point at it once more.
    piece.setMoveAble(false);
    piece.stopAllActions();
    piece.runAction(sequence(settleOnRib(piece, *slot), hideNode(), call([this, slot] {
                                 slot->setGrayEnabled(false, true);
                                 playFingerTipsWithChoose(0, false);
                             })));
    PUtils::playParticelFromNodeCenter("magic.plist", slot, kFitParticleZ);
}

void P003_Dinette::returnPiece(KXSprite& piece) {
    Common::sound.play(kMissSound);
    // The hints wait for the end of the flight because they take the piece's position as their
    // start.
    piece.runAction(sequence(
        parallel(moveTo(kReturnSeconds, piece.getSavedPosition()), rotateTo(kReturnSeconds, piece.getSavedRotation())),
        call([this] { playFingerTipsWithChoose(0, false); })));
}

void P003_Dinette::finishRibs() {
    Common::sound.play(kWellDoneSound);
    stopPlayMoveTips();
    setProgressStarNum(kFrameStars);
    startBlades();

    const auto cheer = [this] {
        Common::sound.play(kFrameDoneVoice);
        PUtils::playParticelFromNodeCenter("yellowstar.plist", fan_);
    };
    // The last piece needs 0.65 s to settle, so the wait of 1 s keeps the fan still until it has
    // landed. Ready follows after 1 + 0.5 + 0.5 = 2 s; until then the blade picker's taps and
    // drags have no effect.
    fan_->stopAllActions();
    fan_->runAction(sequence(delay(kAdmireSeconds), moveTo(kReturnSeconds, fan_->getSavedPosition()), call(cheer),
                             delay(kCheerSeconds), call([this] { fan_->setDinetState(DinetteState::Ready); })));
}

// ---- Hints ----

void P003_Dinette::playFingerTipsWithChoose(float wait, bool animated) {
    // Also false for a piece that the layout lacks, so such a rib gets no hint.
    const auto isLoose = [this](int rib) { return pieceFor(rib) && pieceFor(rib)->isMoveAble(); };
    int rib = DinetteLayer::kFirstInnerRib;
    while (rib <= DinetteLayer::kLastInnerRib && !isLoose(rib)) ++rib;
    // Nothing is loose after the last piece, so its closing call starts no new hints.
    if (rib > DinetteLayer::kLastInnerRib) return;

    const Vec2 from = pieceFor(rib)->getPositionWorld();
    const Vec2 to = restingPlace(*pieceFor(rib), *fan_->getBoneFromIndex(rib));
    // The points are copied here and stay fixed for every repeat.
    const auto remindEvery = [=, this](float period) {
        delayStartMoveFingerTipsForever(from, to, kFingerPause, period);
        playBoneScaleTips(rib, period);
    };
    // The wait has no effect in this case; the first reminder comes after a full period of 6 s.
    if (!animated) return remindEvery(kHintPeriod);

    const auto demonstrate = [=, this] {
        remindEvery(kFirstHintPeriod);
        startMoveFingerTips(from, to, kFingerPasses, kFingerPause);
        playBoneScaleAction(rib);
    };
    // Tagged so that picking up a piece during the wait cancels the demonstration.
    runAction(sequence(delay(wait), call(demonstrate)), kFirstHintTag);
}

void P003_Dinette::playBoneScaleTips(int rib, float period) {
    // Keeps a single reminder loop alive, so an earlier rib stops pulsing when the hint moves on.
    stopActionByTag(kPulseHintTag);
    runAction(repeatForever(sequence(delay(period), call([this, rib] { playBoneScaleAction(rib); }))), kPulseHintTag);
}

void P003_Dinette::playBoneScaleAction(int rib) {
    PUtils::playNodeScaleAni(fan_->getBoneFromIndex(rib), kPulseRounds, kPulsePause);
    PUtils::playNodeScaleAni(pieceFor(rib), kPulseRounds, kPulsePause);
}

// Stops the loops on the scene and then the pulses on the sticks. It goes through all inner ribs
// because the hinted one isn't remembered.
void P003_Dinette::stopPlayMoveTips() {
    stopMoveFingerTips();
    stopActionByTag(kFirstHintTag);
    stopActionByTag(kPulseHintTag);
    for (int rib = DinetteLayer::kFirstInnerRib; rib <= DinetteLayer::kLastInnerRib; ++rib) {
        stopPulse(*fan_->getBoneFromIndex(rib));
        if (KXSprite* piece = pieceFor(rib)) stopPulse(*piece);
    }
}

}  // namespace tavvy
