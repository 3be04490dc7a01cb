/*
 * Draws attention with two rings that pulse in turn: ringHint lines up waits and calls, and each
 * call restarts one ring through runCircleScaleAction.
 */
#include "ui/motion/RingHint.h"

#include "engine/actions/Actions.h"
#include "framework/node/KXSprite.h"

namespace tavvy {
namespace {

constexpr int kPulsesInARow = 6;
// Counted from the start of one pulse to the start of the next, since a pulse runs on its ring and
// not in the round. The same ring comes round after 1.8 seconds, past the 1.3 its pulse lasts,
// while the two rings overlap by 0.4.
constexpr float kPulseGap = 0.9f;
constexpr float kRest = 3;

constexpr float kPulseWait = 0.1f;
constexpr float kRiseSeconds = 0.3f;
constexpr float kFallSeconds = 0.9f;
/// Shares of the ring's saved scale and opacity.
constexpr float kEndScale = 0.01f;
constexpr float kPeakOpacity = 0.7f;
constexpr float kEndOpacity = 0.1f;

}  // namespace

void runCircleScaleAction(KXSprite& ring) {
    const auto fade = [&ring](float seconds, float share) {
        return fadeTo(seconds, static_cast<int>(share * ring.getSavedOpacity()));
    };
    // A pulse still running would go on changing scale and opacity against the values set here.
    ring.stopAllActions();
    ring.setOpacity(0);
    ring.setVisible(true);
    ring.restoreSavedScale();
    ring.runAction(sequence(delay(kPulseWait),
                            parallel(scaleTo(kRiseSeconds + kFallSeconds, ring.getSavedScale() * kEndScale),
                                     sequence(fade(kRiseSeconds, kPeakOpacity), fade(kFallSeconds, kEndOpacity)))));
}

ActionPtr ringHint(KXSprite& first, KXSprite& second, float wait) {
    std::vector<ActionPtr> round;
    for (int pulse = 0; pulse < kPulsesInARow; ++pulse) {
        round.push_back(delay(pulse == 0 ? wait : kPulseGap));
        round.push_back(call([ring = pulse % 2 == 0 ? &first : &second] { runCircleScaleAction(*ring); }));
    }
    round.push_back(delay(kRest));
    return repeatForever(sequence(std::move(round)));
}

}  // namespace tavvy
