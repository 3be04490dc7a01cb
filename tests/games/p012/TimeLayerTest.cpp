/*
 * Checks the hunt's clock alone, without the game around it: its end, its warning, added and taken
 * time, and pausing. The fixture counts the calls of the time-up callback and the starts of the
 * warning sound, so the tests can tell one event from several.
 */
#include "games/p012/TimeLayer.h"

#include <algorithm>

#include "app/AppTest.h"

namespace tavvy::test {
namespace {

constexpr const char* kWarning = "Common:045";

class TimeLayerTest : public AppTest {
protected:
    TimeLayerTest() {
        // The pictures must exist before create() below, as the layer is made from them.
        for (const char* picture : {"clock", "clock_p", "add", "reduce"}) {
            writeSquare(format("game/03_minigame/p012/%s.png", picture));
        }
        clock = add(TimeLayer::create(nullptr));
        clock->setTimeUpCallBack([this](Node*) { ++timeUps; });
    }

    /// How often the warning started since the last call.
    int warningsStarted() {
        const Strings sounds = takeSounds();
        return static_cast<int>(std::ranges::count(sounds, kWarning));
    }

    TimeLayer* clock = nullptr;
    int timeUps = 0;
};

TEST_F(TimeLayerTest, AMinuteRunsOutOnceWithAWarningInItsLastFiveSeconds) {
    // Leaves 5.1 s of the 60, just short of the warning; the next 0.2 s cross the limit.
    wait(54.9f);
    EXPECT_EQ(warningsStarted(), 0);
    wait(0.2f);
    EXPECT_EQ(warningsStarted(), 1);
    wait(4.8f);
    EXPECT_EQ(timeUps, 0);
    wait(0.2f);
    EXPECT_EQ(timeUps, 1);
    EXPECT_TRUE(clock->isTimeUp());

    // A clock that has run out stays so: added time neither revives it nor brings a second
    // callback.
    clock->addTime(30);
    wait(40);
    EXPECT_EQ(timeUps, 1);
    EXPECT_FLOAT_EQ(clock->getRemainingSeconds(), 0);
}

TEST_F(TimeLayerTest, AddedTimeEndsTheWarningAndNeverMakesMoreThanAMinute) {
    wait(57);
    EXPECT_EQ(warningsStarted(), 1);
    clock->addTime(15);
    wait(0.1f);
    // 57 s leave 3; 15 more make 18, less the 0.1 s just waited.
    EXPECT_NEAR(clock->getRemainingSeconds(), 17.9f, 0.1f);
    EXPECT_FALSE(clock->isTimeUp());
    // Down to about 4.9 s again, so the warning must start anew.
    wait(13);
    EXPECT_EQ(warningsStarted(), 1);

    clock->addTime(100);
    wait(0.5f);
    EXPECT_NEAR(clock->getRemainingSeconds(), TimeLayer::kMinute - 0.5f, 0.1f);
}

TEST_F(TimeLayerTest, APausedClockNeitherRunsNorRunsOutAndTakenTimeEndsItAtOnce) {
    clock->pauseTime();
    wait(70);
    EXPECT_EQ(timeUps, 0);
    EXPECT_FLOAT_EQ(clock->getRemainingSeconds(), TimeLayer::kMinute);

    // Takes more than is left while the clock is paused; the callback must hold back until the
    // first frame after resumeTime().
    clock->reduceTime(90);
    wait(1);
    EXPECT_EQ(timeUps, 0);
    clock->resumeTime();
    step();
    EXPECT_EQ(timeUps, 1);
}

}  // namespace
}  // namespace tavvy::test
