/*
 * Steering and movement are kept apart: touches only set flight_.target, and a timer eases the
 * kite toward it each frame, then looks for a cloud that it touches. Black clouds raise the hit
 * count and send the kite through shaking and immunity back to flying. Notifications start and end
 * the game, and running out of hearts ends it from within. initFlight has to come before
 * startGame, which relies on the kite, its listener, the counter and the scene.
 */
#include "games/p004/FlightLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Common.h"
#include "app/PBase.h"
#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/layout/KXLayerJson.h"
#include "ui/GameCounter.h"
#include "ui/motion/PathActions.h"
#include "ui/stars/ProgressBar.h"

namespace tavvy {
namespace {

using State = KiteFlight::State;

constexpr const char* kThunderSound = "P004:017";
constexpr const char* kKiteTimer = "moveKite";
constexpr const char* kCloudTimer = "fly";

/// The clouds come in at 100, under the boards and the counter.
enum ZOrder { kKiteZ = 0, kTrailZ = 10, kGameOverZ = 100, kBoardZ = 150, kCounterZ = 200, kTrailGlobalZ = 100 };

/// The layout's boards that belong over the sky: the clock's tab and the legend of the rules.
constexpr const char* kBoards[] = {"clock-tab", "legend"};

/// From the middle of the window's bottom edge.
constexpr Vec2 kKiteStart{0, 300};
constexpr float kArrowDistance = 200;
constexpr float kKiteScale = 0.5f;
constexpr float kTrailAboveBottom = 50;

constexpr float kSkyPerFrame = 3;
constexpr float kSkyOverlap = 2;
constexpr float kCloudInterval = 1.5f;
/// The share of the way to the finger that the kite goes in a frame.
constexpr float kEasing = 0.05f;
// Degrees of skew for each point moved sideways: a frame's step of 20 adds 1 degree.
constexpr float kLeanPerPoint = 0.05f;
constexpr float kMostLean = 10;
constexpr int kLeanBackTag = 10;

constexpr float kShakeSeconds = 0.6f;
constexpr float kShakeStrength = 10;
constexpr float kImmuneSeconds = 1;
constexpr ProgressStar kUnharmedStar = 3;
constexpr float kStarShowWait = 2;

}  // namespace

// They lie in the layout, under this layer, where the clouds would pass over them.
void FlightLayer::liftBoardsOverTheSky() {
    // Boards that the layout lacks come back as null and are passed over below. The others are
    // handed their own world position, so that they stay where they were under the new parent.
    std::vector<Node*> boards;
    if (KXLayerJson* layout = scene_->getSceneJson()) {
        for (const char* name : kBoards) boards.push_back(layout->getSubNode(name));
    }
    boards.push_back(scene_->getProgressBar());
    for (Node* board : boards) {
        if (board) PUtils::addKXChildToAnotherParent(board, this, board->getWorldPosition(), kBoardZ);
    }
}

void FlightLayer::initFlight(PBase* scene, Node* kite, TouchListener* kiteListener) {
    scene_ = scene;
    counter_ = GameCounter::create(scene->getSceneJson(), scene);
    addChild(counter_, kCounterZ);
    liftBoardsOverTheSky();
    counter_->initWithPic();
    initArrows();

    flight_.kite = kite;
    // The target starts as the spot where the kite is put, so it hangs still until it is taken
    // hold of.
    flight_.target = VisibleRect::bottom() + kKiteStart;
    PUtils::addKXChildToAnotherParent(kite, this, flight_.target, kKiteZ);
    kite->stopAllActions();
    kite->setScale(kKiteScale);

    kiteListener_ = kiteListener;
    // Off until startGame, so the kite can't be steered while the game is still being introduced.
    // The callbacks set here replace whatever the listener did before. A cancelled touch is
    // treated like a lifted finger.
    kiteListener->setEnabled(false);
    kiteListener->onTouchBegan = std::bind_front(&FlightLayer::holdKite, this);
    kiteListener->onTouchMoved = std::bind_front(&FlightLayer::steerKite, this);
    kiteListener->onTouchEnded = kiteListener->onTouchCancelled = std::bind_front(&FlightLayer::releaseKite, this);
}

void FlightLayer::initBG() {
    // Each picture starts where the last one ends, less an overlap of 2 that hides the seam. With
    // a height of 1000 they stand at 0 and 998.
    for (float bottom = 0; Node * &sky : skies_) {
        sky = KXSprite::createOrEmpty("game/03_minigame/p004/bg_003.png");
        sky->setAnchorPoint({0, 0});
        sky->setPosition(0, bottom);
        addChild(sky);
        bottom += sky->getContentSize().height - kSkyOverlap;
    }
}

void FlightLayer::initArrows() {
    for (bool flipped = false; KXSprite * &arrow : arrows_) {
        arrow = KXSprite::createOrEmpty("game/03_minigame/p004/arrow.png");
        arrow->setPosition(VisibleRect::bottom() + kKiteStart + Vec2{flipped ? -kArrowDistance : kArrowDistance, 0});
        arrow->setFlippedX(flipped);
        // Invisible for now. This class never fades them in, so showing them is up to the
        // subclass.
        arrow->setOpacity(0);
        addChild(arrow, kKiteZ, flipped ? "arrR" : "arrL");
        flipped = true;
    }
}

void FlightLayer::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    // The callbacks hold a bare `this`, so onExit has to remove them. Both calls are virtual and
    // reach a subclass's override.
    NotificationCenter::instance().addObserver(this, kStartGameNotification, [this](Ref*) { startGame(); });
    NotificationCenter::instance().addObserver(this, kOverGameNotification, [this](Ref*) { overGame(); });
}

