/*
 * Checks that after an announced cut the smoother fades from the last sample it saw down to
 * silence.
 */
#include "engine/audio/CutSmoother.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(CutSmoother, ACutGlidesToSilenceAndOtherBuffersPassUntouched) {
    constexpr std::size_t kSamples = 200;
    const std::vector<std::int16_t> loud(kSamples, -20000);
    CutSmoother smoother;
    std::vector<std::int16_t> buffer = loud;
    smoother.process(buffer);
    EXPECT_EQ(buffer, loud);

    smoother.expectCut();
    buffer.assign(kSamples, 0);
    smoother.process(buffer);
    EXPECT_EQ(buffer[1], -20000);
    EXPECT_EQ(buffer[kSamples / 2], -10000);
    // Samples come in stereo pairs, so 200 make 100 frames, each 200 nearer to zero: frame 0 has
    // -20000, frame 50 has -10000 and frame 99 has -200.
    EXPECT_EQ(buffer.back(), -200);
}

}  // namespace
}  // namespace engine
