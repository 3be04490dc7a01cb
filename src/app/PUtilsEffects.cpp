/*
 * Builds the short or looping animations that draw the eye to a node, and runs them on it. The
 * scaling effects made by playAroundSavedScale start from the node's saved scale, not its current
 * one, so restarting one halfway doesn't make the size drift. Tags let a method find or replace
 * its own effect, while those that call stopAllActions, directly or through runAlone, end whatever
 * else the node was doing.
 */
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "framework/node/KXActions.h"

namespace tavvy {
namespace {

constexpr float kBounceSettleSteps = 0.667f;
// Has to match the steps in bounce, four full ones and a shorter last one: with steps of 0.3 s a
// bounce lasts about 1.4 s.
constexpr float kBounceSteps = 4 + kBounceSettleSteps;
constexpr float kPulseHalfSeconds = 0.15f;
constexpr int kPulsesARound = 3;
constexpr float kHopHeight = 60;
constexpr float kVanishSeconds = 0.5f;

// The axes take turns at being scaled by the factor: from {1, 1} with 0.9 the node goes to (0.9,
// 1), then to (1, 0.9), and so on.
ActionPtr squashAndStretch(Vec2 scale, float factor) {
    return repeatForever(sequence(scaleTo(1, scale.x * factor, scale.y), scaleTo(1, scale.x, scale.y * factor)));
}

// Replaces the node's effect of this tag by one made for its saved scale.
void playAroundSavedScale(Node* node, int tag, const std::function<ActionPtr(float scale)>& effect) {
    const KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    // The old effect has to go first, or two would set the scale at once.
    node->stopActionByTag(tag);
    node->runAction(effect(base->getSavedScale()), tag);
}

void returnToSavedPosition(Node* node) {
    KXBase* base = KXBase::convertToKXBase(node);
    // A saved position of (0, 0) counts as none, so such a node stays where it is.
    if (base && base->getSavedPosition() != Vec2()) base->restoreSavedPosition();
}

Action* runAlone(Node* node, const ActionPtr& action) {
    node->stopAllActions();
    return node->runAction(action);
}

}  // namespace

ActionPtr PUtils::bounce(float scale, float stepSeconds) {
    // The swings narrow from 20 to 10 percent around the scale and the last step lands on it
    // exactly, so that rounds can follow each other without drift.
    return sequence(scaleTo(stepSeconds, 1.2f * scale), scaleTo(stepSeconds, 0.8f * scale),
                    scaleTo(stepSeconds, 1.1f * scale), scaleTo(stepSeconds, 0.9f * scale),
                    scaleTo(kBounceSettleSteps * stepSeconds, scale));
}

ActionPtr PUtils::pulses(float scale, int count, float peak) {
    return repeat(sequence(scaleTo(kPulseHalfSeconds, peak * scale), scaleTo(kPulseHalfSeconds, scale)), count);
}

float PUtils::playItemBounceEffect(Node* node, float stepSeconds, ActionPtr done) {
    return playItemBounceEffect(node, 1, stepSeconds, std::move(done));
}

// The action `done` is part of the repeated sequence, so it runs after each round, not once at the
// end. The returned time counts the bounces alone: 2 rounds with steps of 0.3 s give about 2.8 s.
float PUtils::playItemBounceEffect(Node* node, int rounds, float stepSeconds, ActionPtr done) {
    playAroundSavedScale(node, kBounceActionTag,
                         [&](float scale) { return repeat(sequence(bounce(scale, stepSeconds), done), rounds); });
    return static_cast<float>(rounds) * stepSeconds * kBounceSteps;
}

Action* PUtils::playBubbleEffect(Node* node) { return runAlone(node, squashAndStretch({1, 1}, kBubbleSquash)); }

// The scale is read before runAlone stops anything, so a call in the middle of another scaling
// takes that moment's scale as its base.
Action* PUtils::playBubbleEffectWithCurrentScale(Node* node, float factor) {
    return runAlone(node, squashAndStretch({node->getScaleX(), node->getScaleY()}, factor));
}

void PUtils::playNodeWaveEffect(Node* node, int rounds, const ActionPtr& done) {
    constexpr float kStepSeconds = 0.2f;
    constexpr float kTilt = 10;
    KXBase* base = KXBase::convertToKXBase(node);
    // A wave that is still running is left to finish, not restarted.
    if (!base || node->getActionByTag(kWaveActionTag)) return;
    node->stopAllActions();
    base->restoreSavedRotation(kStepSeconds);
    // The turns add up to zero (10 - 20 + 10), so a round adds no lasting tilt; `done` runs after
    // each round.
    const ActionPtr wave = sequence(rotateBy(kStepSeconds, kTilt), rotateBy(2 * kStepSeconds, -2 * kTilt),
                                    rotateBy(kStepSeconds, kTilt), done);
    node->runAction(repeat(wave, rounds), kWaveActionTag);
}

void PUtils::playSuspenEffect(Node* node) {
    constexpr Vec2 kLift{0, 15};
    node->stopActionByTag(kFloatActionTag);
    // The lift is relative, so one stopped halfway leaves the node raised. Going back first keeps
    // restarts from creeping upwards.
    returnToSavedPosition(node);
    node->runAction(repeatForever(sequence(moveBy(1, kLift), moveBy(1, -kLift))), kFloatActionTag);
}

void PUtils::playSuspenEffect(Node* node, float wait) {
    delayPlayFunc(node, call([node] { playSuspenEffect(node); }), wait);
}

void PUtils::playNodeJumpEffectWithHeight(Node* node, int rounds, float height) {
    if (node->getActionByTag(kJumpActionTag)) return;
    returnToSavedPosition(node);
    // runAlone takes no tag, so the action carries its own for the check above to find. The jump
    // has no offset and lands where it began.
    runAlone(node, tagged(kJumpActionTag, repeat(jumpBy(0.5f, {}, height, 2), rounds)));
}

void PUtils::playNodeJumpEffect(Node* node, int rounds) { playNodeJumpEffectWithHeight(node, rounds, kHopHeight); }

void PUtils::playNodeScaleAniWithMaxScale(Node* node, int rounds, float pause, float peak) {
    playAroundSavedScale(node, kScaleActionTag, [=](float scale) {
        return repeat(sequence(pulses(scale, kPulsesARound, peak), delay(pause)), rounds);
    });
}

void PUtils::playNodeScaleAni(Node* node, int rounds, float pause) {
    playNodeScaleAniWithMaxScale(node, rounds, pause, kPulsePeak);
}

// Waits before the first pulses, where playNodeScaleAniForeverFirst pulses at once. These and
// playNodeScaleAni share a tag, so starting one replaces another and stopNodeScaleAction ends
// whichever runs.
void PUtils::playNodeScaleAniForever(Node* node, float pause) {
    playAroundSavedScale(node, kScaleActionTag, [=](float scale) {
        return repeatForever(sequence(delay(pause), pulses(scale, kPulsesARound)));
    });
}

void PUtils::playNodeScaleAniForeverFirst(Node* node, float pause) {
    playAroundSavedScale(node, kScaleActionTag, [=](float scale) {
        return repeatForever(sequence(pulses(scale, kPulsesARound), delay(pause)));
    });
}

void PUtils::stopNodeScaleAction(Node* node) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    node->stopActionByTag(kScaleActionTag);
    // Comes after the stop, or the running pulse would write over the restored scale.
    base->restoreSavedScale();
}

