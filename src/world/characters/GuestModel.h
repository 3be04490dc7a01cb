#pragma once

#include "world/characters/ModelBase.h"

namespace tavvy {

/// The rows of ModelTemplate.
enum GuestModelNo {
    kPrincessModel = 1,
    kFirstBoyModel = 2,
    kSecondBoyModel = 3,
    kFirstGirlModel = 4,
    kSecondGirlModel = 5,
    kThirdGirlModel = 6,
    kDogModel = 7,
    kCatModel = 8,
    kSisterModel = 9,
    /// Four guests seen from behind.
    kFirstSpaBackModel = 10,
    kLargePrincessModel = 14,
};

/// Any character but the dressed princess.
class GuestModel : public ModelBase {
public:
    /// Never null.
    static GuestModel* create(int modelNo, bool playIdle = true);

    GuestModel(int modelNo, bool playIdle) : ModelBase(modelNo, playIdle) {}

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void showBubble(const std::string& iconFile, float scale) override;

    void playGuestIdleAni() { startIdleLoop(); }
    /// Plays only if the track is empty.
    void playAniWithNotPlayingOther(const std::string& name, bool loop, int track);
    /// Hearts, at an offset from the face.
    void playParticleWithFace(Vec2 offset);

protected:
    /// Hook: an animation has passed one of its event keys.
    virtual void onSkeletonEvent(int track, const SkeletonEvent& event) {}
};

}  // namespace tavvy
