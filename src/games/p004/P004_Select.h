#pragma once

#include <vector>

#include "app/GameScene.h"

namespace tavvy {

class RotateMenu;

/// Seven kites turn on a carousel; the one that is tapped is the one to be made.
class P004_Select : public GameScene<P004_Select, GameNumber::KiteSelect> {
public:
    static constexpr int kKindCount = 7;
    /// The chosen kite, from 1.
    static inline int s_selectedMarType = 1;

    bool init() override;
    void initGameState() override;
    void onGameIntoNormalState() override;
    bool isExistProgressBar() const override { return false; }

private:
    void initGame();
    void choose(KXLayer& kite, int kind);
    void leaveWith(KXLayer& kite);

    std::vector<KXLayer*> kites_;
    RotateMenu* carousel_ = nullptr;
};

}  // namespace tavvy
