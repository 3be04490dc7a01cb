/*
 * Adds to the base character a hook for skeleton events and starts the idle loop once the scene
 * transition has finished. A guest whose skeleton couldn't be loaded still exists, so the skeleton
 * is checked before use.
 */
#include "world/characters/GuestModel.h"

#include "app/PUtils.h"
#include "framework/layout/KXSkeletonAnimation.h"

namespace tavvy {
namespace {

constexpr Vec2 kBubbleFromFeet{150, 500};
constexpr Vec2 kFace{681, 734};
constexpr int kHeartsZ = 2000;

}  // namespace

GuestModel* GuestModel::create(int modelNo, bool playIdle) {
    GuestModel* guest = autoreleased(makeRef<GuestModel>(modelNo, playIdle));
    guest->init();
    return guest;
}

bool GuestModel::init() {
    if (!ModelBase::init()) return false;
    // Binding the virtual method lets a subclass receive the events just by overriding it.
    if (getSkeleton()) getSkeleton()->setEventListener(std::bind_front(&GuestModel::onSkeletonEvent, this));
    return true;
}

void GuestModel::onEnterTransitionDidFinish() {
    ModelBase::onEnterTransitionDidFinish();
    playGuestIdleAni();
}

void GuestModel::showBubble(const std::string& iconFile, float scale) {
    // A middle point of {681, 384} puts the bubble at {831, 884}. Later calls change only the
    // icon.
    showModelBubble(getMiddlePoint() + kBubbleFromFeet, iconFile, scale);
}

void GuestModel::playAniWithNotPlayingOther(const std::string& name, bool loop, int track) {
    if (getSkeleton() && getSkeleton()->getPlayingAnimationName(track).empty()) playAnimation(name, loop, track);
}

void GuestModel::playParticleWithFace(Vec2 offset) {
    PUtils::playParticle("love.plist", this, kFace + offset, kHeartsZ);
}

}  // namespace tavvy
