#pragma once

namespace tavvy {

/// The game that an entrance of the hub starts: its game group less one.
enum class EntityItemType { Cloth, Mermaid, Fan, Kite, Ice, CottonCandy, Donuts, Spa, Bottle, Fish, Cards, Pets, None };

}  // namespace tavvy
