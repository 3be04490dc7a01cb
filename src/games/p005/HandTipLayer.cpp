/*
 * Places two hands beside a target and moves them up and down in opposite directions. The layer is
 * centred on the target, so each hand's place is an offset from the middle. That place is saved
 * once, and each start or stop returns the hand to it.
 */
#include "games/p005/HandTipLayer.h"

#include "engine/actions/Actions.h"
#include "framework/node/KXSprite.h"
#include "ui/Placing.h"

namespace tavvy {
namespace {

constexpr const char* kLeftHandFile = "game/03_minigame/p005/hand002.png";
constexpr const char* kRightHandFile = "game/03_minigame/p005/hand001.png";
constexpr float kReach = 50;
constexpr float kReachSeconds = 0.25f;

}  // namespace

HandTipLayer* HandTipLayer::create(Node* target) {
    auto* layer = engine::create<HandTipLayer>(target);
    if (!layer) return nullptr;
    layer->setContentSize({1, 1});
    centerAt(*layer, target->getContentSize().center());
    target->addChild(layer);
    return layer;
}

bool HandTipLayer::init(Node* target) {
    if (!KXLayer::init()) return false;
    leftHand_ = addHand(kLeftHandFile, *target, -1);
    rightHand_ = addHand(kRightHandFile, *target, 1);
    return leftHand_ && rightHand_;
}

KXSprite* HandTipLayer::addHand(const std::string& file, const Node& target, float side) {
    KXSprite* hand = KXSprite::create(file);
    if (!hand) return nullptr;
    // Puts the hand's inner edge on the target's edge: for a target 200 wide and a hand 80 wide,
    // the centre lies 140 from the middle.
    hand->setPosition(side * (target.getContentSize().width + hand->getContentSize().width) / 2, 0);
    hand->saveCurrentPosition();
    addChild(hand);
    return hand;
}

void HandTipLayer::beginHandTip() {
    runMoveAction(leftHand_, true, true);
    runMoveAction(rightHand_, true, false);
}

void HandTipLayer::endHandTip() {
    runMoveAction(leftHand_, false, true);
    runMoveAction(rightHand_, false, false);
}

void HandTipLayer::runMoveAction(KXSprite* hand, bool run, bool upFirst) {
    setVisible(true);
    hand->stopAllActions();
    // Going home first keeps repeated starts from shifting the hand, as the moves below are
    // relative.
    hand->restoreSavedPosition();
    if (!run) return;
    const Vec2 reach{0, upFirst ? kReach : -kReach};
    // Up 50, down 100 and up 50 adds up to zero, so the loop of one second doesn't drift.
    hand->runAction(repeatForever(
        sequence(moveBy(kReachSeconds, reach), moveBy(2 * kReachSeconds, -2 * reach), moveBy(kReachSeconds, reach))));
}

}  // namespace tavvy
