/*
 * Lays menu items on an ellipse and turns them by one shared angle, from which poseOf derives each
 * item's place, opacity, scale and drawing order. The spin timer, the jump timer and dragging all
 * change that angle through turnBy, which redraws at once, while spread and a lifted finger tween
 * the items into place. The angle between neighbours is set in spread, so items added later need
 * another spread.
 */
#include "ui/RotateMenu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "ui/Placing.h"

namespace tavvy {
namespace {

constexpr const char* kSpinTimer = "pos";
constexpr const char* kJumpTimer = "rotate";
constexpr double kTwoPi = 2 * std::numbers::pi;
// Added on each tick without regard to elapsed time, so a full turn takes 720 ticks; kJumpSpeed is
// in radians per second instead.
constexpr float kSpinPerFrame = toRadians(0.5f);
constexpr float kJumpSpeed = 3;
constexpr float kSnapSeconds = 0.3f;
/// An item's look at the ring's sides, and what it gains in front and loses behind.
constexpr float kSideOpacity = 192;
constexpr float kOpacitySwing = 63;
constexpr float kSideScale = 0.85f;
constexpr float kScaleSwing = 0.25f;
/// Of the height, from the bottom.
constexpr float kDraggableShare = 0.75f;

// fmod keeps the sign of its input, so a negative rest is lifted by one turn: -1 becomes about
// 5.28.
double withinOneTurn(double angle) {
    const double rest = std::fmod(angle, kTwoPi);
    return rest < 0 ? rest + kTwoPi : rest;
}

}  // namespace

RotateMenu* RotateMenu::create() { return engine::create<RotateMenu>(); }

bool RotateMenu::init() {
    if (!Layer::init()) return false;
    centerAt(*this, VisibleRect::center());

    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = std::bind_front(&RotateMenu::onTouchBegan, this);
    listener->onTouchMoved = std::bind_front(&RotateMenu::onTouchMoved, this);
    // A cancelled drag snaps to an item just as a finished one does.
    listener->onTouchEnded = listener->onTouchCancelled = std::bind_front(&RotateMenu::onTouchEnded, this);
    EventDispatcher::instance().addListener(listener, this);
    return true;
}

void RotateMenu::addMenuItem(MenuItem* item) {
    item->setPosition(getContentSize().center());
    addChild(item);
    items_.push_back(item);
}

MenuItem* RotateMenu::getCurrentItem() const {
    if (items_.empty()) return nullptr;
    if (unitAngle_ <= 0) return items_.front();
    // Item i is in front when i * unitAngle_ + angle_ is a whole turn, so the index runs against
    // the angle. With four items and a quarter turn, 4.71 / 1.57 gives 3, the last item. The small
    // addition keeps rounding from dropping a whole number to the one below.
    const double place = (kTwoPi - withinOneTurn(angle_)) / unitAngle_ + 0.1 * unitAngle_;
    return items_[static_cast<size_t>(place) % items_.size()];
}

// ---- Layout ----

RotateMenu::Pose RotateMenu::poseOf(int index) const {
    const auto [width, height] = getContentSize();
    const float angle = static_cast<float>(index) * unitAngle_ + angle_;
    const float nearness = std::cos(angle);
    // In front the cosine is 1, giving opacity 255, scale 1.1 and about 0.47 of the height; at the
    // back it is -1, giving 129, 0.6 and about 0.87.
    return {.position = {width / 2 + width / 3 * std::sin(angle), height / 1.5 - height / 5 * nearness},
            .opacity = static_cast<int>(kSideOpacity + kOpacitySwing * nearness),
            .scale = kSideScale + kScaleSwing * nearness};
}

void RotateMenu::updatePosition() {
    for (int i = 0; MenuItem * item : items_) {
        const Pose pose = poseOf(i++);
        item->setPosition(pose.position);
        item->setLocalZOrder(pose.z());
        item->setOpacity(pose.opacity);
        item->setScale(pose.scale);
    }
}

void RotateMenu::updatePositionWithAnimation() {
    // Ends earlier tweens, which would pull the items towards outdated poses.
    stopItems();
    for (int i = 0; MenuItem * item : items_) {
        const Pose pose = poseOf(i++);
        item->setLocalZOrder(pose.z());
        item->runAction(parallel(moveTo(kSnapSeconds, pose.position), fadeTo(kSnapSeconds, pose.opacity),
                                 scaleTo(kSnapSeconds, pose.scale)));
    }
}

void RotateMenu::stopItems() {
    for (MenuItem* item : items_) item->stopAllActions();
}

// ---- Turning ----

void RotateMenu::spread() {
    if (!items_.empty()) unitAngle_ = static_cast<float>(kTwoPi / static_cast<double>(items_.size()));
    reset();
    updatePositionWithAnimation();
}

void RotateMenu::runRotation() {
    spread();
    schedule(kSpinTimer, [this](float) { turnBy(kSpinPerFrame); });
}

void RotateMenu::turnBy(float angle) {
    angle_ += angle;
    updatePosition();
}

void RotateMenu::runJump(int count, bool forward) {
    // With four items and a count of 2 the goal is about 3.14 radians, reached in just over a
    // second.
    schedule(kJumpTimer, [this, count, forward](float seconds) {
        if (jumpTurned_ >= static_cast<float>(count) * unitAngle_) {
            unschedule(kJumpTimer);
            if (listener_) listener_();
        }
        const float turn = kJumpSpeed * seconds;
        jumpTurned_ += turn;
        turnBy(forward ? turn : -turn);
    });
}

void RotateMenu::rectify(bool forward) {
    if (unitAngle_ <= 0) return;
    const double lead = forward ? 2.0 / 3 : 1.0 / 3;
    // In units of one item, going forward 1.3 stays at 1 and 1.4 reaches 2; going back, 1.7
    // returns to 2 and 1.6 falls to 1.
    angle_ = unitAngle_ * static_cast<float>(std::floor(withinOneTurn(angle_) / unitAngle_ + lead));
}

float RotateMenu::rotateRigid(float step) {
    // Steps of 0.4 give 0.4, 0.8, 1, 0.6, 0.2 and then 0 on every later call.
    ramp_ = std::clamp(rampRising_ ? ramp_ + step : ramp_ - step, 0.0f, 1.0f);
    if (ramp_ >= 1) rampRising_ = false;
    return ramp_;
}

// ---- Touch ----

bool RotateMenu::onTouchBegan(Touch* touch, Event*) {
    stopItems();
    const Rect draggable{0, 0, getContentSize().width, kDraggableShare * getContentSize().height};
    if (!draggable.containsPoint(convertTouchToNodeSpace(touch))) return false;
    unschedule(kSpinTimer);
    return true;
}

// Dragging across half the width turns the ring by one item.
void RotateMenu::onTouchMoved(Touch* touch, Event*) { turnBy(disToAngle(touch->getDelta().x)); }

void RotateMenu::onTouchEnded(Touch* touch, Event*) {
    rectify(touch->getLocation().x > touch->getStartLocation().x);
    updatePositionWithAnimation();
}

}  // namespace tavvy