void FlightLayer::onExit() {
    NotificationCenter::instance().removeAllObservers(this);
    KXLayer::onExit();
}

// ---- Start and end ----

void FlightLayer::startGame() {
    // overGame doesn't stop this timer, so sky and clouds keep moving behind the star show.
    schedule("moveBG", [this](float) {
        moveBGCloud();
        clouds_.moveCloud();
    });
    schedule(kKiteTimer, [this](float) {
        // The kite moves first, so clouds are tested against its new place. A hit is counted in
        // the same frame, and the last one ends the game at once.
        moveKite();
        isKiteCollidedWithMark();
        if (flight_.hitCount < GameCounter::kHeartCount) return;
        onOutOfHearts();
        counter_->stopCount();
        overGame();
    });
    schedule(
        kCloudTimer, [this](float) { clouds_.createCloud(); }, kCloudInterval);

    flight_.trail = PUtils::playParticle("kitefly.plist", this, trailPosition(), kTrailZ);
    if (flight_.trail) flight_.trail->setGlobalZOrder(kTrailGlobalZ);
    kiteListener_->setEnabled(true);
}

void FlightLayer::overGame() {
    // Reads the hits and clears them in one go. Only a flight without a hit earns this star here;
    // after the last heart the count is above 0.
    if (std::exchange(flight_.hitCount, 0) == 0) scene_->setProgressStarNum(kUnharmedStar);
    unschedule(kKiteTimer);
    unschedule(kCloudTimer);
    if (flight_.trail) flight_.trail->setGlobalZOrder(0);
    scene_->showStarDialog(kStarShowWait);
}

void FlightLayer::showGameOver() {
    KXSprite* picture = KXSprite::createOrEmpty("game/03_minigame/p004/kite_fly/gameover.png");
    // Half its height above the top edge, so it starts just out of sight and slides down to the
    // middle.
    picture->setPosition(VisibleRect::top() + Vec2{0, picture->getContentSize().height / 2});
    addChild(picture, kGameOverZ, "gameover");
    picture->runAction(easeBackOut(moveTo(0.5f, VisibleRect::center())));
}

// ---- Steering ----

bool FlightLayer::holdKite(Touch* touch, Event*) {
    if (!PUtils::isOneCollideWithOne(touch->getLocation(), flight_.kite)) return false;
    flight_.kite->stopActionByTag(kLeanBackTag);
    flight_.ignoreMoves = false;
    flight_.target = flight_.kite->getPosition();
    onKiteHeld();
    return true;
}

