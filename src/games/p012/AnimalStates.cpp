/*
 * Moves and animates one animal according to its state. `execute` starts actions on the animal,
 * `update` watches the seconds spent in the state or the place reached, and `onExit` undoes what
 * would outlast the state, such as a looping mood. Timed states hand the animal back to `Normal`
 * through `backToNormalAfter`; a step out of a crowd does so when its action ends. Gait and mood
 * play on separate skeleton tracks, so a hop can run over the walk. The walking target is kept in
 * the animal, not in the state, so the next state can take up the same walk.
 */
#include "games/p012/AnimalStates.h"

#include <algorithm>
#include <cmath>

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "games/p012/AnimalLayer.h"
#include "games/p012/TornadoLayer.h"

namespace tavvy {
namespace {

// The tags let a step out of a crowd replace the walk alone, and let its exit stop that step
// alone.
constexpr int kWalkActionTag = 5569;
constexpr int kRandomMoveActionTag = 5570;

/// A walk is this much shorter than the window is wide; an animal this far outside it counts as off screen.
constexpr float kWalkMargin = 150;
constexpr float kHopInterval = 9;

constexpr float kGatherSeconds = 0.7f;
constexpr float kGatheringLasts = 5;
constexpr float kRowSpacing = 80;
constexpr float kFrontRowY = 150;
constexpr float kBackRowY = 250;

// The animal still walks for the first 2.5 seconds, which leaves it 4 seconds to run before it
// turns normal at 6.5.
constexpr float kFleeAfter = 2.5f;
constexpr float kEscapeLasts = 6.5f;
constexpr float kFleeSpeedFactor = 3;
constexpr float kLeaveSpeedFactor = 2.5f;

constexpr int kFoundZ = 9999;
constexpr int kGlowZ = 5;
constexpr int kVerdictZ = 100;
constexpr Vec2 kVerdictStart{50, -10};
constexpr float kSulkSeconds = 1;

constexpr const char* kFoundSound = "P012:010";
constexpr const char* kWrongSound = "P012:017";
constexpr const char* kRewardSound = "P012:022";

// The first two animals of a row share its first place.
float placeInRow(float startFromCentre, int number) {
    return VisibleRect::center().x + startFromCentre + static_cast<float>(std::max(number - 1, 0)) * kRowSpacing;
}

// At least 150 long, which is more than the 120 that `P012Control` counts as crowded.
float randomStride() {
    const auto length = static_cast<float>(PUtils::randomInt(150, 499));
    return KXUtils::randomInt(2) == 0 ? length : -length;
}

// A place a stride away on each axis, pulled back onto the beach.
Vec2 randomPlaceNear(Vec2 position) {
    constexpr float kHighest = 400;
    constexpr float kNearBottom = 50;
    constexpr float kNearSide = 80;
    const float width = VisibleRect::getWinsize().width;
    // In a window 1000 wide, x = 950 + 300 becomes 920 and x = 100 - 200 becomes 80, while y = 380
    // + 200 becomes 400.
    const float y = std::min(position.y + randomStride(), kHighest);
    const float x = position.x + randomStride();
    return {x >= width ? width - kNearSide : (x <= 0 ? kNearSide : x), y <= 0 ? kNearBottom : y};
}

Node* addPicture(Node* animal, const std::string& name, Vec2 position, int z) {
    Node* picture = KXSprite::createOrEmpty("game/03_minigame/p012/" + name);
    picture->setPosition(position);
    animal->addChild(picture, z);
    return picture;
}

// The picture removes itself after fading, so repeated wrong taps leave nothing behind on the
// animal.
void floatVerdict(Node* animal, const std::string& name, float rise, float seconds) {
    addPicture(animal, name, kVerdictStart, kVerdictZ)
        ->runAction(sequence(parallel(moveBy(seconds, {0, rise}), fadeOut(seconds)), removeSelf()));
}

// The struggle loops until the sequence in `FindedState::execute` stops the mood track.
void celebrate(AnimalLayer* animal) {
    Node* glow = addPicture(animal, "light.png", animal->getContentSize().center(), kGlowZ);
    glow->setOpacity(0);
    glow->runAction(fadeIn(0.3f));
    Common::sound.play(kRewardSound);
    floatVerdict(animal, "found.png", 300, 0.8f);
    animal->getSkeleton()->stopAnimation(AnimalLayer::kGaitTrack);
    animal->getSkeleton()->playAnimation(AnimalLayer::kStruggle, true, AnimalLayer::kMoodTrack);
}

}  // namespace

// Replaces whatever the animal was doing. The duration comes from the distance to the target, but
// the walk ends at the height of the animal's begin point, so only x is taken from the target.
void AnimalStateBase::playAnimationMoveAction() {
    AnimalLayer& animal = *animalLayer_;
    const float seconds = secondsTo(animal.getNowMovePoint());
    const float x = animal.getPositionWorld().x;
    const bool offScreen = x < -kWalkMargin || x > VisibleRect::getWinsize().width + kWalkMargin;

    animal.stopAllActions();
    animal.setVisible(true);
    animal.resetLocalZOrder();
    // Only an animal well outside the window waits before it sets out; one in view walks on at
    // once.
    animal.runAction(sequence(delay(offScreen ? animal.getActionDelayTime() : 0),
                              moveTo(seconds, {animal.getNowMovePoint().x, animal.getBeginPointInScene().y})),
                     kWalkActionTag);
}

// 300 units at a speed of 60 take 5 seconds. The speed must be above zero.
float AnimalStateBase::secondsTo(Vec2 place) const {
    return animalLayer_->getPosition().distance(place) / animalLayer_->getMoveSpeed();
}

// The new target is reckoned from the old one, not from where the animal stands. In a window 1000
// wide the step is 850: a target at 100 becomes 950, and the next turn brings it back to 100.
void AnimalStateBase::turn() {
    const float width = VisibleRect::getWinsize().width;
    const Vec2 reached = animalLayer_->getNowMovePoint();
    const Vec2 across{width - kWalkMargin, 0};
    animalLayer_->setNowMovePoint(reached.x <= width / 2 ? reached + across : reached - across);
    playAnimationMoveAction();
}

void AnimalStateBase::turnIfArrived() {
    if (animalLayer_->getPosition() == animalLayer_->getNowMovePoint()) turn();
}

// The move takes 0.7 of the gathering's 5 seconds, so the animal stands in its place for about
// 4.3.
void AnimalStateBase::gatherAt(Vec2 place, const ActionPtr& then) {
    animalLayer_->stopAllActions();
    animalLayer_->runAction(sequence(easeBackIn(moveTo(kGatherSeconds, place)), then));
}

// Callers make this the last step of their update, because it can end the very state that is
// running.
void AnimalStateBase::backToNormalAfter(float seconds) {
    if (elapsed_ >= seconds) animalLayer_->setAnimalState(AnimalState::Normal);
}

// The exit must be reset before it is read. A factor of 3 turns a walk of 6 seconds into a run of
// 2.
void AnimalStateBase::runOffScreen(float speedFactor) {
    animalLayer_->resetFirstPointOutScene();
    animalLayer_->stopAllActions();
    const Vec2 exit = animalLayer_->getFirstPointOutScene();
    animalLayer_->runAction(easeBackIn(moveTo(secondsTo(exit) / speedFactor, exit)));
}

void AnimalStateBase::playMood(const char* animation, bool loop) {
    animalLayer_->getSkeleton()->playAnimation(animation, loop, AnimalLayer::kMoodTrack);
}

void AnimalStateBase::endMood() { animalLayer_->getSkeleton()->stopAnimation(AnimalLayer::kMoodTrack); }

void NormalState::update(float seconds) {
    AnimalStateBase::update(seconds);
    // Compares x alone, because the walk keeps the begin point's height, which may differ from the
    // target's.
    if (animalLayer_->getPositionX() == animalLayer_->getNowMovePoint().x) turn();
    if (elapsed_ < kHopInterval) return;
    elapsed_ = 0;
    playMood(AnimalLayer::kJump, false);
}

void NormalState::onExit() {
    AnimalStateBase::onExit();
    endMood();
}

void CircleState::execute() {
    constexpr Vec2 kCentreOffset{0, -110};
    constexpr Vec2 kRadius{290, 170};
    constexpr float kRadiansPerAnimal = 15;
    // Fifteen radians are two full turns and about 139 degrees, so neighbouring numbers stand far
    // apart on the ellipse, and the numbers in play spread round it.
    const float angle = kRadiansPerAnimal * static_cast<float>(animalLayer_->getAnimalId());
    gatherAt(VisibleRect::center() + kCentreOffset + Vec2(kRadius.x * std::cos(angle), kRadius.y * std::sin(angle)),
             call([animal = animalLayer_] { animal->resetLocalZOrder(); }));
}

void CircleState::update(float seconds) {
    AnimalStateBase::update(seconds);
    backToNormalAfter(kGatheringLasts);
}

// Numbers wrap at 11: animal 12 gets place 1 again, and animal 11 gets place 0, which falls
// together with place 1. Place 10 lies 9 * 80 - 340 = 380 right of the centre.
void QueueState::execute() {
    constexpr int kPlaces = 11;
    constexpr float kRowStart = -340;
    playMood(AnimalLayer::kJump, true);
    gatherAt({placeInRow(kRowStart, animalLayer_->getAnimalId() % kPlaces), kFrontRowY});
}

void QueueState::update(float seconds) {
    AnimalStateBase::update(seconds);
    backToNormalAfter(kGatheringLasts);
}

void QueueState::onExit() {
    AnimalStateBase::onExit();
    endMood();
}

void EscapeState::update(float seconds) {
    AnimalStateBase::update(seconds);
    if (!isEscaping_) turnIfArrived();
    if (!isEscaping_ && elapsed_ >= kFleeAfter) {
        // Set before the run starts, so that later updates neither restart the run nor turn the
        // animal round.
        isEscaping_ = true;
        animalLayer_->getSkeleton()->playAnimation(AnimalLayer::kEscape, true, AnimalLayer::kGaitTrack);
        runOffScreen(kFleeSpeedFactor);
    }
    backToNormalAfter(kEscapeLasts);
}

// The run took over the gait track, so the walk has to be put back for the next state.
void EscapeState::onExit() {
    AnimalStateBase::onExit();
    animalLayer_->getSkeleton()->playAnimation(AnimalLayer::kWalk, true, AnimalLayer::kGaitTrack);
}

void TornadoState::update(float seconds) {
    AnimalStateBase::update(seconds);  // NOLINT(bugprone-parent-virtual-call): without the hops and turns
    TornadoLayer* tornado = animalLayer_->getTornadoLayer();
    if (!tornado || animalLayer_->getCompletedGame() || !PUtils::isOneCollideWithOne(animalLayer_, tornado)) {
        return turnIfArrived();
    }
    animalLayer_->stopAllActions();
    // Marks the animal as taken, so the next update goes through the early return and doesn't bind
    // it again.
    animalLayer_->setCompletedGame(true);
    tornado->bindAnimalIntoLayer(animalLayer_);
}

void BoatState::execute() {
    constexpr float kRowStart = -450;
    const int id = animalLayer_->getAnimalId();
    playMood(AnimalLayer::kJump, true);
    // Pairs share a column: animals 1 and 2 get place 1, animals 3 and 4 get place 2. The odd one
    // stands in the back row.
    gatherAt({placeInRow(kRowStart, id / 2 + id % 2), id % 2 == 1 ? kBackRowY : kFrontRowY});
}

void BoatState::update(float seconds) {
    AnimalStateBase::update(seconds);  // NOLINT(bugprone-parent-virtual-call): without the hops and turns
    backToNormalAfter(kGatheringLasts);
}

// No time limit applies here: arriving is what ends the state.
void RandomMoveState::execute() {
    const Vec2 place = randomPlaceNear(animalLayer_->getPosition());
    animalLayer_->stopActionByTag(kWalkActionTag);
    animalLayer_->resetLocalZOrder();
    const auto walkOn = [animal = animalLayer_] { animal->setAnimalState(AnimalState::Normal); };
    animalLayer_->runAction(sequence(moveTo(secondsTo(place), place), call(walkOn)), kRandomMoveActionTag);
}

// Covers a change of state before arrival, when the pending call would otherwise turn the animal
// back to normal in the middle of the new state.
void RandomMoveState::onExit() {
    AnimalStateBase::onExit();
    animalLayer_->stopActionByTag(kRandomMoveActionTag);
}

void CompletedState::execute() {
    animalLayer_->setCompletedGame(true);
    runOffScreen(kLeaveSpeedFactor);
}

// Nothing here leads to another state. The callback reaches `P012Control::chooseRightAniCallBack`,
// which disarms the crowd and stops the clock before the show begins.
void FindedState::execute() {
    AnimalLayer* animal = animalLayer_;
    Common::sound.play(kFoundSound);
    animal->stopAllActions();
    animal->doEventChooseRightCallBack();
    animal->setCompletedGame(true);
    animal->setClickAble(false);
    animal->setLocalZOrder(kFoundZ);

    KXSkeletonAnimation* skeleton = animal->getSkeleton();
    const SkeletonClip* struggle = skeleton->getAnimation(AnimalLayer::kStruggle);
    // The show takes 0.5 + 2 * clip + 0.2 seconds. A clip of 1.5 gives 3.7, just inside the 3.8
    // that `P012Control` waits before the next target. Without a clip the wait is zero.
    animal->runAction(sequence(easeBackOut(parallel(moveTo(0.5f, VisibleRect::center()), scaleTo(0.5f, 1.5f))),
                               call([animal] { celebrate(animal); }), delay(struggle ? 2 * struggle->duration : 0),
                               call([skeleton] { skeleton->stopAnimation(AnimalLayer::kMoodTrack); }), fadeOut(0.2f)));
}

// The walk is paused, not stopped. The verdict floats for the same second that the state lasts.
void FindErrorState::execute() {
    animalLayer_->pause();
    playMood(AnimalLayer::kSad, true);
    animalLayer_->doEventChooseWrongCallBack();
    Common::sound.play(kWrongSound);
    floatVerdict(animalLayer_, "wrong.png", 200, kSulkSeconds);
}

void FindErrorState::update(float seconds) {
    AnimalStateBase::update(seconds);
    backToNormalAfter(kSulkSeconds);
}

// Must match the pause in `execute`, or the animal would stay frozen in its next state.
void FindErrorState::onExit() {
    AnimalStateBase::onExit();
    animalLayer_->resume();
    endMood();
}

}  // namespace tavvy
