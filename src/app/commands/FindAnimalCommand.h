#pragma once

#include <vector>

#include "app/commands/GameCommand.h"

namespace tavvy {

/// Drives a carriage across the hub that brings home the animals found in the hunt.
class FindAnimalCommand : public GameCommand {
public:
    static FindAnimalCommand* create() { return engine::create<FindAnimalCommand>(); }

    std::vector<int> animalNumbers;

protected:
    void run(PBase& scene) override;
};

}  // namespace tavvy
