#pragma once

#include <cstdint>
#include <span>

namespace engine {

/// Keeps the sum of all sounds below full scale. The mixer adds the sounds up at `kHeadroom` of their volume, so that
/// the sum has room and is never clipped on the way; this gives the volume back, and turns down smoothly the moments
/// that would then rise above `kCeiling`.
class OutputLimiter {
public:
    static constexpr std::size_t kChannels = 2;
    /// The share of its volume at which each sound is mixed, -8.5 dB: a whole number of the mixer's 128 steps.
    static constexpr float kHeadroom = 0.375f;
    /// The loudest sample that leaves, as a share of full scale: -1 dB.
    static constexpr float kCeiling = 0.891f;

    /// For the mixer's thread: every buffer of interleaved samples passes through here.
    void process(std::span<std::int16_t> samples);

private:
    /// What the last frame was multiplied by, beyond giving back the headroom: 1 when nothing is held down.
    float gain_ = 1;
};

}  // namespace engine
