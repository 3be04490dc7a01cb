/*
 * These tests read motions from short YAML texts and check the curves, switches, events and
 * sampled keys that come out. They all go through lastMotion(), which puts a few shared motions
 * before the one under test.
 */
#include "motion/Motion.h"

#include <gmock/gmock.h>

namespace bake {
namespace {

using enum Channel;
using testing::ElementsAre;
using testing::Pair;

// The targets stand in for a rig: the first function accepts a fixed set of names on every
// channel, and the second resolves a group to the eyes alone.
Motion lastMotion(const std::string& yaml) {
    const std::set<std::string> names = {"arml", "armr", "tail", "eyes"};
    const MotionTargets targets = {[&](const std::string& name, Channel) { return names.contains(name); },
                                   [](const std::string&) { return Strings{"eyes"}; }};
    const std::string blocks =
        "_lift: {armr.rot: 0:0 1:10 linear, tail.x: 0:0 1:4 linear, 'wing?.y': 3}\n"
        "_grow: {it.scale: 2}\n"
        "_blink: {eyes.show: 0:open .1:shut .2:open}\n";
    // The motion "go" is written after the shared blocks, so it is the last one returned.
    return readMotions({{blocks + "go: " + yaml, "test.yaml"}}, targets).back();
}

TEST(MotionTest, GivesEachChannelItsValueInTime) {
    struct Case {
        const char* yaml;
        const char* target;
        Channel channel;
        double time, value, duration;
    };
    // For `at=1 speed=2 scale=3`, time 1.25 is 0.5 into the lift, whose 5 becomes 15, and the end
    // is 1 + 1 / 2 = 1.5. The loop in 3.3 seconds runs three times at 1.1 each, so 1.65 is the
    // middle of the second.
    const Case cases[] = {{"{time: 4, tail.y: 0 8 0}", "tail", Y, 2, 8, 4},
                          {"{tail.y: 0:0 2:8 in}", "tail", Y, 1, 2, 2},
                          {"{tail.y: 0:3 1:8 step 2:0}", "tail", Y, 0.99, 3, 2},
                          {"{tail.pos: '0:0,0 1:2,6 bounce'}", "tail", Y, 1, 6, 1},
                          {"{'tail,arml.sx': sin .5 1 lag=.25}", "arml", ScaleX, 0.5, 1.5, 1},
                          {"\n  eyes.color: #ffffff #ff0000 # a comment", "eyes", Green, 1, 0, 1},
                          {"{tail/*.alpha: .25}", "eyes", Alpha, 0, 0.25, 1},
                          {"_lift at=1 speed=2 scale=3", "armr", Rotation, 1.25, 15, 1.5},
                          {"_lift mirror", "arml", Rotation, 0.5, -5, 1},
                          {"_lift mirror", "tail", X, 1, -4, 1},
                          {"{time: 3.3, play: _lift loop}", "armr", Rotation, 1.65, 5, 3.3},
                          {"_lift times=2", "armr", Rotation, 2, 10, 2},
                          {"{play: [_lift, _lift], armr.rot: 1}", "armr", Rotation, 1, 21, 1},
                          {"{play: _grow on=tail, tail.sy: 0:3 .5:3}", "tail", ScaleY, 0, 6, 0.5}};
    for (const auto& [yaml, target, channel, time, value, duration] : cases) {
        const Motion motion = lastMotion(yaml);
        // A channel without a curve falls back to NAN, which is near no number, so the check
        // fails.
        EXPECT_NEAR(motion.curve(target, channel, NAN)(time), value, 1e-6) << yaml;
        EXPECT_NEAR(motion.duration, duration, 1e-6) << yaml;
    }
}

TEST(MotionTest, MergesSwitchesAndEventsInTimeOrder) {
    // The later blink is listed first to show that the result is sorted by time.
    const Motion motion = lastMotion("{play: [_blink at=2, _blink at=1], event: 1.5:end\\n}");
    EXPECT_THAT(motion.switches("eyes", Show, "rest"),
                ElementsAre(Pair(0, "rest"), Pair(1, "open"), Pair(1.1, "shut"), Pair(1.2, "open"), Pair(2, "open"),
                            Pair(2.1, "shut"), Pair(2.2, "open")));
    EXPECT_THAT(motion.events, ElementsAre(Pair(1.5, "end\n")));
}

TEST(MotionTest, SamplesFewKeysThatStayOnTheCurveAndKeepJumpsSharp) {
    constexpr double kTolerance = 0.1;
    const Curve curve = lastMotion("{tail.y: 0:0 1:40 back 1.505:-30 step 3:0 linear}").curve("tail", Y, 0);
    const std::vector<Sample> keys = sample({curve}, 3, kTolerance);
    EXPECT_LT(keys.size(), 25u);
    EXPECT_EQ(std::ranges::count(keys, true, &Sample::holds), 1);
    // The jump at 1.505 seconds falls between frames 90 and 91. Just one key may hold its value,
    // and the total of 3 seconds ends at frame 180.
    EXPECT_EQ(keys.back().frame, 180);
    for (size_t i = 1; i < keys.size(); ++i) {
        const Sample& from = keys[i - 1];
        // Checks the straight line between neighbouring keys at each frame, so a jump passes only
        // if its two keys are one frame apart.
        for (int frame = from.frame; frame < keys[i].frame; ++frame) {
            const double share = 1.0 * (frame - from.frame) / (keys[i].frame - from.frame);
            EXPECT_NEAR(std::lerp(from.values[0], keys[i].values[0], share), curve(frame / 60.0), kTolerance) << frame;
        }
    }
}

}  // namespace
}  // namespace bake
