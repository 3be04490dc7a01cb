#pragma once

#include <map>
#include <random>

#include "support/GameDriver.h"

namespace tavvy::test {

/// Plays like a toddler, all from one seed, and knows no game in particular. Keen spells, in which it follows the
/// pointing hand, carries things about, empties the picker and moves on, take it deep into a game. Wild spells then
/// strike in the middle of a step with hammering, second fingers, keys and leaving the app.
class Monkey {
public:
    Monkey(GameDriver& game, unsigned seed) : game_(game), chance_(seed) {}

    /// Leaves no finger down.
    void play(float seconds);
    /// The seconds that it has spent in each scene.
    const std::map<GameNumber, float>& whereabouts() const { return whereabouts_; }

private:
    enum class Mood { Keen, Wild };

    void performAntic(Mood mood);

    void tap();
    void hammer();
    void drag();
    void scribble();
    void useTwoFingers();
    void holdAndMeddle();
    void pressKey();
    void leaveTheApp();
    void pause();

    void followTheHand();
    void carry();
    void rub();
    void tapCell();
    void tapEveryCell();
    void pullCell();
    void moveOn();

    float between(float low, float high);
    bool oneIn(unsigned times) { return chance_() % times == 0; }
    Vec2 anyPoint();
    Vec2 middlingPoint();
    /// On one of the nodes; anywhere if there are none.
    Vec2 pointOnOneOf(const std::vector<Node*>& nodes);
    /// Mostly on something that takes touches.
    Vec2 temptingPoint();
    /// Where a thing might belong.
    Vec2 destination();

    GameDriver& game_;
    std::mt19937 chance_;
    std::map<GameNumber, float> whereabouts_;
};

}  // namespace tavvy::test
