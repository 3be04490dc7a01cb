#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

namespace engine {

/// Takes the click out of a sound that is cut off, by letting the mix glide on from where it stood.
class CutSmoother {
public:
    static constexpr std::size_t kChannels = 2;

    /// Call just before stopping or pausing a sound. The mixer may slip one more buffer in, so two are smoothed.
    void expectCut() { buffersToSmooth_ = 2; }
    /// For the mixer's thread: every buffer of interleaved samples passes through here.
    void process(std::span<std::int16_t> samples);

private:
    std::atomic<int> buffersToSmooth_{0};
    std::array<int, kChannels> lastFrame_{};
};

}  // namespace engine
