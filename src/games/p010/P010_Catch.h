#pragma once

#include "app/GameScene.h"

namespace tavvy {

class CatchManager;
class RippleLayer;

/// The pond: the net follows the finger, and the fish begin to swim as the scene opens. The fishing rules end it.
class P010_Catch : public GameScene<P010_Catch, GameNumber::FishingCatch> {
public:
    bool init() override;
    /// The fish set out while the buttons fly in, so that the pond is never bare.
    void playCustomeInitAni(GameState* state) override;
    void onGameIntoNormalState() override;

    CatchManager* getCatchManager() const { return catchManager_; }

private:
    void startFish();
    void onNetTouched(Node* net, KXTouchEvent* event);

    RippleLayer* rippleLayer_ = nullptr;
    CatchManager* catchManager_ = nullptr;
    bool fishStarted_ = false;
};

}  // namespace tavvy