Action* PUtils::playNodeBlinkForever(Node* node) {
    // Stopping an earlier blink puts back the visibility that it found.
    node->stopAllActions();
    // Has to follow the stop, which may have put back a hidden state.
    node->setVisible(true);
    return node->runAction(repeatForever(blink(2, 4)));
}

// Ends after the given rounds of three flashes each and leaves the node fully transparent, as it
// was at the start.
void PUtils::playNodeCircleTipForever(Node* node, int rounds, float pause, float stepDelay) {
    constexpr float kFadeSeconds = 0.3f;
    if (!node) return;
    node->setOpacity(0);
    const ActionPtr flash = sequence(delay(stepDelay), fadeIn(kFadeSeconds), delay(stepDelay), fadeOut(kFadeSeconds));
    node->runAction(repeat(sequence(repeat(flash, 3), delay(pause)), rounds));
}

// The wait is an action of the node itself, so stopping all the node's actions before it is over
// drops `done` too.
void PUtils::delayPlayFunc(Node* node, const ActionPtr& done, float wait) {
    node->runAction(sequence(delay(wait), done));
}

// The node stays in its parent, hidden, disabled, shrunk and 100 higher, so showing it again means
// undoing each of these. The returned time lets a caller wait for the end.
float PUtils::ereasePhotLikeIphone(Node* node) {
    node->runAction(sequence(KXActionSetEnabled::create(false, true),
                             easeExpoIn(parallel(scaleTo(kVanishSeconds, 0.1f), moveBy(kVanishSeconds, {0, 100}))),
                             hideNode()));
    return kVanishSeconds;
}

void PUtils::fadeAndRemoveSelf(Node* node, float seconds, float wait, const ActionPtr& done, bool onlyHide) {
    if (!node) return;
    // `done` comes before the removal, which would end the sequence. `seconds` counts only when
    // the node is removed; hiding fades for kVanishSeconds.
    node->runAction(sequence(delay(wait), fadeOut(onlyHide ? kVanishSeconds : seconds), done,
                             onlyHide ? hideNode() : removeSelf()));
}

}  // namespace tavvy
