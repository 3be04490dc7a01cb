#pragma once

#include "support/GameDriver.h"

namespace tavvy {
class Tools;
class P006_Pick;
class P006_Poke;
}  // namespace tavvy

namespace tavvy::test {

/// Making cotton candy by touch.
class CandySteps {
public:
    explicit CandySteps(GameDriver& game) : game_(game) {}

    /// Taps a kind on the turning wheel.
    void chooseKind(int kind);
    /// The sugar, the colour, the switch and the stick.
    void workTheMachine();
    /// The sugar and the colour into the machine, and the switch, until the stick rests and may be taken.
    void fillTheMachine();
    void putInTheStick();
    /// Skewers every target's marshmallows, until the scene moves on.
    void skewerAll();
    /// Skewers marshmallows until `count` have been finished.
    void skewer(int count);
    /// Chases what falls with the box until the clock runs out.
    void catchSweets();
    /// Taps each counted cell that has something left, up to `count` times in all.
    int decorate(int count);

    static Tools& tools();
    static P006_Poke& poke();
    static P006_Pick& pick();

private:
    void awaitAtRest(Node& tool);
    /// Drags a tool of the machine onto it, once it rests and may be taken.
    void carryToMachine(Node& tool);
    /// Holds the stick's tip on one right marshmallow until it has melted; false if none came within reach.
    bool skewerOne();
    void reach(GameNumber number);

    GameDriver& game_;
};

}  // namespace tavvy::test
