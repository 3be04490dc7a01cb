/*
 * Folds the fan, opens it again and runs the ring hint. A tap counts only while the state is
 * Ready, so a running fold can't be restarted. The state then passes through Folding, Folded and
 * Opening back to Ready.
 */
#include "app/Common.h"
#include "engine/actions/Actions.h"
#include "framework/node/KXSprite.h"
#include "games/p003/DinetteLayer.h"
#include "ui/motion/RingHint.h"

namespace tavvy {
namespace {

constexpr int kRingHintTag = 6655;

constexpr const char* kFoldSound = "P003:013";
constexpr float kFoldSeconds = 0.5f;
constexpr float kShutSeconds = 0.8f;

}  // namespace

void DinetteLayer::startPlayCircleAni(float wait) { runAction(ringHint(*rings_[0], *rings_[1], wait), kRingHintTag); }

void DinetteLayer::stopplayCircleAni() {
    stopActionByTag(kRingHintTag);
    for (KXSprite* ring : rings_) {
        ring->stopAllActions();
        ring->setVisible(false);
    }
}

void DinetteLayer::onClickEvent(Node*, KXTouchEvent*) {
    if (isReady()) playNormaleToFlodAction();
}

void DinetteLayer::playNormaleToFlodAction() {
    setDinetState(DinetteState::Folding);
    Common::sound.play(kFoldSound);
    // Rotation 0 stacks the ribs upright; opening relies on each rib's saved rotation to spread
    // them again.
    for (KXSprite* rib : ribs_) rib->runAction(easeBackIn(rotateTo(kFoldSeconds, 0)));
    // One rib times the whole fan: 0.5 s of folding plus 0.8 s shut, so opening starts after 1.3
    // s.
    ribs_.back()->runActionDelay(kFoldSeconds + kShutSeconds, [this] {
        setDinetState(DinetteState::Folded);
        playFlodToNormalAction();
    });
}

void DinetteLayer::playFlodToNormalAction() {
    setDinetState(DinetteState::Opening);
    Common::sound.play(kFoldSound);
    for (KXSprite* rib : ribs_) {
        rib->runAction(sequence(easeBackOut(rotateTo(kFoldSeconds, rib->getSavedRotation())),
                                call([this] { setDinetState(DinetteState::Ready); })));
    }
}

}  // namespace tavvy
