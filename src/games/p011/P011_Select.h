#pragma once

#include "app/GameScene.h"

namespace tavvy {

class KXButton;
class KXSkeletonAnimation;
class PrincessModel;

/// The card menu: the princess beside an easy and a hard game. The choice goes to the card game as its argument.
class P011_Select : public GameScene<P011_Select, GameNumber::CardSelect> {
public:
    /// The card game's argument.
    enum Level { kEasy = 0, kHard = 1 };

    static void asyncLoadSceneResource();
    bool init() override;
    void initSceneJson(const std::string& file) override;
    void initGameState() override;
    void onGameIntoNormalState() override;
    bool isExistProgressBar() const override { return false; }

    void initModelTavro();
    void updateTavroSound();

private:
    void choose(KXButton& button, Level level);

    PrincessModel* princessModel_ = nullptr;
    /// Where she stands in the layout.
    KXSkeletonAnimation* princessPlace_ = nullptr;
};

}  // namespace tavvy
