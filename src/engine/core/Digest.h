#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace engine {

/// A quick 64-bit fingerprint of values, for telling whether something changed. Not for security; floats are taken by
/// their bits, so 0 and -0 differ.
class Digest {
public:
    Digest& add(uint64_t word) {
        state_ = (state_ ^ word) * kPrime;
        state_ ^= state_ >> kShift;
        return *this;
    }
    Digest& add(float value) { return add(uint64_t{std::bit_cast<uint32_t>(value)}); }
    Digest& add(int value) { return add(static_cast<uint64_t>(static_cast<uint32_t>(value))); }
    Digest& add(bool value) { return add(uint64_t{value}); }
    /// Of any trivially copyable values, such as vertices: their bytes, a word at a time.
    template <class T>
    Digest& addBytes(std::span<const T> values) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        const size_t length = values.size_bytes();
        size_t done = 0;
        for (; done + sizeof(uint64_t) <= length; done += sizeof(uint64_t)) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + done, sizeof word);
            add(word);
        }
        uint64_t rest = 0;
        std::memcpy(&rest, bytes + done, length - done);
        return add(rest).add(uint64_t{length});
    }

    uint64_t get() const { return state_; }

private:
    static constexpr uint64_t kPrime = 0x100000001b3ULL * 0x9e3779b97f4a7c15ULL | 1;
    static constexpr int kShift = 29;
    uint64_t state_ = 0xcbf29ce484222325ULL;
};

}  // namespace engine
