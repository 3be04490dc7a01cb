/*
 * Gives engine tests a running scene to put nodes on, and readable failures for geometry and
 * colours. The fixture starts the harness, which opens the engine, and then runs an empty scene;
 * the printers and isNear() turn values into text for googletest.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "support/Harness.h"

namespace engine {

// googletest finds these printers by argument-dependent lookup, which is why they stand in this
// namespace and not with the fixture.
inline void PrintTo(Vec2 v, std::ostream* out) { *out << '(' << v.x << ", " << v.y << ')'; }
inline void PrintTo(Size s, std::ostream* out) { *out << s.width << " x " << s.height; }
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << testing::PrintToString(r.size) << " at " << testing::PrintToString(r.origin);
}
// The unary plus makes a number of each byte-sized channel, which a stream would otherwise print
// as a character.
inline void PrintTo(Color4B c, std::ostream* out) {
    *out << "rgba(" << +c.r << ", " << +c.g << ", " << +c.b << ", " << +c.a << ')';
}

}  // namespace engine

namespace tavvy::test {

/// A fixture with the engine running an empty scene.
class EngineTest : public testing::Test, public Harness {
protected:
    // One frame passes before the test body begins.
    explicit EngineTest(const HarnessOptions& options = {}) : Harness(options) {
        Director::instance().runWithScene(Scene::create());
        step();
    }

    static Scene* stage() { return Director::instance().getRunningScene(); }

    /// Puts a node on the stage and hands it back.
    template <class T>
    static T* add(T* node, int z = 0) {
        stage()->addChild(node, z);
        return node;
    }
};

// The tolerance bounds the straight distance, not each axis: an offset of (0.01, 0.01) is about
// 0.014 long and fails.
inline testing::AssertionResult isNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f) {
    return testing::AssertionResult(actual.distance(expected) <= tolerance)
           << testing::PrintToString(actual) << " against " << testing::PrintToString(expected);
}

// Each channel is judged by itself, alpha too: with a tolerance of 2, 250 matches 252 but not 253.
inline testing::AssertionResult isNear(Color4B actual, Color4B expected, int tolerance = 2) {
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return testing::AssertionResult(close(actual.r, expected.r) && close(actual.g, expected.g) &&
                                    close(actual.b, expected.b) && close(actual.a, expected.a))
           << testing::PrintToString(actual) << " against " << testing::PrintToString(expected);
}

}  // namespace tavvy::test
