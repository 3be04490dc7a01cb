/*
 * Gives the draggable tools a shared placement and shared motions. slide() and arrive() only build
 * an action; the caller runs it on the same object it passed in, which must outlive the action
 * because the callbacks hold it by reference.
 */
#include "games/p006/Utensil.h"

#include "app/Common.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "framework/node/KXBase.h"

namespace tavvy::utensil {
namespace {

constexpr int kPulses = 2;
constexpr float kPulseRest = 0.3f;

}  // namespace

void copyPlacement(Node& node, const Node& placeholder) {
    node.setPosition(placeholder.getPosition());
    node.setRotation(placeholder.getRotation());
    node.setScaleX(placeholder.getScaleX());
    node.setScaleY(placeholder.getScaleY());
}

ActionPtr slide(KXBase& tool, float dx, float seconds, float wait, const char* sound, std::function<void()> rested) {
    return sequence(call([&tool] { tool.setEnabled(false, true); }), delay(wait),
                    call([sound] { Common::sound.play(sound); }), easeBackOut(moveBy(seconds, {dx, 0})),
                    call([&tool, rested = std::move(rested)] {
                        // Saved before `rested` runs, because arrive() reads the saved scale and
                        // later moves home read the saved position.
                        tool.saveCurrentProperties();
                        if (rested) rested();
                    }));
}

ActionPtr arrive(Node& node, std::function<void()> then) {
    // The node must be a KXBase, since the result is used unchecked.
    const float scale = KXBase::convertToKXBase(&node)->getSavedScale();
    return sequence(PUtils::pulses(scale, kPulses), delay(kPulseRest), call([&node, then = std::move(then)] {
                        PUtils::playSuspenEffect(&node);
                        if (then) then();
                    }));
}

}  // namespace tavvy::utensil
