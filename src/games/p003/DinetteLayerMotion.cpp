#include "app/Common.h"
#include "engine/actions/Actions.h"
#include "framework/node/KXSprite.h"
#include "games/p003/DinetteLayer.h"

namespace tavvy {
namespace {

constexpr int kRingHintTag = 6655;
constexpr int kPulsesInARow = 6;
constexpr float kPulseGap = 0.9f;
constexpr float kRingRest = 3;
constexpr float kPulseWait = 0.1f;
constexpr float kPulseRiseSeconds = 0.3f;
constexpr float kPulseFallSeconds = 0.9f;
/// Shares of the ring's saved scale and opacity.
constexpr float kPulseEndScale = 0.01f;
constexpr float kPulsePeakOpacity = 0.7f;
constexpr float kPulseEndOpacity = 0.1f;

constexpr char kFoldSound[] = "P003:013";
constexpr float kFoldSeconds = 0.5f;
constexpr float kShutSeconds = 0.8f;

}  // namespace

void DinetteLayer::startPlayCircleAni(float wait) {
    std::vector<ActionPtr> round;
    for (size_t i = 0; i < kPulsesInARow; ++i) {
        round.push_back(delay(i == 0 ? wait : kPulseGap));
        round.push_back(call([ring = rings_[i % rings_.size()]] { runCircleScaleAction(ring); }));
    }
    round.push_back(delay(kRingRest));
    runAction(repeatForever(sequence(std::move(round))), kRingHintTag);
}

void DinetteLayer::runCircleScaleAction(KXSprite* ring) {
    const auto fade = [ring](float seconds, float share) {
        return fadeTo(seconds, static_cast<int>(share * ring->getSavedOpacity()));
    };
    ring->stopAllActions();
    ring->setOpacity(0);
    ring->setVisible(true);
    ring->restoreSavedScale();
    ring->runAction(sequence(
        delay(kPulseWait),
        parallel(scaleTo(kPulseRiseSeconds + kPulseFallSeconds, ring->getSavedScale() * kPulseEndScale),
                 sequence(fade(kPulseRiseSeconds, kPulsePeakOpacity), fade(kPulseFallSeconds, kPulseEndOpacity)))));
}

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
    for (KXSprite* rib : ribs_) rib->runAction(easeBackIn(rotateTo(kFoldSeconds, 0)));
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
