/*
 * Hides the step between two buffers by adding the gap to the new one and fading it out over its
 * length.
 */
#include "engine/audio/CutSmoother.h"

#include <algorithm>

namespace engine {

void CutSmoother::process(std::span<std::int16_t> samples) {
    const int frames = static_cast<int>(samples.size() / kChannels);
    if (frames == 0) return;
    const bool smooths = buffersToSmooth_ > 0;
    if (smooths) --buffersToSmooth_;

    for (std::size_t channel = 0; channel < kChannels; ++channel) {
        // From 1000 to 200 the jump is 800; over four frames 800, 600, 400 and 200 are added.
        const int jump = smooths ? lastFrame_[channel] - samples[channel] : 0;
        for (int frame = 0; jump != 0 && frame < frames; ++frame) {
            std::int16_t& sample = samples[frame * kChannels + channel];
            sample =
                static_cast<std::int16_t>(std::clamp(sample + jump * (frames - frame) / frames, INT16_MIN, INT16_MAX));
        }
        lastFrame_[channel] = samples[(frames - 1) * kChannels + channel];
    }
}

}  // namespace engine
