#pragma once

#include "app/commands/GameCommand.h"
#include "config/GameNumber.h"

namespace tavvy {

/// Flies the stars earned in a game into the hub's counter, adding each to the balance as it lands.
class GameStarCommand : public GameCommand {
public:
    static GameStarCommand* create() { return engine::create<GameStarCommand>(); }

    GameNumber getStarGameNumber() const { return starGameNumber_; }
    void setStarGameNumber(GameNumber number) { starGameNumber_ = number; }
    ProgressStar getStarNum() const { return starNum_; }
    void setStarNum(ProgressStar stars) { starNum_ = stars; }

protected:
    void run(PBase& scene) override;

private:
    GameNumber starGameNumber_ = GameNumber::DressUp;
    ProgressStar starNum_ = 0;
};

/// Lets the next step of a game start with the stars of the last.
class GameSaveStarCommand : public GameStarCommand {
public:
    static GameSaveStarCommand* create() { return engine::create<GameSaveStarCommand>(); }

protected:
    void run(PBase& scene) override;
};

}  // namespace tavvy
