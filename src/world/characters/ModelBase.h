#pragma once

#include <string>
#include <vector>

#include "framework/node/KXLayer.h"

namespace engine {
struct SkeletonEvent;
}

namespace tavvy {

class KXSkeletonAnimation;
class KXSprite;

/// A full-size character: a layer of the design size with a skeleton at its middle.
///
/// It loops its idle animation, and from there plays one standby animation at a time, on a timer or when tapped.
class ModelBase : public KXLayer {
public:
    using Names = std::vector<std::string>;

    /// The track of the idle and standby animations.
    static constexpr int kBodyTrack = 1;
    static constexpr const char* kIdleAnimation = "aniIdle";
    /// Where a standing figure is, in the model's own space.
    static constexpr Rect kBodyRect{550, 400, 250, 680};
    /// The usual time between two standby animations.
    static constexpr float kStandbySeconds = 15;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// The character's row in ModelTemplate.
    int getModelNo() const { return modelNo_; }
    /// Null if the row or its files are missing; the model then shows nothing, and is otherwise harmless.
    KXSkeletonAnimation* getSkeleton() const { return skeleton_; }
    bool getIsAnimal() const { return isAnimal_; }
    void setIsAnimal(bool animal) { isAnimal_ = animal; }
    /// Where the skeleton stands in the layer; bubbles are placed from here.
    Vec2 getMiddlePoint() const { return middlePoint_; }
    void setMiddlePoint(Vec2 point) { middlePoint_ = point; }

    // ---- Animations ----

    virtual void playAnimation(const std::string& name, bool loop, int track = kBodyTrack);
    /// Whether the idle loop starts when the model comes on screen.
    bool getplayIdle() const { return playIdle_; }
    void setplayIdle(bool play) { playIdle_ = play; }
    /// The name of the idle animation.
    const std::string& getPlayNameWithChannel1() const { return idleAnimation_; }
    void setPlayNameWithChannel1(std::string name) { idleAnimation_ = std::move(name); }

    void setStandbyAnimation(Names animations) { standbyAnimations_ = std::move(animations); }
    virtual void startPlayStandByAnimationSchedule(float seconds);
    void stopStandbyAnimationSchedule();
    /// The timer's step and the tap's: another standby animation than the last, if the model is idle.
    void playStandbyAnimation();
    void startPlayClickStandbyAnimation();
    void playCurAggreagteAniAndStandbySound(int index, bool withSound);
    void playCurAggreagteAniAndClickSound(int index, bool withSound);
    int getStandbyIndex() const { return standbyIndex_; }
    void setStandbyIndex(int index) { standbyIndex_ = index; }

    /// One of the names; not the one this model drew last, if there is a choice.
    std::string getRandomAnimalName(const Names& names);
    const std::string& getLastPlayRanAni() const { return lastPlayRanAni_; }
    void setLastPlayRanAni(std::string name) { lastPlayRanAni_ = std::move(name); }

    // ---- Sounds. A list holds one id for each standby animation, or one for all. ----

    void setStandbySound(Names soundIds) { standbySounds_ = std::move(soundIds); }
    void setClickModelSound(Names soundIds) { clickSounds_ = std::move(soundIds); }
    void playSoundWithPlayAni(const std::string& soundId);
    /// Plays a click sound by its place in the list.
    void playBindSound(int index);
    /// The master switch; the star show turns it off.
    bool getplaySound() const { return playSound_; }
    void setplaySound(bool play) { playSound_ = play; }
    bool getTimerPlaySound() const { return timerPlaySound_; }
    void setTimerPlaySound(bool play) { timerPlaySound_ = play; }
    bool getClickPlaySound() const { return clickPlaySound_; }
    void setClickPlaySound(bool play) { clickPlaySound_ = play; }

    // ---- Touch ----

    /// Makes the model tappable within a rectangle of its own space.
    void initModelClickEvent(const Rect& rect);
    virtual void onClickModel(Node* node, KXTouchEvent* event);
    /// Runs after every tap, whether or not an animation started.
    void setClickModelEndCallBack(TouchCallback callback) { clickModelEndCallBack_ = std::move(callback); }
    /// Makes the model draggable. A touch brings it to the front, where it stays.
    void initMoveEvent();
    void setModelTouchEndCallBack(TouchCallback callback) { modelTouchEndCallBack_ = std::move(callback); }
    void doEventModelTouchEndCallBack(Node* node, KXTouchEvent* event);

    // ---- The speech bubble ----

    virtual void showBubble(const std::string& iconFile, float scale) {}
    /// Later calls change only the icon.
    void showModelBubble(Vec2 point, const std::string& iconFile, float scale);
    /// Null until the first bubble.
    KXSprite* getBubbleSprite() const { return bubbleSprite_; }

    // ---- Flags that are the scenes' to use ----

    bool getModelIsMoveScene() const { return modelIsMoveScene_; }
    void setModelIsMoveScene(bool on) { modelIsMoveScene_ = on; }
    bool getSoundIsBindAni() const { return soundIsBindAni_; }
    void setSoundIsBindAni(bool on) { soundIsBindAni_ = on; }

protected:
    ModelBase(int modelNo, bool playIdle) : modelNo_(modelNo), playIdle_(playIdle) {}

    /// Returns to the idle loop when another animation has played through.
    virtual void onCompletedListener(int track, int loopCount);
    /// Starts the idle loop under its very name, unless `playIdle` is off.
    void startIdleLoop();

    KXSprite* bubbleSprite_ = nullptr;

private:
    void initSkeleton();
    bool isIdle() const;
    bool randomFindStandByAniIndex();
    void playStandbyWithSound(int index, const Names& sounds, bool withSound);
    static bool onModelTouchAbleWithPhoto(Node* node, KXTouchEvent* event);
    void onModelTouchEndedWithPhoto(Node* node, KXTouchEvent* event) { doEventModelTouchEndCallBack(node, event); }
    void showCompletedNotification() { playSound_ = false; }

    int modelNo_;
    KXSkeletonAnimation* skeleton_ = nullptr;
    Vec2 middlePoint_;
    bool isAnimal_ = false;

    bool playIdle_;
    std::string idleAnimation_ = kIdleAnimation;
    Names standbyAnimations_;
    int standbyIndex_ = -1;
    std::string lastPlayRanAni_;

    Names standbySounds_;
    Names clickSounds_;
    bool playSound_ = true;
    bool timerPlaySound_ = true;
    bool clickPlaySound_ = true;

    TouchCallback clickModelEndCallBack_;
    TouchCallback modelTouchEndCallBack_;
    bool modelIsMoveScene_ = false;
    bool soundIsBindAni_ = false;
};

}  // namespace tavvy
