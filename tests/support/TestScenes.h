#pragma once

#include "config/GameNumber.h"

namespace tavvy::test {

/// Numbers for the tests' own scenes. A game's scenes are numbered from 1 up, so none of these is ever a game's.
inline constexpr GameNumber kPlainTestScene = static_cast<GameNumber>(-1);
inline constexpr GameNumber kPreloadingTestScene = static_cast<GameNumber>(-2);
inline constexpr GameNumber kBareTestScene = static_cast<GameNumber>(-3);
/// Never registered.
inline constexpr GameNumber kAbsentTestScene = static_cast<GameNumber>(-4);

}  // namespace tavvy::test
