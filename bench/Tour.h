#pragma once

#include <set>

#include "support/GameDriver.h"

namespace tavvy::bench {

/// Plays every game from the hub to its end. The monkey plays the registered scenes that this didn't reach.
class Tour : public test::GameDriver {
public:
    void run();

protected:
    /// "scene_07": how the figures name a scene.
    static std::string nameOf(GameNumber scene);

    void stepOnce() override;

private:
    std::set<GameNumber> visited_;
};

}  // namespace tavvy::bench
