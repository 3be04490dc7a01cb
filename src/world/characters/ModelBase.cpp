/*
 * Runs a skeleton character that rests in an idle loop and now and then plays a standby animation,
 * set off by a timer or a click. A standby animation starts only out of the idle one, and the
 * completion listener brings the idle one back afterwards. Without a skeleton the character never
 * counts as idle, so both triggers do nothing. Dragging and the icon bubble work apart from this
 * cycle.
 */
#include "world/characters/ModelBase.h"

#include <algorithm>

#include "app/Common.h"
#include "app/Notifications.h"
#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "config/ModelTemplate.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"

namespace tavvy {
namespace {

constexpr Vec2 kMiddlePoint{681, 384};
constexpr int kSkeletonZ = 10;
constexpr int kBubbleZ = 100;
constexpr int kDraggedZ = 9999;

}  // namespace

bool ModelBase::init() {
    if (!KXLayer::init()) return false;
    setContentSize(kDesignSize);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(kAnchorMiddle);
    middlePoint_ = kMiddlePoint;
    initSkeleton();
    return true;
}

void ModelBase::initSkeleton() {
    const ModelTemplate* row = ModelTemplate::find(modelNo_);
    if (!row) return logError("There is no character %d", modelNo_);
    // Set before the skeleton is loaded, so it holds even when the files can't be read.
    isAnimal_ = row->IsAnimal;

    skeleton_ = KXSkeletonAnimation::createWithFile(row->SkeletonFile, row->AtlasFile);
    if (!skeleton_) return;
    skeleton_->setPosition(middlePoint_);
    // The listener holds the model weakly, so a completion that arrives after the model is gone
    // does nothing.
    skeleton_->setCompleteListener([model = WeakPtr(this)](int track, int loopCount) {
        if (model) model->onCompletedListener(track, loopCount);
    });
    skeleton_->setToSetupPose();
    skeleton_->setSkin(row->SkinName);
    addChild(skeleton_, kSkeletonZ);
}

void ModelBase::onEnter() {
    KXLayer::onEnter();
    // The lambda holds a plain `this`, which is why onExit has to remove the observer again.
    NotificationCenter::instance().addObserver(this, kShowCompletedNotification,
                                               [this](Ref*) { showCompletedNotification(); });
}

void ModelBase::onExit() {
    NotificationCenter::instance().removeObserver(this, kShowCompletedNotification);
    KXLayer::onExit();
}

void ModelBase::playAnimation(const std::string& name, bool loop, int track) {
    if (skeleton_) skeleton_->playAnimation(name, loop, track);
}

void ModelBase::startIdleLoop() {
    // The qualified name calls this class's own playAnimation, whatever a subclass makes of it.
    if (playIdle_) ModelBase::playAnimation(idleAnimation_, true);
}

bool ModelBase::isIdle() const { return skeleton_ && skeleton_->getPlayingAnimationName(kBodyTrack) == idleAnimation_; }

void ModelBase::onCompletedListener(int track, int loopCount) {
    // Leaves the idle loop itself alone, which would otherwise be restarted after its first round.
    // Any other animation on the body track gives way to it after one round, even one started as a
    // loop. Other tracks are not touched, and playIdle_ is not asked here.
    if (track == kBodyTrack && loopCount == 1 && skeleton_->getAnimationName(kBodyTrack) != idleAnimation_) {
        playAnimation(idleAnimation_, true);
    }
}

void ModelBase::startPlayStandByAnimationSchedule(float seconds) {
    schedule(&ModelBase::playStandbyAnimation, seconds);
}

void ModelBase::stopStandbyAnimationSchedule() { unschedule(&ModelBase::playStandbyAnimation); }

bool ModelBase::randomFindStandByAniIndex() {
    // A tick or click that comes while something else plays is dropped, not kept for later. The
    // check for an empty list also keeps a size of 0 out of the random draw.
    if (standbyAnimations_.empty() || !isIdle()) return false;
    // The previous index is passed as the one to leave out, so that the same animation doesn't
    // come twice running.
    standbyIndex_ = PUtils::randomIntExcept(static_cast<int>(standbyAnimations_.size()), standbyIndex_);
    return true;
}

void ModelBase::playStandbyAnimation() {
    if (randomFindStandByAniIndex()) playCurAggreagteAniAndStandbySound(standbyIndex_, timerPlaySound_);
}

void ModelBase::startPlayClickStandbyAnimation() {
    if (randomFindStandByAniIndex()) playCurAggreagteAniAndClickSound(standbyIndex_, clickPlaySound_);
}

void ModelBase::playCurAggreagteAniAndStandbySound(int index, bool withSound) {
    playStandbyWithSound(index, standbySounds_, withSound);
}

void ModelBase::playCurAggreagteAniAndClickSound(int index, bool withSound) {
    playStandbyWithSound(index, clickSounds_, withSound);
}

void ModelBase::playStandbyWithSound(int index, const Names& sounds, bool withSound) {
    // Checked here as well, since the index may come from a caller that skipped the random choice.
    if (!isIdle() || index < 0 || index >= std::ssize(standbyAnimations_)) return;
    playAnimation(standbyAnimations_[index], false);
    if (!withSound) return;
    // As many sounds as animations are paired by index, and a single sound serves for all. Any
    // other number, such as 2 sounds for 3 animations, plays the animation in silence.
    if (sounds.size() == standbyAnimations_.size()) {
        playSoundWithPlayAni(sounds[index]);
    } else if (sounds.size() == 1) {
        playSoundWithPlayAni(sounds.front());
    }
}

std::string ModelBase::getRandomAnimalName(const Names& names) {
    if (names.empty()) return {};
    // When the last name isn't in this list, the search ends at the list's size. For four names
    // that is 4, outside 0 to 3, so no name is left out of the draw.
    const auto last = std::ranges::find(names, lastPlayRanAni_) - names.begin();
    return lastPlayRanAni_ = names[PUtils::randomIntExcept(static_cast<int>(names.size()), static_cast<int>(last))];
}

void ModelBase::playSoundWithPlayAni(const std::string& soundId) {
    if (playSound_) Common::sound.play(soundId);
}

void ModelBase::playBindSound(int index) {
    if (index >= 0 && index < std::ssize(clickSounds_)) playSoundWithPlayAni(clickSounds_[index]);
}

void ModelBase::initModelClickEvent(const Rect& rect) {
    setOnClick(std::bind_front(&ModelBase::onClickModel, this));
    noClickMoveEffect();
    setCustomizeTouchRect(rect, true);
}

void ModelBase::onClickModel(Node* node, KXTouchEvent* event) {
    // The callback below runs on every click, even when the character was busy and no animation
    // started.
    startPlayClickStandbyAnimation();
    if (clickModelEndCallBack_) clickModelEndCallBack_(node, event);
}

void ModelBase::initMoveEvent() {
    setMoveAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    setOnTouchAble(onModelTouchAbleWithPhoto);
    setOnTouchEnded(std::bind_front(&ModelBase::onModelTouchEndedWithPhoto, this));
}

bool ModelBase::onModelTouchAbleWithPhoto(Node* node, KXTouchEvent*) {
    // Raised as soon as the touch is accepted, so that the dragged character is drawn over
    // siblings of a lower order.
    node->setLocalZOrder(kDraggedZ);
    return true;
}

void ModelBase::doEventModelTouchEndCallBack(Node* node, KXTouchEvent* event) {
    if (modelTouchEndCallBack_) modelTouchEndCallBack_(node, event);
}

void ModelBase::showModelBubble(Vec2 point, const std::string& iconFile, float scale) {
    // Only the first call places, scales and bounces the bubble. While it exists, later calls
    // ignore `point` and `scale` and just swap the icon.
    if (!bubbleSprite_) {
        bubbleSprite_ = KXSprite::create("game/02_main/icon/001.png");
        if (!bubbleSprite_) return;
        bubbleSprite_->setPosition(point);
        bubbleSprite_->setScale(scale);
        addChild(bubbleSprite_, kBubbleZ, "bubble");
        PUtils::playBubbleEffectWithCurrentScale(bubbleSprite_, PUtils::kBubbleSquash);
    }
    // Clears the old icon first; if the new file can't be loaded, the bubble stays empty.
    bubbleSprite_->removeAllChildren();
    if (KXSprite* icon = KXSprite::create(iconFile)) {
        icon->setPosition(bubbleSprite_->getContentSize().center());
        bubbleSprite_->addChild(icon, kBubbleZ);
    }
}

}  // namespace tavvy
