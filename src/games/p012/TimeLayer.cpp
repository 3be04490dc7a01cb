/*
 * Runs the hunt's clock from a single number, elapsed_, which update raises while the clock is
 * neither paused nor up. The hand's angle follows from it, and that angle decides both the warning
 * and the end. addTime and reduceTime change elapsed_ and show a badge, leaving the hand and the
 * warning to the next running update.
 */
#include "games/p012/TimeLayer.h"

#include <algorithm>

#include "app/Common.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "framework/node/KXSprite.h"

namespace tavvy {
namespace {

constexpr const char* kFace = "game/03_minigame/p012/clock.png";
constexpr const char* kHand = "game/03_minigame/p012/clock_p.png";
constexpr const char* kAddedBadge = "game/03_minigame/p012/add.png";
constexpr const char* kTakenBadge = "game/03_minigame/p012/reduce.png";
constexpr const char* kBadgeParticles = "magic.plist";
constexpr const char* kWarningSound = "Common:045";
constexpr const char* kTimeUpSound = "Common:048";

constexpr int kFaceZ = 10;
constexpr int kHandZ = 20;
constexpr int kBadgeZ = 100;

constexpr float kDegreesPerSecond = 6;
constexpr float kFullTurn = 360;
/// The hand counts as at twelve within this.
constexpr float kTwelveDegrees = 0.01f;
constexpr float kWarningDegrees = 30;

}  // namespace

TimeLayer* TimeLayer::create(Node* clock) { return engine::create<TimeLayer>(clock); }

bool TimeLayer::init(Node* clock) {
    if (!KXLayer::init()) return false;
    KXSprite* face = KXSprite::create(kFace);
    hand_ = KXSprite::create(kHand);
    if (!face || !hand_) return false;
    setContentSize(face->getContentSize());
    setAnchorPoint(kAnchorMiddle);
    setIgnoreAnchorPointForPosition(false);
    face->setPosition(getContentSize().center());
    addChild(face, kFaceZ);

    // The pivot's position and anchor are taken over unchanged from the layout's clock. Without a
    // pivot, the hand turns about its lower end in the middle of the face.
    const Node* pivot = clock ? clock->getChildByName("clock_s") : nullptr;
    hand_->setPosition(pivot ? pivot->getPosition() : getContentSize().center());
    hand_->setAnchorPoint(pivot ? pivot->getAnchorPoint() : kAnchorMiddleBottom);
    addChild(hand_, kHandZ);
    scheduleUpdate();
    return true;
}

void TimeLayer::onExit() {
    warn(false);
    KXLayer::onExit();
}

float TimeLayer::getRemainingSeconds() const { return timeUp_ ? 0 : std::max(kMinute - elapsed_, 0.0f); }

void TimeLayer::update(float seconds) {
    KXLayer::update(seconds);
    if (paused_ || timeUp_) return;
    elapsed_ += seconds;
    // After 55 s the hand stands at 360 - 6 * 55 = 30 degrees and the warning starts; after 60 s
    // it is at 0 and the time is up.
    hand_->setRotation(kFullTurn - kDegreesPerSecond * elapsed_);
    const float degrees = hand_->getRotation();
    if (degrees <= kTwelveDegrees) return timeUp();
    // Called in each running frame, so 10 s added at 57 s (back to 47, or 78 degrees) silence the
    // warning again.
    warn(degrees <= kWarningDegrees);
}

void TimeLayer::timeUp() {
    Common::sound.play(kTimeUpSound);
    Common::sound.stop(kWarningSound);
    // Set before the callback runs, so that isTimeUp already holds for whoever is told.
    timeUp_ = true;
    hand_->setRotation(0);
    doEventTimeUpCallBack();
}

void TimeLayer::warn(bool on) {
    // Acts on a change alone; otherwise the sound would start anew in each frame of the last five
    // seconds.
    if (on == warned_) return;
    warned_ = on;
    if (on) {
        Common::sound.play(kWarningSound);
    } else {
        Common::sound.stop(kWarningSound);
    }
}

void TimeLayer::addTime(float seconds) {
    elapsed_ = std::max(elapsed_ - seconds, 0.0f);
    playTimeChangeAni(kAddedBadge);
}

void TimeLayer::reduceTime(float seconds) {
    // elapsed_ can pass a full minute here; getRemainingSeconds then gives 0, not a negative
    // number.
    elapsed_ += seconds;
    playTimeChangeAni(kTakenBadge);
}

void TimeLayer::playTimeChangeAni(const std::string& file) {
    constexpr float kGrowSeconds = 0.4f;
    constexpr float kGrownScale = 3;
    constexpr float kFadeSeconds = 0.3f;
    constexpr float kStartScale = 0.01f;
    KXSprite* badge = KXSprite::createOrEmpty(file);
    badge->setPosition(getContentSize().center());
    badge->setScale(kStartScale);
    addChild(badge, kBadgeZ);
    badge->runAction(sequence(easeBackOut(scaleTo(kGrowSeconds, kGrownScale)),
                              call([this] { PUtils::playParticelFromNodeCenter(kBadgeParticles, this, kBadgeZ); }),
                              fadeOut(kFadeSeconds), removeSelf()));
}

void TimeLayer::doEventTimeUpCallBack() {
    if (timeUpCallBack_) timeUpCallBack_(this);
}

}  // namespace tavvy
