#pragma once

#include "framework/node/KXLayer.h"

namespace tavvy {

class KXSprite;

/// Two hands, one on either side of a target, that rub while the child does.
class HandTipLayer : public KXLayer {
public:
    /// Adds itself to the middle of the target. Null if a picture is missing.
    static HandTipLayer* create(Node* target);
    using KXLayer::init;
    bool init(Node* target);

    void beginHandTip();
    /// The hands stop at their places and stay in view.
    void endHandTip();

private:
    /// `side` is -1 for the left and 1 for the right.
    KXSprite* addHand(const std::string& file, const Node& target, float side);
    void runMoveAction(KXSprite* hand, bool run, bool upFirst);

    KXSprite* leftHand_ = nullptr;
    KXSprite* rightHand_ = nullptr;
};

}  // namespace tavvy
