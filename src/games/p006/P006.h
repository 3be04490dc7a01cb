#pragma once

#include "app/GameScene.h"

namespace tavvy {

class Tools;

/// The second step of the cotton candy: sugar and colour go into the machine, then the stick that gathers the floss.
class P006 : public GameScene<P006, GameNumber::CandyMachine> {
public:
    bool init() override;

private:
    static constexpr const char* kLayout = "game/json/p006.json";

    Tools* tools_ = nullptr;
};

}  // namespace tavvy
