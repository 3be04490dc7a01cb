#pragma once

#include "games/p010/Item.h"

namespace tavvy {

/// A fish to collect: it swims by waypoints or in a circle, and struggles in the net once caught.
class ItemFish : public Item {
public:
    static ItemFish* create();

    void move(float dt) override;
    /// Leaves the live list and rides in the net, halfway between where it was and the net.
    void eat() override;
};

}  // namespace tavvy
