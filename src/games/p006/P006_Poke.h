#pragma once

#include "app/GameScene.h"
#include "framework/node/KXSprite.h"

namespace tavvy {

class Plate;
class Stick;

/// The third step of the cotton candy: marshmallows turn on a plate in the machine, and the child skewers three of
/// the number that the frame shows, for each of three numbers.
class P006_Poke : public GameScene<P006_Poke, GameNumber::CandyPoke> {
public:
    static constexpr int kTargetCount = 3;
    static constexpr int kPerTarget = 3;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    /// The number, 1 to 13, of the marshmallow to look for; 0 before the first.
    virtual int getRandomInt() const { return targetNumber_; }
    virtual void setRandomInt(int number) { targetNumber_ = number; }

    /// Shows the next target.
    void createSpr();
    /// One right marshmallow finished.
    void randomInt(Ref*);
    /// A whole target finished.
    void randomSprite(Ref*);
    void gameOver();

    Plate* getPlate() const { return plate_; }
    Stick* getStick() const { return stick_; }
    int getLeftCount() const { return leftCount_; }

private:
    static constexpr const char* kLayout = "game/json/p006_001.json";

    void showLeftCount();
    void leave();

    Plate* plate_ = nullptr;
    Stick* stick_ = nullptr;
    KXSprite* targetSprite_ = nullptr;
    /// Where the picture of the marshmallow to skewer is shown.
    Node* targetPlace_ = nullptr;
    Label* countLabel_ = nullptr;
    int leftCount_ = kPerTarget;
    int targetNumber_ = 0;
};

}  // namespace tavvy
