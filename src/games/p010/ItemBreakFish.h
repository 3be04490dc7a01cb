#pragma once

#include "games/p010/Item.h"

namespace tavvy {

/// The spiky fish that swims straight across and, caught, breaks the net for a while.
class ItemBreakFish : public Item {
public:
    static ItemBreakFish* create();

    void move(float dt) override;
    /// Bursts in the net; the fishing rules shake it loose.
    void eat() override;
};

}  // namespace tavvy
