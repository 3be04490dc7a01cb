// A node's home: the properties that it can go back to.

#include "framework/node/KXActions.h"
#include "framework/node/KXBase.h"

namespace tavvy {

void KXBase::saveCurrentProperties() {
    saveCurrentPosition();
    saveCurrentRotation();
    saveCurrentScale();
    saveCurrentZOrder();
    saveCurrentGlobalZOrder();
    saveCurrentVisible();
    // False keeps this to the one node, so saving a parent's home doesn't overwrite the enabled
    // states that its children saved.
    saveCurrentEnabled(false);
    saveCurrentOpacity();
}

void KXBase::restoreSavedPosition(float seconds) {
    // Zero or a negative time sets the value at once, without an action. The scale, rotation and
    // opacity versions do the same.
    if (seconds > 0) {
        carrier_.runAction(moveTo(seconds, saved_.position));
    } else {
        carrier_.setPosition(saved_.position);
    }
}

void KXBase::restoreSavedPosition(float seconds, bool enabledBefore, bool enabledAfter, bool recursive, float wait,
                                  std::function<void()> done) {
    // The whole plan is one action on the carrier: with a wait of 0.5 and a move of 1 second, the
    // last two steps run after 1.5. If the action is stopped before that, neither the final
    // enabled state nor `done` is reached.
    carrier_.runAction(sequence(KXActionSetEnabled::create(enabledBefore, recursive), delay(wait),
                                moveTo(seconds, saved_.position), KXActionSetEnabled::create(enabledAfter, recursive),
                                call(std::move(done))));
}

void KXBase::restoreSavedScale(float seconds) {
    if (seconds > 0) {
        carrier_.runAction(scaleTo(seconds, saved_.scale.x, saved_.scale.y));
    } else {
        carrier_.setScale(saved_.scale.x, saved_.scale.y);
    }
}

void KXBase::restoreSavedRotation(float seconds) {
    if (seconds > 0) {
        carrier_.runAction(rotateTo(seconds, saved_.rotation));
    } else {
        carrier_.setRotation(saved_.rotation);
    }
}

void KXBase::restoreSavedOpacity(float seconds) {
    if (seconds > 0) {
        carrier_.runAction(fadeTo(seconds, saved_.opacity));
    } else {
        // Touches the carrier alone; unlike setOpacityAndChildren, it doesn't walk the children.
        carrier_.setOpacity(saved_.opacity);
    }
}

void KXBase::saveCurrentEnabled(bool recursive) {
    saved_.enabled = enabled_;
    if (!recursive) return;
    for (KXBase* child : getKXChildren()) child->saveCurrentEnabled(true);
}

void KXBase::setSavedEnabled(bool enabled, bool recursive) {
    saved_.enabled = enabled;
    if (!recursive) return;
    for (KXBase* child : getKXChildren()) child->setSavedEnabled(enabled, false);
}

void KXBase::restoreSavedEnabled(bool recursive) {
    setEnabled(saved_.enabled, false);
    if (!recursive) return;
    // Each child goes back to its own saved value, not the parent's: a child saved as disabled
    // stays disabled under an enabled parent. For that the children must have been saved too, as
    // saveCurrentEnabled(true) does.
    for (KXBase* child : getKXChildren()) child->restoreSavedEnabled(true);
}

}  // namespace tavvy
