#pragma once

#include <string>

#include "app/GameScene.h"
#include "framework/node/KXSprite.h"
#include "ui/NoviceFinger.h"

/// What the steps of the ice-lolly game share.
namespace tavvy::kitchen {

inline constexpr int kFruitCount = 3;
inline constexpr int kLollyCount = 6;
/// How long most things take to slide in, out or home.
inline constexpr float kSlideSeconds = 0.5f;
/// The pause between two hints.
inline constexpr float kHintPause = 6;
inline constexpr float kHintPassInterval = 1;
/// A thing that asks for a touch bounces like this.
inline constexpr int kBounceRounds = 2;
inline constexpr float kBounceStepSeconds = 0.15f;
inline constexpr int kBurstZ = 100;

inline constexpr const char* kSwitchSound = "P005:022";

inline constexpr const char* kMagicParticles = "particles/magic.plist";
inline constexpr const char* kStarParticles = "particles/yellowstar.plist";
inline constexpr const char* kRisingParticles = "particles/riseup.plist";
inline constexpr const char* kLollyParticles = "particles/icelolly.plist";

/// "fruit_dirty.png" for "fruit.png" and "_dirty"; empty for a name without ".png".
inline std::string siblingPicture(std::string file, const char* suffix) {
    const auto ending = file.find(".png");
    return ending == std::string::npos ? std::string() : file.insert(ending, suffix);
}

/// Shows the way of a drag, between world points, whenever the child has been idle for a while.
inline void hintDrag(PBase& scene, Vec2 from, Vec2 to) {
    if (const NoviceFinger* finger = scene.getNoviceFinger()) {
        finger->getFingerSprite()->setOpacity(kOpaque);
        finger->getFingerSprite()->setVisible(true);
    }
    scene.delayStartMoveFingerTipsForever(from, to, kHintPassInterval, kHintPause);
}

/// Turns a hint that starts on the switch, so that the finger presses it from above.
inline void aimFingerAtSwitch(NoviceFinger& finger, const Node* button) {
    constexpr float kPressingDegrees = -160;
    if (button && finger.getFromPointWorld() == button->getWorldPosition()) {
        finger.getFingerSprite()->setRotation(kPressingDegrees);
    }
}

/// A step whose end can wait for the child to close a photo.
template <class Self, GameNumber Number>
class Step : public GameScene<Self, Number> {
public:
    bool onSnapshotBefore() override {
        PBase::onSnapshotBefore();
        snapshotOpen_ = true;
        return true;
    }

    void onSnapshotClosed() override {
        PBase::onSnapshotClosed();
        snapshotOpen_ = false;
        if (endPending_) gameEnd();
    }

protected:
    virtual void gameEnd() = 0;

    void endOncePhotoIsClosed() {
        endPending_ = true;
        if (!snapshotOpen_) gameEnd();
    }

private:
    bool snapshotOpen_ = false;
    bool endPending_ = false;
};

}  // namespace tavvy::kitchen
