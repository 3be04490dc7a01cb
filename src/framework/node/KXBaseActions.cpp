// Ready-made fades, slides and delayed calls.

#include "engine/actions/Actions.h"
#include "framework/node/KXBase.h"

namespace tavvy {
namespace {

// Negative opacities are markers, so each is replaced by a real target here. Children pass through
// this too, and each works out its own target.
void fadeNodeTo(Node& node, float seconds, int opacity, std::uint8_t saved, float wait, bool show, bool stopOthers) {
    if (stopOthers) node.stopAllActions();
    auto target = static_cast<std::uint8_t>(opacity);
    // Must be read before the reset to 0 below, or the fade would end at 0. Called halfway through
    // another fade, at 120 say, it makes 120 the target.
    if (opacity == KXBase::kCurrentOpacity) target = node.getOpacity();
    if (opacity == KXBase::kSavedOpacity) target = saved;
    if (opacity < 0) node.setOpacity(0);
    node.runAction(sequence(delay(wait), show ? showNode() : delay(0), fadeTo(seconds, target)));
}

void fadeNodeOut(Node& node, float seconds, float wait, bool hide, bool stopOthers) {
    if (stopOthers) node.stopAllActions();
    node.runAction(sequence(delay(wait), fadeOut(seconds), hide ? hideNode() : nullptr));
}

}  // namespace

// For such a layer the fade skips the carrier itself, and only its showing or hiding is scheduled
// on it.
bool KXBase::fadesThroughChildrenOnly() const {
    return getKXInstanceType() == KXInstanceType::Layer && !carrier_.isCascadeOpacityEnabled();
}

void KXBase::runActionFadeTo(float seconds, int opacity, float wait, bool show, int depth, bool stopOthers) {
    if (!fadesThroughChildrenOnly()) {
        fadeNodeTo(carrier_, seconds, opacity, saved_.opacity, wait, show, stopOthers);
    } else if (show && !carrier_.isVisible()) {
        carrier_.runAction(sequence(delay(wait), showNode()));
    }
    // A cascading node already passes its opacity on. Fading the children as well would count
    // twice: halfway, 0.5 times 0.5 leaves a quarter.
    if (carrier_.isCascadeOpacityEnabled()) return;

    // With `depth` 1 the children show themselves, then hand 0 down, so the grandchildren only
    // fade.
    const bool showChildren = show && depth > 0;
    for (Node* child : carrier_.getChildren()) {
        if (KXBase* base = convertToKXBase(child)) {
            base->runActionFadeTo(seconds, opacity, wait, showChildren, depth - 1, stopOthers);
        } else {
            // A plain node has no saved opacity, so kSavedOpacity means fully opaque for it.
            fadeNodeTo(*child, seconds, opacity, kOpaque, wait, showChildren, stopOthers);
        }
    }
}

void KXBase::runActionFadeOut(float seconds, float wait, bool hide, int depth, bool stopOthers) {
    if (!fadesThroughChildrenOnly()) {
        fadeNodeOut(carrier_, seconds, wait, hide, stopOthers);
    } else if (hide) {
        // Hides at the moment the children's fades end: a wait of 1 and a fade of 0.5 give 1.5
        // seconds.
        carrier_.runAction(sequence(delay(wait + seconds), hideNode()));
    }
    if (carrier_.isCascadeOpacityEnabled()) return;

    for (Node* child : carrier_.getChildren()) {
        if (KXBase* base = convertToKXBase(child)) {
            base->runActionFadeOut(seconds, wait, hide && depth > 0, depth - 1, stopOthers);
        } else if (child->isVisible()) {
            fadeNodeOut(*child, seconds, wait, hide, stopOthers);
        }
    }
}

void KXBase::runActionFadeIn(float seconds, float wait, bool show, int depth, bool stopOthers) {
    // A target of 0 or more doesn't reset the opacity by itself, so without this an opaque node
    // would show no fade.
    setOpacityAndChildren(0);
    runActionFadeTo(seconds, kOpaque, wait, show, depth, stopOthers);
}

void KXBase::runActionFadeInCurrentOpacity(float seconds, float wait, bool show, int depth, bool stopOthers) {
    runActionFadeTo(seconds, kCurrentOpacity, wait, show, depth, stopOthers);
}

void KXBase::runActionFadeInSavedOpacity(float seconds, float wait, bool show, int depth, bool stopOthers) {
    runActionFadeTo(seconds, kSavedOpacity, wait, show, depth, stopOthers);
}

void KXBase::runActionMoveTo(float seconds, Vec2 position, float wait) {
    const ActionPtr move = moveTo(seconds, position);
    carrier_.runAction(wait > 0 ? sequence(delay(wait), move) : move);
}

void KXBase::runActionMoveIn(float seconds, Vec2 offset, float wait) {
    // Home is wherever the node stands now, so a second call during the slide would take a midway
    // point as home. From (100, 50) with offset (0, -200), it starts at (100, -150).
    const Vec2 home = carrier_.getPosition();
    carrier_.setPosition(home + offset);
    carrier_.setVisible(false);
    carrier_.runAction(sequence(delay(wait), showNode(), moveTo(seconds, home)));
}

void KXBase::runActionMoveOut(float seconds, Vec2 offset, float wait) {
    const Vec2 home = carrier_.getPosition();
    // Hiding comes before the jump home, so the return isn't seen.
    carrier_.runAction(sequence(delay(wait), moveTo(seconds, home + offset), hideNode(), place(home)));
}

void KXBase::runActionDelayRemoveSelf(float wait) { carrier_.runAction(sequence(delay(wait), removeSelf())); }

// The pending call is an action of the carrier, so a fade with `stopOthers` on that node drops it.
void KXBase::runActionDelay(float wait, std::function<void()> callback) {
    carrier_.runAction(sequence(delay(wait), call(std::move(callback))));
}

void KXBase::runActionRepeat(float wait, unsigned times, std::function<void()> callback) {
    // The wait comes before each call: 0.5 seconds and 3 times give calls at about 0.5, 1 and 1.5.
    carrier_.runAction(repeat(sequence(delay(wait), call(std::move(callback))), times));
}

void KXBase::runActionRepeatForever(float wait, std::function<void()> callback) {
    carrier_.runAction(repeatForever(sequence(delay(wait), call(std::move(callback)))));
}

}  // namespace tavvy
