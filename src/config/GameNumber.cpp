#include "config/GameNumber.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace tavvy {
namespace {

using enum GameNumber;

constexpr std::array<GameNumber, kGameGroupCount> kFirstScenes = {
    DressUp,    TailDesign, FanMaking,   KiteSelect,  LollyClean, CandySelect,
    DonutDough, SpaSelect,  LetterWrite, FishingDeco, CardSelect, AnimalHunt,
};

}  // namespace

int gameGroupOf(GameNumber scene) {
    if (scene > kFirstScenes.back()) return 0;
    return static_cast<int>(std::ranges::upper_bound(kFirstScenes, scene) - kFirstScenes.begin());
}

GameNumber firstSceneOf(int gameGroup) {
    return gameGroup >= 1 && gameGroup <= kGameGroupCount ? kFirstScenes[gameGroup - 1] : None;
}

std::string gameGroupWord(int gameGroup) { return engine::format("P%03d", gameGroup); }

}  // namespace tavvy
