/*
 * Replays a fixed set of actions on their nodes, using each action's tag as the handle by which a
 * running one is later found, stopped or reported as playing.
 */
#include "framework/layout/KXJsonAnimation.h"

#include <algorithm>

namespace tavvy {

void KXJsonAnimation::addTrack(Node* node, ActionPtr action, float duration) {
    tracks_.push_back({node, std::move(action)});
    duration_ = std::max(duration_, duration);
}

void KXJsonAnimation::playAnimation(bool stopAll) const {
    for (const auto& [node, action] : tracks_) {
        if (!node) continue;
        // The same action object is run again below, so an earlier run of it has to end first.
        if (stopAll) {
            node->stopAllActions();
        } else {
            node->stopAllActionsByTag(action->getTag());
        }
        node->runAction(action);
    }
}

void KXJsonAnimation::stopAnimation() const {
    for (const auto& [node, action] : tracks_) {
        if (node) node->stopActionByTag(action->getTag());
    }
}

bool KXJsonAnimation::isAnimationPlaying() const {
    return std::ranges::any_of(
        tracks_, [](const Track& track) { return track.node && track.node->getActionByTag(track.action->getTag()); });
}

}  // namespace tavvy
