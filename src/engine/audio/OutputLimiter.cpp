#include "engine/audio/OutputLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

constexpr float kFullScale = 32767;
/// How much of the way back to no limiting is left after each frame: it recovers over about 0.1 s at 44.1 kHz.
constexpr float kReleasePerFrame = 0.99977f;

}  // namespace

void OutputLimiter::process(std::span<std::int16_t> samples) {
    constexpr float kMakeUp = 1 / kHeadroom;
    constexpr float kLimit = kCeiling * kFullScale;
    for (std::size_t frame = 0; frame + kChannels <= samples.size(); frame += kChannels) {
        float loudest = 0;
        for (std::size_t channel = 0; channel < kChannels; ++channel) {
            loudest = std::max(loudest, std::abs(samples[frame + channel] * kMakeUp));
        }
        gain_ = 1 - (1 - gain_) * kReleasePerFrame;
        if (loudest * gain_ > kLimit) gain_ = kLimit / loudest;
        for (std::size_t channel = 0; channel < kChannels; ++channel) {
            std::int16_t& sample = samples[frame + channel];
            sample = static_cast<std::int16_t>(std::lround(std::clamp(sample * kMakeUp * gain_, -kLimit, kLimit)));
        }
    }
}

}  // namespace engine
