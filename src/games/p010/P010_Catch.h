#pragma once

#include "app/GameScene.h"

namespace tavvy {

class CatchManager;
class RippleLayer;

/// The pond: the net follows the finger, and the fish begin to swim when play starts. The fishing rules end it.
class P010_Catch : public GameScene<P010_Catch, GameNumber::FishingCatch> {
public:
    bool init() override;
    void onGameIntoNormalState() override;

    RippleLayer* getRippleLayer() const { return rippleLayer_; }
    CatchManager* getCatchManager() const { return catchManager_; }

private:
    void onNetTouched(Node* net, KXTouchEvent* event);

    RippleLayer* rippleLayer_ = nullptr;
    CatchManager* catchManager_ = nullptr;
};

}  // namespace tavvy
