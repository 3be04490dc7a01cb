#pragma once

#include "app/GameScene.h"

namespace tavvy {

/// The flight by itself, with a ready-made kite. Only the developer's menu leads here.
class P004_Fly : public GameScene<P004_Fly, GameNumber::KiteFly> {
public:
    bool init() override;
    void initGameState() override;
};

}  // namespace tavvy
