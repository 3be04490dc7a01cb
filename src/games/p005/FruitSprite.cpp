/*
 * Washes a fruit by fading a dirt sprite that lies on it as a child. Touching the dirt schedules
 * update, which lowers its opacity frame by frame, and lifting the finger unschedules it. The
 * opacity stays between strokes, so the next one goes on from there. When it reaches zero,
 * becomeClean removes the dirt and posts the closing event after the sparkle.
 */
#include "games/p005/FruitSprite.h"

#include "app/Common.h"
#include "app/PUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/platform/KXUtils.h"
#include "games/p005/Kitchen.h"

namespace tavvy {
namespace {

using namespace kitchen;

constexpr const char* kScrubSound = "P005:016";
constexpr const char* kFoamParticles = "particles/005waterfinger.plist";
constexpr const char* kFoamName = "partic";
constexpr int kFoamZ = 10;
/// Opacity is whole, and each step rounds down: at 60 frames a second the dirt loses one a frame.
constexpr float kFadePerSecond = 50;
/// Dirt this faint goes at once.
constexpr int kFaintDirt = 20;

void post(const char* event) { EventDispatcher::instance().dispatchCustomEvent(event); }

}  // namespace

bool FruitSprite::initWithFile(const std::string& file, bool premultiply) {
    if (!KXSprite::initWithFile(file, premultiply)) return false;
    noClickMoveEffect();
    dirt_ = KXSprite::create(siblingPicture(file, "_dirty"));
    if (!dirt_) return false;
    dirt_->noClickMoveEffect();
    dirt_->setPosition(getContentSize().center());
    addChild(dirt_);
    return true;
}

void FruitSprite::registerDirtyTouchEvent() {
    if (!dirt_) return;
    const Rect picture = dirt_->getContentRectInNode();
    // The area is three times the picture, with the same centre: 100 by 80 at (0, 0) becomes 300
    // by 240 from (-100, -80).
    dirt_->setCustomizeTouchRect({picture.origin - picture.size.toVec2(), picture.size * 3});
    dirt_->setOnTouchAble(std::bind_front(&FruitSprite::dirtyTouchBegin, this));
    dirt_->setOnWillMoveTo(std::bind_front(&FruitSprite::dirtyTouchWillMove, this));
    dirt_->setOnTouchEnded(std::bind_front(&FruitSprite::dirtyTouchEnd, this));
}

// The hints run on the fruit and its parent, so stopping their actions ends them.
bool FruitSprite::dirtyTouchBegin(Node*, KXTouchEvent*) {
    stopAllActions();
    scheduleUpdate();
    post(kBeginCleanFruitEvent);
    // A hint stopped in mid-bounce would leave the fruit at the wrong size.
    restoreSavedScale();
    getParent()->stopAllActions();
    return true;
}

void FruitSprite::dirtyTouchEnd(Node*, KXTouchEvent*) {
    post(kEndCleanFruitEvent);
    unscheduleUpdate();
    stopAllActions();
}

void FruitSprite::update(float seconds) {
    KXSprite::update(seconds);
    if (!dirt_) return;
    Common::sound.play(kScrubSound);
    const int dirtLeft = dirt_->getOpacity();
    // From 255, at 60 frames a second, 235 frames bring it down to 20 and the next one clears it:
    // about four seconds of rubbing.
    dirt_->setOpacity(dirtLeft <= kFaintDirt ? 0 : static_cast<int>(dirtLeft - kFadePerSecond * seconds));
    keepFoaming();
    if (dirt_->getOpacity() == 0) becomeClean();
}

void FruitSprite::keepFoaming() {
    // The name marks foam that is still running. It removes itself when it finishes, so the next
    // frame of a stroke starts a new one.
    if (getChildByName(kFoamName)) return;
    ParticleSystem* foam = PUtils::playParticelFromNodeCenter(kFoamParticles, this, kFoamZ);
    if (!foam) return;
    foam->setName(kFoamName);
    foam->setAutoRemoveOnFinish(true);
}

void FruitSprite::becomeClean() {
    removeChildByName(kFoamName);
    // The pointer is cleared first; update and registerDirtyTouchEvent take null to mean there is
    // nothing left to wash.
    std::exchange(dirt_, nullptr)->removeFromParent();
    unscheduleUpdate();
    Common::sound.play(kWellDoneSound);
    const ParticleSystem* sparkle = KXUtils::playParticle(kMagicParticles, this);
    // Without a sparkle the delay is zero, so the event is posted even then.
    runActionDelay(sparkle ? sparkle->getDuration() : 0, [] { post(kFruitCleanedEvent); });
}

}  // namespace tavvy
