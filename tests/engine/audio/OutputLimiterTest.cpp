#include "engine/audio/OutputLimiter.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr float kFullScale = 32767;

/// A stereo sine of that many frames at that share of full scale, as the mixer hands it over: with headroom.
std::vector<std::int16_t> mixed(float share, int frames) {
    std::vector<std::int16_t> samples;
    for (int frame = 0; frame < frames; ++frame) {
        const auto value = static_cast<std::int16_t>(
            std::lround(share * OutputLimiter::kHeadroom * kFullScale * std::sin(frame * 0.05)));
        samples.insert(samples.end(), {value, value});
    }
    return samples;
}

int loudest(const std::vector<std::int16_t>& samples) {
    int result = 0;
    for (const std::int16_t sample : samples) result = std::max(result, std::abs(int(sample)));
    return result;
}

TEST(OutputLimiter, GivesTheHeadroomBackAndHoldsASumThatWouldClipBelowTheCeiling) {
    OutputLimiter limiter;
    std::vector<std::int16_t> quiet = mixed(0.5f, 4096);
    limiter.process(quiet);
    EXPECT_NEAR(loudest(quiet), 0.5 * kFullScale, 0.005 * kFullScale);

    // Three sounds at full scale together: they had room in the mix, and now stay below full scale.
    std::vector<std::int16_t> loud = mixed(2.5f, 4096);
    limiter.process(loud);
    EXPECT_LE(loudest(loud), OutputLimiter::kCeiling * kFullScale + 1);
    EXPECT_GT(loudest(loud), 0.8 * kFullScale);

    // It comes back up after a while, without a jump.
    std::vector<std::int16_t> after = mixed(0.5f, 44100);
    limiter.process(after);
    const std::vector<std::int16_t> end(after.end() - 2 * 4096, after.end());
    EXPECT_NEAR(loudest(end), 0.5 * kFullScale, 0.01 * kFullScale);
}

}  // namespace
}  // namespace engine
