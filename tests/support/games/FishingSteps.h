#pragma once

#include "support/GameDriver.h"

namespace tavvy {
class CatchManager;
class Item;
class ToolSprite;
}  // namespace tavvy

namespace tavvy::test {

/// Decorating a net and fishing by touch.
class FishingSteps {
public:
    static constexpr int kNoDecoration = -1;

    explicit FishingSteps(GameDriver& game) : game_(game) {}

    static CatchManager& rules();
    static ToolSprite& net();
    /// The middle of the net's outline, in the world.
    static Vec2 hoop();
    /// The net rests in the pond and can be taken.
    static bool netIsReady();

    /// From the net picker to the pond: a net, a decoration or none, and Next after each.
    void decorate(int netCell, int decorationCell);
    /// Throws until every target has been found.
    void catchEveryTarget();
    /// Throws until so many targets have been found.
    void catchTargets(int count);
    /// One throw at a fish; false when no fish was worth it.
    bool throwAtTarget();
    /// Takes the net by its middle and lets it go with the outline's middle over the point.
    void throwAt(Vec2 point);

    /// Takes hold of the net; gives the way from its outline's middle to the finger.
    Vec2 takeNet();
    void letGoAt(Vec2 point, Vec2 fingerFromHoop);

private:
    /// An unlit target that is in reach, and not near a fish that would spoil the throw.
    Item* reachableTarget() const;

    GameDriver& game_;
};

}  // namespace tavvy::test
