/*
 * Finds a sideways swipe by polling. A touch starts a repeating check that compares the latest
 * point with the first one, and the check ends itself once the way is long enough. The hints and
 * the listener are switched together, so swipes are heard only while the hints are meant to show.
 */
#include "games/p002/GestureSprite.h"

#include <cmath>

#include "app/PUtils.h"
#include "engine/events/EventDispatcher.h"

namespace tavvy {
namespace {

constexpr const char* kCheckKey = "exe";
constexpr float kBlinkPause = 5;
constexpr float kBlinkStep = 0.3f;

}  // namespace

GestureSprite* GestureSprite::create(Sprite* first, Sprite* second, float threshold) {
    return engine::create<GestureSprite>(first, second, threshold);
}

bool GestureSprite::init(Sprite* first, Sprite* second, float threshold) {
    if (!Layer::init()) return false;
    hints_ = {first, second};
    threshold_ = threshold;
    listener_ = TouchListener::create();
    listener_->onTouchBegan = std::bind_front(&GestureSprite::beginTouch, this);
    listener_->onTouchMoved = [this](Touch* touch, Event*) { touchNow_ = touch->getLocation(); };
    EventDispatcher::instance().addListener(listener_, this);
    setGuestureVisible(false);
    return true;
}

void GestureSprite::onExit() {
    Layer::onExit();
    EventDispatcher::instance().removeListener(listener_);
}

void GestureSprite::setGuestureVisible(bool visible) {
    listener_->setEnabled(visible);
    for (Sprite* hint : hints_) {
        // The hints are held weakly, so one that was null from the start or has since been
        // destroyed is skipped.
        if (!hint) continue;
        hint->setVisible(visible);
        // Old actions go first, or a second call with true would add another blink loop.
        hint->stopAllActions();
        if (visible) PUtils::playNodeCircleTipForever(hint, 1, kBlinkPause, kBlinkStep);
    }
}

bool GestureSprite::beginTouch(Touch* touch, Event*) {
    // Both points start equal, so the end of an earlier touch can't count as part of this one.
    touchStart_ = touchNow_ = touch->getLocation();
    schedule(kCheckKey, [this](float) { checkForSwipe(); });
    return true;
}

void GestureSprite::checkForSwipe() {
    const Vec2 way = touchNow_ - touchStart_;
    // Both limits are strict. With a threshold of 100, a way of (120, 50) is a swipe, while (100,
    // 0) and (120, -120) are not.
    if (std::abs(way.x) <= std::abs(way.y) || std::abs(way.x) <= threshold_) return;
    unschedule(kCheckKey);
    if (onSwipe_) onSwipe_(way.x > 0);
}

}  // namespace tavvy
