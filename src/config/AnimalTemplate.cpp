/*
 * Builds the animal table by counting, so the order of the loops decides which animal a number
 * means.
 */
#include "config/AnimalTemplate.h"

#include "config/ConfigDataTemplate.h"
#include "config/ModelTemplate.h"

namespace tavvy {

void AnimalTemplate::InitData() {
    using Table = ConfigDataTemplate<AnimalTemplate>;
    if (!Table::beginFill()) return;
    int number = 0;
    const auto addNext = [&number](const char* kind, const char* skin) {
        const std::string key = modelKey(++number);
        Table::add(key, {key, kind, skin});
    };
    // Five numbers to a kind: cats are 1 to 5, giraffes 6 to 10, and the mouse with skin 3 is 13.
    for (const char* kind : {"cat", "giraffe", "mouse", "pig", "rabbit", "squirrel"}) {
        for (const char* skin : {"1", "2", "3", "4", "5"}) addNext(kind, skin);
    }
    // Must come after the thirty above, to get the numbers of `kHouseCat` and `kHouseRabbit`.
    addNext("cat", "default");
    addNext("rabbit", "default");
}

const AnimalTemplate* AnimalTemplate::find(const std::string& key) {
    return ConfigDataTemplate<AnimalTemplate>::find(key);
}

const AnimalTemplate* AnimalTemplate::find(int number) { return find(modelKey(number)); }

}  // namespace tavvy
