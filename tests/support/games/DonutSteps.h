#pragma once

#include <string>

#include "support/GameDriver.h"

namespace tavvy {
class KXBase;
}

namespace tavvy::test {

/// Making donuts by touch, a step at a time. Each step starts when its scene is in play and ends with the child's
/// last touch there.
class DonutSteps {
public:
    static constexpr int kDonuts = 5;
    static constexpr int kGlazes = 8;
    /// The decoration cells, bar the cancel cell at 0.
    static constexpr int kDecorations = 10;

    explicit DonutSteps(GameDriver& game) : game_(game) {}

    /// Waits for the scene and its opening.
    void reach(GameNumber number);

    /// A world point of a layout node, shown or not.
    static Vec2 worldOf(const std::string& name);
    static KXBase& touchable(const std::string& name);
    void awaitTouchable(const std::string& name);

    // ---- The dough ----
    void carryToBowl(const std::string& item);
    void awaitHand();
    /// Holds the board for so long, moving the finger a little now and then.
    void knead(float seconds);
    void makeDough();
    /// The dough after the flour.
    void finishDough();

    // ---- Rolling and cutting ----
    void swipe(int times);
    void roll();
    void cut(int ring);
    void rollAndCut();
    void cutAll();

    // ---- Frying ----
    void switchOn();
    void dropIntoOil(int donut);
    void fry();
    /// Frying after the first donut.
    void finishFrying();

    // ---- Glazing and decorating ----
    void glazeAll();
    void decorate();

    // ---- Eating ----
    /// One tap a little over the throttle's half second, at the middle of the glaze of a donut.
    void bite(int donut, Vec2 offset = {});
    /// Bites every donut all over until the next button shows.
    void eatUntilNext();

    /// From the hub's entrance to the star show.
    void playAll();

private:
    GameDriver& game_;
};

}  // namespace tavvy::test
