#pragma once

#include <array>

#include "games/p005/Kitchen.h"

namespace tavvy {

class FruitSprite;
class HandTipLayer;

/// The first step of the ice lollies: three fruits are rubbed clean under the tap, one after another.
class P005_Clean : public kitchen::Step<P005_Clean, GameNumber::LollyClean> {
public:
    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    P005_Clean();
    bool init() override { return initWithLayout(kLayout); }
    void initSceneJson(const std::string& file) override;
    void initGameState() override;
    void onGameIntoNormalState() override;

private:
    static constexpr const char* kLayout = "game/json/p005_clean.json";

    /// The hidden layout nodes that give a fruit its picture and its place on the plate.
    struct FruitKind {
        KXSprite* model = nullptr;
        Node* platePlace = nullptr;
    };

    bool findNodes();
    void showFruit();
    void startWashing();
    void runFruitTipAction();
    void openWater();
    void closeWater();
    void addHandTip();
    void removeHandTip();
    void beginHandTip();
    void endHandTip();
    void beginCleanfruit();
    void endCleanfruit();
    void fruitCleanedUp();
    void moveToPlate();
    void landOnPlate(int number);
    void gameEnd() override;

    /// By fruit number, less one.
    std::array<FruitKind, kitchen::kFruitCount> kinds_;
    /// The fruit numbers in the order of washing.
    std::array<int, kitchen::kFruitCount> fruitOrder_{1, 2, 3};
    int cleanedCount_ = 0;
    bool playable_ = false;
    Vec2 entryPoint_;
    Vec2 washingPoint_;
    FruitSprite* fruit_ = nullptr;
    HandTipLayer* handTipLayer_ = nullptr;
    KXSprite* carrierHand_ = nullptr;
    KXSprite* gestureHint_ = nullptr;
    KXSprite* plateFront_ = nullptr;
    Node* water_ = nullptr;
    Node* washingArea_ = nullptr;
};

}  // namespace tavvy
