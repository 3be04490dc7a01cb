#pragma once

#include "config/GameRows.h"

namespace tavvy {

/// The game that an entrance of the hub starts: its game group less one, so any row of `kGames` has its value. The
/// games that have a name here are those that the code tells apart; `None`, just past the last game, starts nothing.
enum class EntityItemType {
    Cloth,
    Mermaid,
    Fan,
    Kite,
    Ice,
    CottonCandy,
    Donuts,
    Spa,
    Bottle,
    Fish,
    Cards,
    Pets,
    None = kGameGroupCount,
};

constexpr EntityItemType entityItemTypeOf(int gameGroup) { return static_cast<EntityItemType>(gameGroup - 1); }
constexpr int gameGroupOf(EntityItemType type) { return static_cast<int>(type) + 1; }

static_assert(kGames[static_cast<int>(EntityItemType::Cloth)].entrance == "cloth");
static_assert(kGames[static_cast<int>(EntityItemType::Mermaid)].entrance == "mermaid");
static_assert(kGames[static_cast<int>(EntityItemType::Fan)].entrance == "fan");
static_assert(kGames[static_cast<int>(EntityItemType::Kite)].entrance == "kite");
static_assert(kGames[static_cast<int>(EntityItemType::Ice)].entrance == "ice");
static_assert(kGames[static_cast<int>(EntityItemType::CottonCandy)].entrance == "cottoncandy");
static_assert(kGames[static_cast<int>(EntityItemType::Donuts)].entrance == "donuts");
static_assert(kGames[static_cast<int>(EntityItemType::Spa)].entrance == "spa");
static_assert(kGames[static_cast<int>(EntityItemType::Bottle)].entrance == "bottle");
static_assert(kGames[static_cast<int>(EntityItemType::Fish)].entrance == "fish");
static_assert(kGames[static_cast<int>(EntityItemType::Cards)].entrance == "cards");
static_assert(kGames[static_cast<int>(EntityItemType::Pets)].entrance == "pets");

}  // namespace tavvy
