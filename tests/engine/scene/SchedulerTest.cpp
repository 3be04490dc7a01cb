/*
 * Checks when scheduled callbacks run, by stepping whole frames and recording what fired. Timers
 * are found by a key together with their owner, which may be a node or just an address. Within a
 * frame, updates run first in order of priority, then timers.
 */
#include "support/EngineTest.h"

namespace tavvy::test {
namespace {

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, FiresAfterTheDelayThenRepeatsAtTheInterval) {
    std::vector<int> frames;
    int frame = 0;
    stage()->schedule(
        "tick", [&](float) { frames.push_back(frame); }, 0.1f, 2, 0.5f);
    for (frame = 1; frame <= 60; ++frame) step();
    // At 60 frames a second the delay of 0.5 s ends at frame 30 and the interval is 6 frames; 2
    // repeats make three calls.
    EXPECT_EQ(frames, (std::vector{30, 36, 42}));
    EXPECT_FALSE(stage()->isScheduled("tick"));
}

TEST_F(SchedulerTest, APendingTimerKeepsItsCallbackAndDelayButAFiringOneCanStartAfresh) {
    std::string trace;
    const auto second = [&](float) { trace += 'b'; };
    const auto first = [&](float) {
        trace += 'a';
        stage()->scheduleOnce("once", second);
    };
    stage()->scheduleOnce("once", first, 0.5f);
    wait(0.25f);
    // Ignored, as the key is still pending: neither the callback nor the 9 s replaces what was
    // set.
    stage()->scheduleOnce("once", second, 9);
    wait(0.25f);
    EXPECT_EQ(trace, "a");
    step();
    EXPECT_EQ(trace, "ab");
}

TEST_F(SchedulerTest, ANodesTimersWaitForItAndMayDestroyIt) {
    struct Bomb : Node {
        void explode() {
            removeFromParent();
            // Runs after the last reference went with the parent's, so the node must be kept alive
            // until its callback returns.
            setName("still usable");
        }
    };
    RefPtr<Bomb> held = makeRef<Bomb>();
    const WeakPtr<Bomb> bomb = held;
    bomb->scheduleOnce(&Bomb::explode, 0.1f);
    wait(1);
    EXPECT_TRUE(bomb->isScheduled(&Bomb::explode));

    add(std::exchange(held, nullptr).get());
    wait(0.1f);
    EXPECT_FALSE(bomb);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    std::string trace;
    // Only the addresses matter, as the owners' identities.
    const int early = 0;
    const int late = 0;
    Scheduler& scheduler = Scheduler::instance();
    scheduler.scheduleOnce(&early, "timer", [&](float) { trace += 't'; });
    scheduler.scheduleUpdate(
        &late, [&](float) { trace += 'l'; }, 1);
    scheduler.scheduleUpdate(&early, [&](float) {
        scheduler.unscheduleUpdate(&early);
        trace += 'e';
    });
    step(2);
    scheduler.unscheduleAll(&late);
    step();
    EXPECT_EQ(trace, "eltl");
}

}  // namespace
}  // namespace tavvy::test
