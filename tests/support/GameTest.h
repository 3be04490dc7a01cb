#pragma once

#include <gmock/gmock.h>

#include "support/EngineTest.h"
#include "support/GameDriver.h"

namespace tavvy::test {

/// A fixture for play-throughs, on a fresh save and not yet launched. It fails if an asset was missing on the way.
class GameTest : public testing::Test, public GameDriver {
protected:
    explicit GameTest(const HarnessOptions& options = {}) : GameDriver(options) {}

    /// For the steps of a game, which a fixture may have as a second base.
    GameDriver& driver() { return *this; }

    void TearDown() override { EXPECT_THAT(missingAssets(), testing::IsEmpty()); }
};

}  // namespace tavvy::test
