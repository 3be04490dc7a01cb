#pragma once

#include <string>

namespace tavvy {

/// An animal of the hunt (1 to 30) or one of the two pets that need no finding (31, 32).
struct AnimalTemplate {
    static constexpr int kHouseCat = 31;
    static constexpr int kHouseRabbit = 32;

    std::string AnimalKey;
    /// Also the name of its skeleton under game/skeleton/p012/animal/.
    std::string AnimalKind;
    std::string SkinName;

    static void InitData();
    static const AnimalTemplate* find(const std::string& key);
    static const AnimalTemplate* find(int number);
};

}  // namespace tavvy
