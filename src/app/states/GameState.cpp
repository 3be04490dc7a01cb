/*
 * Moves a scene's buttons, star counter and progress bar in from outside the window, and decides
 * when play starts. A state does its work in `execute` through `owner_`, which has to be set
 * before the state is entered. The timed openings count seconds in `update` and then hand over to
 * `GameNormalState`, while the talk ends through a callback to the scene.
 */
#include "app/states/GameState.h"

#include "app/PBase.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "ui/NpcTalking.h"
#include "ui/stars/ProgressBar.h"
#include "ui/stars/Star.h"

namespace tavvy {
namespace {

constexpr bool kSpinning = true;
constexpr bool kUpright = false;

constexpr float kFlightSeconds = 0.5f;
constexpr float kAboveWindow = 150;
constexpr float kLeftOfWindow = 200;

constexpr float kButtonsWait = 1;
constexpr float kProgressBarWait = 1.5f;
// Leaves room for the latest flight: the progress bar waits 1.5 s and flies 0.5 s, so it lands at
// 2 s. Raise this when either of those grows.
constexpr float kOpeningSeconds = 2;
constexpr float kAfterTalkWait = 0.5f;
// Again wait plus flight, 0.5 + 0.5, so the nodes have landed when play starts.
constexpr float kAfterTalkSeconds = 1;

constexpr int kTalkZ = 900;
/// From the window's top right corner.
constexpr Vec2 kSkipButtonInset{104.5f, 60};
constexpr float kSpeakersOutside = 500;

void placeTalk(NpcTalking& talk) {
    const Size window = VisibleRect::getWinsize();
    // In a window of 1024 by 768 this gives 919.5, 708.
    talk.setSkipButtonPostition(window.toVec2() - kSkipButtonInset);
    // Both speakers start 500 beyond the window's edges, at the height they already have. The
    // conversion from window to talk coordinates depends on where the talk stands, so it must be
    // placed and added to the scene first.
    talk.princessSkeleton->setPositionX(talk.convertToNodeSpace({-kSpeakersOutside, 0}).x);
    talk.guestSkeleton->setPositionX(talk.convertToNodeSpace({window.width + kSpeakersOutside, 0}).x);
}

}  // namespace

void GameState::playContentCustomeAni() { owner_->playCustomeInitAni(this); }

void GameState::initTopNode(KXBase* node, bool rotate, float wait) {
    if (node)
        flyInFrom({node->getPositionWorld().x, VisibleRect::getWinsize().height + kAboveWindow}, node, rotate, wait);
}

void GameState::initLeftNode(KXBase* node, bool rotate, float wait) {
    if (node) flyInFrom({-kLeftOfWindow, node->getPositionWorld().y}, node, rotate, wait);
}

void GameState::flyInFrom(Vec2 worldStart, KXBase* node, bool rotate, float wait) {
    if (!node->nodeInstance()->isVisible()) return;
    // Read before the node is moved, because the next line overwrites it. It is the node's own
    // position, which `moveTo` needs, while the start is given in world coordinates.
    const Vec2 target = node->nodeInstance()->getPosition();
    node->setPositionWorld(worldStart);
    playNodeAction(node, target, wait, rotate);
}

void GameState::playNodeAction(KXBase* node, Vec2 target, float wait, bool rotate) {
    // `flyInFrom` has already moved the node to its start by now, so returning here is what leaves
    // it outside for `kStayAway`.
    if (wait < 0) return;
    const ActionPtr flight = easeSineOut(moveTo(kFlightSeconds, target));
    node->nodeInstance()->runAction(
        sequence(delay(wait), rotate ? parallel(flight, rotateBy(kFlightSeconds, kFullTurn)) : flight));
}

void PlayInitAniState::execute() {
    owner_->setEnabled(false, true);
    initTopNode(owner_->getHomeButton(), kSpinning, kButtonsWait);
    initTopNode(owner_->getSceneStar(), kUpright, kButtonsWait);
    initTopNode(owner_->getPhotoButton(), kSpinning, kButtonsWait);
    if (owner_->isNextButtonShown()) initTopNode(owner_->getNextButton(), kSpinning, kButtonsWait);
    initLeftNode(owner_->getProgressBar(), kUpright, kProgressBarWait);
    playContentCustomeAni();
}

void PlayInitAniState::update(float seconds) {
    GameState::update(seconds);
    if (elapsed_ >= kOpeningSeconds) owner_->setGameState(GameNormalState::create());
}

// `update` is inherited from `PlayInitAniState`, so this opening also gives way to normal play
// after two seconds.
void PlayPartilceShowAniState::execute() {
    owner_->setEnabled(false, true);
    if (Node* counter = owner_->getSceneStar()) counter->setVisible(false);
    if (Node* bar = owner_->getProgressBar()) bar->setVisible(false);
    // The next button needs no check of its own here: `flyInFrom` skips it while it is hidden.
    for (KXButton* button : {owner_->getHomeButton(), owner_->getPhotoButton(), owner_->getNextButton()}) {
        initTopNode(button, kSpinning, kButtonsWait);
    }
    if (const KXLayer* row = owner_->getParticleButtonLayer()) {
        for (KXBase* button : row->getKXChildren()) initTopNode(button, kSpinning, kButtonsWait);
    }
    playContentCustomeAni();
}

void PlayNpcAniState::execute() {
    initTopNode(owner_->getSceneStar(), kUpright, kStayAway);
    initTopNode(owner_->getPhotoButton(), kUpright, kStayAway);
    initLeftNode(owner_->getProgressBar(), kUpright, kStayAway);

    NpcTalking* talk = NpcTalking::create(owner_->getSceneJson(), owner_->getGameNumber());
    // Without a talk the scene is told at once that it has ended, so the opening doesn't stall.
    if (!talk) return owner_->onNpcTalkEndCallBack();
    talk->setPosition(VisibleRect::center());
    // Captures the scene and not this state, so the callback doesn't depend on the state still
    // being there.
    talk->setNpcTalkEndCallBack([scene = owner_] { scene->onNpcTalkEndCallBack(); });
    // Called before `placeTalk` moves the speakers out.
    talk->saveCurrentProperties();
    owner_->addChild(talk, kTalkZ);
    placeTalk(*talk);
    owner_->setNpcTalking(talk);
}

void EndNpcInitAniState::execute() {
    initTopNode(owner_->getSceneStar(), kUpright, kAfterTalkWait);
    initTopNode(owner_->getPhotoButton(), kSpinning, kAfterTalkWait);
    initLeftNode(owner_->getProgressBar(), kUpright, kAfterTalkWait);
    playContentCustomeAni();
}

void EndNpcInitAniState::update(float seconds) {
    GameState::update(seconds);
    if (elapsed_ >= kAfterTalkSeconds) owner_->setGameState(GameNormalState::create());
}

// The node is already outside, so it flies from where it is, without being placed first. Leaving
// upwards changed only its height, hence the current x with the saved y.
void EndNpcInitAniState::initTopNode(KXBase* node, bool rotate, float wait) {
    if (node) playNodeAction(node, {node->nodeInstance()->getPositionX(), node->getSavedPosition().y}, wait, rotate);
}

// The mirror case: leaving to the left changed only x, so the height is kept as it is.
void EndNpcInitAniState::initLeftNode(KXBase* node, bool rotate, float wait) {
    if (node) playNodeAction(node, {node->getSavedPosition().x, node->nodeInstance()->getPositionY()}, wait, rotate);
}

void GameNormalState::execute() {
    owner_->setEnabled(true, true);
    owner_->onGameIntoNormalState();
}

}  // namespace tavvy
