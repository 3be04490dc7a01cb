/*
 * Stages a dialogue of two lines as a chain in which the end of each step starts the next: the
 * figures hop in, the box rises, both lines are spoken, and the figures leave. `princessFirst_`
 * sets who opens, and each speaker's completion handler reads it to tell whether to go on or to
 * close. The natural end and the skip button meet in `onEndPlayNpcAni`, which calls back and
 * removes the layer. Going home drops the callback and silences the lines.
 */
#include "ui/NpcTalking.h"

#include "app/Common.h"
#include "app/Notifications.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/text/Label.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "framework/platform/KXUtils.h"
#include "sound/SoundTemplate.h"

namespace tavvy {
namespace {

// Tags let `stopPlaySoundAndAni` end a line that is waiting to begin without stopping the layer's
// other actions, such as the closing sequence it is called from.
constexpr int kPrincessLineTag = 8988;
constexpr int kGuestLineTag = 8987;
constexpr float kPauseBetweenLines = 1;
constexpr float kWordsFadeSeconds = 0.3f;
constexpr Vec2 kPlateDrop{0, -80};
constexpr float kOffStage = 400;

ActionPtr hopTo(Vec2 position) { return jumpTo(0.8f, position, 120, 4); }

void actionFadeOut(Node& node, float seconds) {
    node.stopAllActions();
    node.runAction(sequence(fadeOut(seconds), hideNode()));
}

void fadeInFromNothing(Node& node, float seconds) {
    node.setOpacity(0);
    node.runAction(fadeIn(seconds));
}

ActionPtr slidePlate(const KXBase& plate, float seconds, Vec2 offset = {}) {
    // The target is absolute, so a plate caught halfway through another slide still ends in the
    // right place.
    return easeBackOut(moveTo(seconds, plate.getSavedPosition() + offset));
}

}  // namespace

void NpcTalking::onEnter() {
    KXLayer::onEnter();
    NotificationCenter::instance().addObserver(this, kGoHomeNotification,
                                               std::bind_front(&NpcTalking::gohomeNotification, this));
}

void NpcTalking::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    runActionDelay(0.5f, [this] { moveModelIntoLayer(); });
}

void NpcTalking::onExit() {
    KXLayer::onExit();
    NotificationCenter::instance().removeObserver(this, kGoHomeNotification);
}

void NpcTalking::moveModelIntoLayer() {
    // The steps are written last to first, because each is captured by the one that runs before
    // it: the princess hops in, then the guest, then the box rises.
    const auto raiseDialog = [this] {
        dialogLayout_->stopAllActions();
        dialogLayout_->runAction(sequence(easeElasticOut(moveTo(0.8f, dialogLayout_->getSavedPosition())),
                                          call([this] { fadeInNpcAndFonts(); })));
    };
    const auto bringGuest = [this, raiseDialog] {
        guestSkeleton->runAction(sequence(hopTo(guestSkeleton->getSavedPosition()), call(raiseDialog)));
    };
    princessSkeleton->runAction(sequence(hopTo(princessSkeleton->getSavedPosition()), call(bringGuest)));
}

void NpcTalking::fadeInNpcAndFonts() {
    fadeInFromNothing(*currentTalkLabel_, 0.3f);
    fadeInFromNothing(*skipButton_, 0.3f);
    const KXBase& plate = *line(true).namePlate;
    plate.nodeInstance()->runAction(slidePlate(plate, 0.4f));
    playNpcTalkAndAni();
}

void NpcTalking::playNpcTalkAndAni() { princessFirst_ ? playPrincessAniAndSound(0) : playGuestAniAndSound(0); }

void NpcTalking::playPrincessAniAndSound(float wait) {
    guestSkeleton->stopAnimation(kMouthTrack);
    // With `princessFirst_` set, this is the opening line, otherwise the second. The guest's
    // method negates the flag and so takes the other one.
    runAction(speak(line(princessFirst_), wait, [this] { onPrincessCompleted(); }), kPrincessLineTag);
}

void NpcTalking::playGuestAniAndSound(float wait) {
    princessSkeleton->stopAnimation(kMouthTrack);
    runAction(speak(line(!princessFirst_), wait, [this] { onGuestCompleted(); }), kGuestLineTag);
}

ActionPtr NpcTalking::speak(const Line& spoken, float wait, std::function<void()> done) {
    // The line is held by reference through the wait, so it must outlive the action.
    const auto begin = [this, &spoken, done = std::move(done)] {
        currentTalkLabel_ = spoken.bubble;
        currentTalkLabel_->setString(spoken.text);
        fadeInFromNothing(*currentTalkLabel_, 0.5f);
        spoken.speaker->playAnimation(spoken.gesture, false, kGestureTrack);
        spoken.speaker->playAnimation("aniTalk", true, kMouthTrack);
        // A missing voice is only logged. The line's length comes from `seconds` and not from the
        // sound, so the dialogue goes on in silence.
        if (!isExistSoundId(spoken.sound)) {
            logError("the line \"%s\" has no voice: the sound table has no %s", spoken.text.c_str(),
                     spoken.sound.c_str());
        }
        Common::sound.play(spoken.sound);
        runActionDelay(spoken.seconds, done);
    };
    return sequence(delay(wait), call(begin));
}

