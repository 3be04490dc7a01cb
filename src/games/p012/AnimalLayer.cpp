/*
 * Runs one animal as a small state machine with a skeleton, a shadow and a tap handler.
 * setAnimalState replaces the current state object, and the state classes carry the behaviour,
 * while this class keeps the points, speed and flags they work with. A tap compares the animal's
 * number with the sought one and enters the matching state. Each frame, update checks whether the
 * animal has changed height enough to be sorted again. The flag completedGame_ blocks both state
 * changes and sorting, so it must be cleared before a new state is set.
 */
#include "games/p012/AnimalLayer.h"

#include <cmath>

#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "config/AnimalTemplate.h"
#include "engine/core/Log.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "games/p012/AnimalStates.h"
#include "games/p012/TornadoLayer.h"

namespace tavvy {
namespace {

constexpr Size kSize{100, 100};
constexpr Vec2 kFeet{kSize.width / 2, 0};
constexpr int kShadowZ = 1;
constexpr int kSkeletonZ = 10;
constexpr float kShadowScale = 1.5f;
constexpr float kAnimationSpeed = 1.5f;

constexpr float kSortAfterPoints = 20;
constexpr int kSortAfterMilliseconds = 800;

constexpr float kOffScreenMargin = 180;
constexpr int kOffScreenSpread = 250;

}  // namespace

AnimalLayer* AnimalLayer::create(int animalNo) { return engine::create<AnimalLayer>(animalNo); }

bool AnimalLayer::init(int animalNo) {
    if (!KXLayer::init()) return false;
    KXUtils::randomize();
    // Must be set before initSkeleton, which looks up the row by this number.
    animalNo_ = animalNo;
    if (!initSkeleton()) return false;

    setContentSize(kSize);
    setAnchorPoint(kAnchorMiddle);
    // With the anchor in the middle and in use, the animal's position is the centre of its 100 by
    // 100 box. The feet, at (50, 0), are 50 points below it.
    setIgnoreAnchorPointForPosition(false);
    noClickMoveEffect();
    setOnClick([this](Node*, KXTouchEvent*) { onClickAnimalLayer(); });

    shadow_ = KXSprite::createOrEmpty("game/03_minigame/p012/shadow.png");
    shadow_->setPosition(kFeet);
    shadow_->setScale(kShadowScale);
    addChild(shadow_, kShadowZ);
    scheduleUpdate();
    return true;
}

bool AnimalLayer::initSkeleton() {
    const AnimalTemplate* row = AnimalTemplate::find(animalNo_);
    if (!row) {
        logError("There is no animal %d", animalNo_);
        return false;
    }
    skeleton_ = KXSkeletonAnimation::createWithFile("game/skeleton/p012/animal/" + row->AnimalKind);
    if (!skeleton_) return false;
    skeleton_->setSkin(row->SkinName);
    skeleton_->playAnimation(kWalk, true, kGaitTrack);
    skeleton_->setTimeScale(kAnimationSpeed);
    skeleton_->setPosition(kFeet);
    addChild(skeleton_, kSkeletonZ);
    // Applies the walk's first pose without advancing its time.
    skeleton_->update(0);
    return true;
}

void AnimalLayer::onExit() {
    // The state gets its onExit while the layer is still intact. The animal then has no state
    // until setAnimalState is called again.
    leaveState();
    unscheduleUpdate();
    KXLayer::onExit();
}

void AnimalLayer::update(float seconds) {
    KXLayer::update(seconds);
    // Sorting waits until the height differs by at least 20 points from the last sorted one, and
    // the next line also allows it at most once in 800 milliseconds.
    if (completedGame_ || !isClickAble() || std::abs(getPositionY() - prePoint_.y) < kSortAfterPoints) return;
    if (PUtils::secondsLeft(lastSortTime_, kSortAfterMilliseconds) <= 0) resetLocalZOrder();
}

void AnimalLayer::resetLocalZOrder() {
    lastSortTime_ = KXUtils::millisecond();
    // In a window 640 high, y 100 gives 1080 and y 300 gives 680, so the lower animal is drawn in
    // front. Doubling keeps animals half a point apart in different orders.
    setLocalZOrder(static_cast<int>(2 * (VisibleRect::getWinsize().height - getPositionY())));
    prePoint_ = getPosition();
}

void AnimalLayer::resetFirstPointOutScene() {
    const float width = VisibleRect::getWinsize().width;
    const float outside = kOffScreenMargin + static_cast<float>(KXUtils::randomInt(kOffScreenSpread));
    // In a window 960 wide with a random part of 20, an animal at x 600 gets x 1160 and one at x
    // 300 gets -200. The y is that of its lane, so it walks in level.
    firstPointOutScene_ = {getPositionX() >= width / 2 ? width + outside : -outside, beginPointInScene_.y};
}

AnimalStateBase* AnimalLayer::createAnimalState(AnimalState state) {
    switch (state) {
        case AnimalState::Circle: return engine::create<CircleState>();
        case AnimalState::Queue: return engine::create<QueueState>();
        case AnimalState::Escape: return engine::create<EscapeState>();
        case AnimalState::Tornado: return engine::create<TornadoState>();
        case AnimalState::Boat: return engine::create<BoatState>();
        case AnimalState::RandomMove: return engine::create<RandomMoveState>();
        case AnimalState::Completed: return engine::create<CompletedState>();
        case AnimalState::Finded: return engine::create<FindedState>();
        case AnimalState::FindError: return engine::create<FindErrorState>();
        default: return engine::create<NormalState>();
    }
}

void AnimalLayer::setAnimalState(AnimalState state) {
    if (completedGame_) return;
    leaveState();
    AnimalStateBase* entering = createAnimalState(state);
    // Stored before onEnter runs, so that getAnimalState already returns the new state there.
    animalState_ = entering;
    entering->setAnimalLayer(this);
    entering->onEnter();
}

void AnimalLayer::leaveState() {
    // The member is emptied first, so a nested call from onExit finds no state and can't run
    // onExit twice. The local reference keeps the state alive until onExit returns.
    if (const RefPtr<AnimalStateBase> leaving = std::exchange(animalState_, nullptr)) leaving->onExit();
}

void AnimalLayer::setTornadoLayer(TornadoLayer* tornado) { tornadoLayer_ = tornado; }

void AnimalLayer::removeBindToradoLayer() {
    setPosition(firstPointOutScene_);
    nowMovePoint_ = beginPointInScene_;
    prePoint_ = firstPointOutScene_;
    // Must come before setAnimalState, which ignores the call while the flag is set.
    completedGame_ = false;
    setRotation(0);
    setAnimalState(AnimalState::Normal);
    setVisible(true);
}

void AnimalLayer::onClickAnimalLayer() {
    if (findAnimalNo_ == kNoAnimal || !animalState_) return;
    const AnimalState state = animalState_->getStateType();
    // Only an animal walking normally or at random can be picked, so a second tap doesn't restart
    // the found or wrong reaction.
    if (state != AnimalState::Normal && state != AnimalState::RandomMove) return;
    setAnimalState(animalNo_ == findAnimalNo_ ? AnimalState::Finded : AnimalState::FindError);
}

void AnimalLayer::doEventChooseRightCallBack() {
    if (chooseRightCallBack_) chooseRightCallBack_(this);
}

void AnimalLayer::doEventChooseWrongCallBack() {
    if (chooseWrongCallBack_) chooseWrongCallBack_(this);
}

void AnimalLayer::hidePetShadowAndClickEvent() {
    shadow_->setVisible(false);
    setOnClick([this](Node*, KXTouchEvent*) { onClickHideShadowAnimal(); });
    skeleton_->setCompleteListener([skeleton = skeleton_](int, int) {
        // Returns to the walk when a trick ends. The check keeps the looping walk from being
        // restarted each time it completes a round.
        if (skeleton->getAnimationName(kGaitTrack) != kWalk) skeleton->playAnimation(kWalk, true, kGaitTrack);
    });
}

void AnimalLayer::onClickHideShadowAnimal() {
    static constexpr const char* kTricks[] = {kEscape, kJump, kSad, kStruggle};
    // A tap during a trick is ignored, so one trick ends before another starts.
    if (skeleton_->getPlayingAnimationName(kGaitTrack) != kWalk) return;
    skeleton_->playAnimation(PUtils::randomOf(kTricks), false, kGaitTrack);
}

}  // namespace tavvy
