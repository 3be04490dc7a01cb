#pragma once

#include <algorithm>

#include "app/Loading.h"
#include "app/PBase.h"
#include "engine/scene/Director.h"

namespace tavvy::bench {

/// Whether a node of the kind `Cover` lies anywhere in the tree under `node`, itself included.
template <class Cover>
bool holds(Node& node) {
    if (dynamic_cast<Cover*>(&node)) return true;
    return std::ranges::any_of(node.getChildren(), [](const auto& child) { return holds<Cover>(*child); });
}

/// The running game scene waits for a touch, with no curtain and nothing of the kind `Cover` over it.
template <class Cover>
bool isPlaying() {
    Scene* root = Director::instance().getRunningScene();
    if (!root || Loading::isLoading() || holds<Cover>(*root)) return false;
    return std::ranges::any_of(root->getChildren(), [](const auto& child) {
        const auto* game = dynamic_cast<const PBase*>(child.get());
        return game && game->isInNormalState();
    });
}

}  // namespace tavvy::bench
