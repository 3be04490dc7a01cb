/*
 * Keeps the registry from a game number to its scene's loader: constructors enter themselves,
 * lookups search the map. It holds plain pointers and owns no loader.
 */
#include "app/PLoader.h"

#include <map>

namespace tavvy {
namespace {

// Made on first use, because scenes register from static initialisers in any order.
std::map<GameNumber, const PLoader*>& loaderMap() {
    static std::map<GameNumber, const PLoader*> s_loaderMap;
    return s_loaderMap;
}

}  // namespace

PLoader::PLoader(GameNumber number, CreateScene create, PreloadScene preload)
    : number_(number), create_(create), preload_(preload) {
    loaderMap().emplace(number, this);
}

PLoader::~PLoader() {
    // A loader that lost its number to an earlier one must not erase that one's entry.
    if (getLoader(number_) == this) loaderMap().erase(number_);
}

const PLoader* PLoader::getLoader(GameNumber number) {
    const auto entry = loaderMap().find(number);
    return entry != loaderMap().end() ? entry->second : nullptr;
}

std::vector<GameNumber> PLoader::getGameNumbers() {
    std::vector<GameNumber> numbers;
    for (const auto& [number, loader] : loaderMap()) numbers.push_back(number);
    return numbers;
}

}  // namespace tavvy
