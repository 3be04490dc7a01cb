#pragma once

#include <random>

#include "support/GameDriver.h"

namespace tavvy::test {

/// Plays like a toddler: taps, drags, scribbles, second fingers, keys and leaving the app, all from one seed.
class Monkey {
public:
    Monkey(GameDriver& game, unsigned seed) : game_(game), chance_(seed) {}

    /// Leaves no finger down.
    void play(float seconds);

private:
    void tap();
    void hammer();
    void drag();
    void pullLeft();
    void scribble();
    void useTwoFingers();
    void pressKey();
    void leaveTheApp();
    void pause();

    float between(float low, float high);
    Vec2 anyPoint();
    /// Mostly on something that takes touches.
    Vec2 temptingPoint();

    GameDriver& game_;
    std::mt19937 chance_;
};

}  // namespace tavvy::test