void NpcTalking::onPrincessCompleted() {
    // If the guest opened, this was the second line and the dialogue closes.
    if (!princessFirst_) return endPlayAniAndSound();
    playGuestAniAndSound(kPauseBetweenLines);
    changeTalk();
}

void NpcTalking::onGuestCompleted() {
    if (princessFirst_) return endPlayAniAndSound();
    playPrincessAniAndSound(kPauseBetweenLines);
    changeTalk();
}

// The box keeps the first line's words and name through the pause, and hands them over as the second line comes in.
void NpcTalking::changeTalk() {
    // The words wait 0.7 seconds and fade for 0.3, which fills the pause of 1 second exactly. The
    // second line begins as they vanish.
    const float stay = kPauseBetweenLines - kWordsFadeSeconds;
    line(true).bubble->runAction(sequence(delay(stay), fadeOut(kWordsFadeSeconds), call([this] { resetTalk(false); })));
    const KXBase& leaving = *line(true).namePlate;
    const KXBase& coming = *line(false).namePlate;
    leaving.nodeInstance()->runAction(sequence(delay(stay), slidePlate(leaving, 0.5f, kPlateDrop)));
    coming.nodeInstance()->runAction(sequence(delay(stay), slidePlate(coming, 0.5f)));
}

void NpcTalking::resetTalk(bool first) {
    currentTalkLabel_ = line(first).bubble;
    currentTalkLabel_->setString(line(first).text);
}

// Once closing has begun, no caller can switch touches back on.
void NpcTalking::setEnabled(bool enabled, bool recursive) { KXLayer::setEnabled(enabled && !isClosing_, recursive); }

void NpcTalking::endPlayAniAndSound() {
    isClosing_ = true;
    setEnabled(false, true);
    actionFadeOut(*currentTalkLabel_, 0.3f);
    const KXBase& plate = *line(false).namePlate;
    // After a short second line, the plate may still be sliding in from `changeTalk`.
    plate.nodeInstance()->stopAllActions();
    plate.nodeInstance()->runAction(
        sequence(delay(0.3f), slidePlate(plate, 0.5f, kPlateDrop), delay(0.5f), call([this] { onEndPlayNpcAni(); })));
}

void NpcTalking::onEndPlayNpcAni() {
    // Lets the first caller through and turns away later ones, so the callback runs once and the
    // layer is removed once.
    if (std::exchange(isEnded_, true)) return;
    for (KXSkeletonAnimation* figure : {princessSkeleton, guestSkeleton}) {
        // If the figures are still hopping in, their sequences must end here; otherwise their next
        // steps would bring the guest and raise the box during the exit.
        figure->stopAllActions();
        figure->stopAllAnimation();
        figure->unscheduleUpdate();
    }
    actionFadeOut(*skipButton_, 0.5f);
    // The texture removes itself after 1.2 seconds, so the pointer is given up now.
    if (blurTexture_) std::exchange(blurTexture_, nullptr)->runAction(sequence(delay(1.2f), removeSelf()));

    const auto leave = [this] {
        hopOff(*princessSkeleton, -kOffStage);
        hopOff(*guestSkeleton, VisibleRect::getWinsize().width + kOffStage);
    };
    dialogLayout_->stopAllActions();
    dialogLayout_->runAction(sequence(easeBackOut(moveTo(0.5f, {kDesignSize.width / 2, 0})), call(leave)));

    const auto handOver = [this] {
        stopPlaySoundAndAni();
        doEventNpcTalkEndCallBack();
    };
    // The callback comes at the start of the exit, not after it. The box takes 0.5 seconds to drop
    // and the hop 0.8, so the figures are gone after 1.3 and the layer can be removed at 1.6.
    runAction(sequence(call(handOver), delay(1.6f), removeSelf()));
}

void NpcTalking::hopOff(Node& figure, float worldX) const {
    figure.runAction(hopTo({convertToNodeSpace({worldX, 0}).x, figure.getPositionY()}));
}

void NpcTalking::stopPlaySoundAndAni() {
    stopActionByTag(kGuestLineTag);
    stopActionByTag(kPrincessLineTag);
    isClosing_ = true;
    setEnabled(false, true);
    for (const Line& each : lines_) Common::sound.stop(each.sound);
}

void NpcTalking::doEventNpcTalkEndCallBack() {
    if (npcTalkEndCallBack_) npcTalkEndCallBack_();
}

void NpcTalking::gohomeNotification(Ref*) {
    // Cleared first, so that an exit already under way finds no callback to call.
    npcTalkEndCallBack_ = nullptr;
    stopPlaySoundAndAni();
}

void NpcTalking::onClickSkipButton(Node*, KXTouchEvent*) {
    if (isEnded_) return;
    KXUtils::umengEvent0("anime");
    // Also ends the timer that would complete the current line. It must run before
    // `onEndPlayNpcAni`, whose closing sequence runs on this same layer and would be stopped with
    // the rest.
    stopAllActions();
    // The click stays audible, as the next call stops only the sounds of the lines.
    Common::sound.play(kButtonSound);
    stopPlaySoundAndAni();
    onEndPlayNpcAni();
}

}  // namespace tavvy
