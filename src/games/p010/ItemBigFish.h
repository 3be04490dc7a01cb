#pragma once

#include "games/p010/Item.h"

namespace tavvy {

/// The big fish that swims straight across with a trail of sparkles and, caught, makes the net bigger.
class ItemBigFish : public Item {
public:
    /// Whether another big fish may be made. Catching one forbids it until the big net is over.
    static inline bool canCreate = true;

    static ItemBigFish* create();

    void move(float dt) override;
    void clearData() override;
    /// Fades away at once.
    void eat() override;

private:
    void follow();

    WeakPtr<ParticleSystem> wandParticle_;
};

}  // namespace tavvy
