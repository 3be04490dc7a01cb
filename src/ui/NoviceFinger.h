#pragma once

#include "framework/node/KXLayer.h"

namespace tavvy {

class KXSprite;
class PBase;

/// The pointing hand that shows a child what to drag or tap. Points are world points.
///
/// A pass slides the hand from one point to the other and fades it out. The delayed starts end every earlier hint;
/// the others replace only what the hand is doing, and leave a pending restart.
class NoviceFinger : public KXLayer {
public:
    /// The hand's user tag.
    static constexpr int kHandShown = 4996;
    static constexpr int kHandIdle = 4997;
    /// Of every hint that runs on the hand.
    static constexpr int kHintActionTag = 9988;

    static NoviceFinger* create();
    bool init() override;

    /// Hears when each pass begins and ends.
    PBase* ownerScene = nullptr;

    /// 0 passes means for ever, and fewer none. `interval` follows each pass.
    void startMoveFingerTips(Vec2 from, Vec2 to, int passes, float interval);
    void startMoveFingerTipsForever(Vec2 from, Vec2 to, float interval) { startMoveFingerTips(from, to, 0, interval); }
    void delayStartMoveFingerTips(Vec2 from, Vec2 to, int passes, float interval, float wait);
    /// Waits, plays two passes, and again.
    void delayStartMoveFingerTipsForever(Vec2 from, Vec2 to, float interval, float wait);
    /// Plays `passes` at once, and two more after every wait.
    void firstDelayMoveFingerForever(Vec2 from, Vec2 to, int passes, float interval, float wait);
    /// Plays two passes back to back, waits, and again.
    void startPlayFingerAndDelayForever(Vec2 from, Vec2 to, float wait);
    /// Starts at once: blinks with the fingertip on the point, hides for `interval`, and again.
    void delayStartBlinkFingerTipsForever(Vec2 point, float interval);
    void stopMoveFingerTips();

    void showFingerSprite();
    void hideFingerSprite();

    KXSprite* getFingerSprite() const { return fingerSprite_; }
    Vec2 getFromPointWorld() const { return fromPointWorld_; }
    void setFromPointWorld(Vec2 point) { fromPointWorld_ = point; }
    Vec2 getToPointWorld() const { return toPointWorld_; }
    void setToPointWorld(Vec2 point) { toPointWorld_ = point; }
    std::uint8_t getSpriteOpac() const { return spriteOpac_; }
    void setSpriteOpac(std::uint8_t opacity) { spriteOpac_ = opacity; }

    void onEnter() override;
    void onExit() override;

private:
    void resetHand(Vec2 from, Vec2 to);
    ActionPtr pass();
    void setHiddenByPicker(bool hidden);
    void onHideScrollNotification(Ref*) { setHiddenByPicker(true); }
    void onShowScrollNotification(Ref*) { setHiddenByPicker(false); }
    void onClickPhotoNotification(Ref*) { stopMoveFingerTips(); }

    KXSprite* fingerSprite_ = nullptr;
    Vec2 fromPointWorld_;
    Vec2 toPointWorld_;
    std::uint8_t spriteOpac_ = 0;
    bool blinking_ = false;
    bool visibleBeforeBlink_ = true;
};

}  // namespace tavvy
