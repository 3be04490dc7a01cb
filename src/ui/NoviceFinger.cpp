/*
 * Shows hints by running actions on a hand sprite, while the waits between them run on the layer
 * itself. Stopping the hand therefore leaves a waiting restart alive, and `stopMoveFingerTips` is
 * what ends both. Each hint begins with `resetHand`, which clears what the last one left on the
 * sprite. Between `onEnter` and `onExit`, notifications about the picker and the photo end the
 * hints too.
 */
#include "ui/NoviceFinger.h"

#include "app/Notifications.h"
#include "app/PBase.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"
#include "framework/node/KXSprite.h"
#include "ui/picker/ScrollDoubleLayer.h"

namespace tavvy {
namespace {

constexpr float kPointsPerSecond = 300;
constexpr int kPassesPerRound = 2;
constexpr int kHandZ = 10;
constexpr Vec2 kFingertip{0.5f, 1};

// The speed is the same for any distance: 600 points take 2 seconds.
float travelSeconds(Vec2 from, Vec2 to) { return from.distance(to) / kPointsPerSecond; }

}  // namespace

NoviceFinger* NoviceFinger::create() { return engine::create<NoviceFinger>(); }

bool NoviceFinger::init() {
    if (!KXLayer::init()) return false;
    setContentSize(kDesignSize);
    setIgnoreAnchorPointForPosition(false);
    fingerSprite_ = KXSprite::createOrEmpty("game/01_common/ui/finger_001.png");
    fingerSprite_->setOpacity(0);
    fingerSprite_->saveCurrentProperties();
    fingerSprite_->setUserTag(kHandIdle);
    addChild(fingerSprite_, kHandZ);
    return true;
}

void NoviceFinger::resetHand(Vec2 from, Vec2 to) {
    fromPointWorld_ = from;
    toPointWorld_ = to;
    // The actions stop first, or a running fade would go on changing the opacity set here.
    fingerSprite_->stopAllActions();
    fingerSprite_->setOpacity(0);
    // Blinking switches visibility, so a blink cut short may leave the hand hidden. The flag is
    // cleared in the same step, so that a later reset doesn't undo a visibility set in the
    // meantime.
    if (std::exchange(blinking_, false)) fingerSprite_->setVisible(visibleBeforeBlink_);
}

ActionPtr NoviceFinger::pass() {
    // Both points are converted when the pass is built, so a layer that moves later doesn't shift
    // a running hint. The hand is placed before it is shown, and the fade has already made it
    // transparent when `hideFingerSprite` reports the end.
    return sequence(place(convertToNodeSpace(fromPointWorld_)), call([this] { showFingerSprite(); }),
                    moveTo(travelSeconds(fromPointWorld_, toPointWorld_), convertToNodeSpace(toPointWorld_)),
                    fadeOut(0.1f), call([this] { hideFingerSprite(); }));
}

void NoviceFinger::startMoveFingerTips(Vec2 from, Vec2 to, int passes, float interval) {
    resetHand(from, to);
    // A negative count still takes the earlier hint off the hand.
    if (passes < 0) return;
    fingerSprite_->runAction(repeat(sequence(pass(), delay(interval)), passes == 0 ? kRepeatForever : passes),
                             kHintActionTag);
}

void NoviceFinger::delayStartMoveFingerTips(Vec2 from, Vec2 to, int passes, float interval, float wait) {
    stopMoveFingerTips();
    runActionDelay(wait, [=, this] { startMoveFingerTips(from, to, passes, interval); });
}

void NoviceFinger::delayStartMoveFingerTipsForever(Vec2 from, Vec2 to, float interval, float wait) {
    stopMoveFingerTips();
    runActionDelay(wait, [=, this] { firstDelayMoveFingerForever(from, to, kPassesPerRound, interval, wait); });
}

void NoviceFinger::firstDelayMoveFingerForever(Vec2 from, Vec2 to, int passes, float interval, float wait) {
    startMoveFingerTips(from, to, passes, interval);
    // The period counts travel and wait only; fades and intervals eat into the wait. Over 600
    // points with 2 passes and a wait of 3, it is 4 + 3 = 7 seconds. An interval of 0.5 makes the
    // passes last 5.2, which leaves a pause of 1.8.
    runActionRepeatForever(travelSeconds(from, to) * passes + wait,
                           [=, this] { startMoveFingerTips(from, to, kPassesPerRound, interval); });
}

void NoviceFinger::startPlayFingerAndDelayForever(Vec2 from, Vec2 to, float wait) {
    resetHand(from, to);
    // The next round is set up only when this one has finished. A hint that takes over the hand
    // during the passes ends the loop, but one that comes during the wait is itself replaced.
    const auto again = [=, this] {
        runActionDelay(wait, [=, this] { startPlayFingerAndDelayForever(from, to, wait); });
    };
    fingerSprite_->runAction(sequence(repeat(pass(), kPassesPerRound), call(again)), kHintActionTag);
}

void NoviceFinger::delayStartBlinkFingerTipsForever(Vec2 point, float interval) {
    // The reset has to come before visibility is saved: it restores what an earlier blink changed,
    // so the value kept below is never one caught in the middle of a blink.
    resetHand(point, point);
    blinking_ = true;
    visibleBeforeBlink_ = fingerSprite_->isVisible();
    showFingerSprite();
    fingerSprite_->setAnchorPoint(kFingertip);
    fingerSprite_->setPosition(convertToNodeSpace(point));
    fingerSprite_->runAction(repeatForever(sequence(blink(2, 4), hideNode(), delay(interval))), kHintActionTag);
}

void NoviceFinger::stopMoveFingerTips() {
    stopAllActions();
    resetHand({}, {});
    fingerSprite_->setAnchorPoint(kAnchorMiddle);
    fingerSprite_->setRotation(0);
    fingerSprite_->setUserTag(kHandIdle);
}

void NoviceFinger::showFingerSprite() {
    fingerSprite_->setOpacity(kOpaque);
    fingerSprite_->setUserTag(kHandShown);
    if (ownerScene) ownerScene->onFingerMoveBegin(this);
}

void NoviceFinger::hideFingerSprite() {
    if (ownerScene) ownerScene->onFingerMoveEnd(this);
}

void NoviceFinger::setHiddenByPicker(bool hidden) {
    // Stopping may restore the visibility from before a blink, so it has to precede the call that
    // sets it.
    stopMoveFingerTips();
    fingerSprite_->setVisible(!hidden);
}

void NoviceFinger::onEnter() {
    const auto observe = [this](const char* name, void (NoviceFinger::*handler)(Ref*)) {
        NotificationCenter::instance().addObserver(this, name, std::bind_front(handler, this));
    };
    observe(kHideScrollNotification, &NoviceFinger::onHideScrollNotification);
    observe(kShowScrollNotification, &NoviceFinger::onShowScrollNotification);
    observe(kStartPhotoNotification, &NoviceFinger::onClickPhotoNotification);
    KXLayer::onEnter();
}

void NoviceFinger::onExit() {
    // Pairs with `onEnter`: the observers are bound to `this` and mustn't outlast its time on
    // stage.
    NotificationCenter::instance().removeAllObservers(this);
    KXLayer::onExit();
}

}  // namespace tavvy