// After a hit the finger may still be down. Its moves then leave the target alone until holdKite
// clears the flag, though the subclass is told of them all the same.
void FlightLayer::steerKite(Touch* touch, Event*) {
    flight_.kite->stopActionByTag(kLeanBackTag);
    if (!flight_.ignoreMoves) flight_.target = convertTouchToNodeSpace(touch);
    onKiteSteered();
}

// The target stays, so the kite still glides to where the finger last was while it straightens.
void FlightLayer::releaseKite(Touch*, Event*) {
    flight_.kite->stopActionByTag(kLeanBackTag);
    flight_.kite->runAction(skewTo(0.5f, 0, 0));
}

// ---- Each frame ----

void FlightLayer::moveBGCloud() {
    // The pair is copied, but the pointers still lead to the real skies. The upper one is placed
    // from the lower one each time, so no gap can build up. With a height of 1000, the lower at
    // -999 puts the upper at -1; the lower then jumps back to 0, unnoticed because the pictures
    // are alike.
    const auto [lower, upper] = skies_;
    lower->setPositionY(lower->getPositionY() - kSkyPerFrame);
    upper->setPositionY(lower->getPositionY() + upper->getBoundingBox().size.height - kSkyOverlap);
    if (upper->getPositionY() < 0) lower->setPositionY(0);
}

void FlightLayer::moveKite() {
    const Vec2 from = flight_.kite->getPosition();
    // A twentieth of the remaining way: from 100 points off, the kite goes 5, then 4.75, and so
    // slows as it nears. While it shakes, its position belongs to the shake. If canMove refuses,
    // the whole step is dropped, its sideways part too.
    const Vec2 to = from.lerp(flight_.target, kEasing);
    if (flight_.flightState == State::Shaking || !canMove(to)) return;
    flight_.kite->setPosition(to);
    if (flight_.trail) flight_.trail->setPosition(trailPosition());
    lean(to.x - from.x);
}

void FlightLayer::lean(float sidewaysStep) {
    Node* kite = flight_.kite;
    const float skew = kite->getSkewY() + sidewaysStep * kLeanPerPoint;
    kite->setSkewY(std::clamp(skew, -kMostLean, kMostLean));
    // Judged by the unclamped skew: 9.5 and a step of 20 make 10.5, so the kite stops at 10 and
    // starts to swing back. The tag keeps a second swing from starting over the first.
    if (std::abs(skew) >= kMostLean && flight_.flightState == State::Flying && !kite->getActionByTag(kLeanBackTag)) {
        kite->runAction(skewTo(0.7f, 0, 0), kLeanBackTag);
    }
}

Vec2 FlightLayer::trailPosition() const {
    // Taken from the kite's middle: at y 300 and a height of 200 its lower edge is at 200, and the
    // trail sits at 250.
    return flight_.kite->getPosition() + Vec2{0, kTrailAboveBottom - flight_.kite->getBoundingBox().size.height / 2};
}

void FlightLayer::isKiteCollidedWithMark() {
    // Looks for clouds only while flying, so a shaking or immune kite passes through white ones
    // too without bursting them. One cloud at most is dealt with per frame.
    FlightCloud* cloud = flight_.flightState == State::Flying ? clouds_.findTouching(*flight_.kite) : nullptr;
    if (!cloud) return;
    if (cloud->kind == FlightCloud::Kind::White) return FlightClouds::disperse(*cloud);
    FlightClouds::flash(*cloud, *flight_.kite);
    takeHit();
}

void FlightLayer::takeHit() {
    Common::sound.play(kThunderSound);
    counter_->addMark(true);
    ++flight_.hitCount;
    flight_.ignoreMoves = true;
    flight_.flightState = State::Shaking;
    flight_.kite->setSkewX(0);
    flight_.kite->setSkewY(0);

    // Without a new target the kite would set off for the old one as soon as the shake ends.
    // Immunity lasts another second, so hits lie at least about 1.6 seconds apart.
    const auto recover = [this] {
        flight_.target = flight_.kite->getPosition();
        flight_.flightState = State::Immune;
        scheduleOnce(
            "godMode", [this](float) { flight_.flightState = State::Flying; }, kImmuneSeconds);
    };
    flight_.kite->runAction(sequence(Shake::create(kShakeSeconds, kShakeStrength), call(recover)));
}

}  // namespace tavvy
