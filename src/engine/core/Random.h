#pragma once

#include <cstdint>

namespace engine {

/// The two sources of chance: a C-style generator that the game may reseed, and a shared Mersenne twister.
class Random {
public:
    static constexpr int kCMax = 0x7fffffff;

    /// From 0 to kCMax.
    static int c();
    /// From 0 to 1, both included, out of the C-style generator.
    static float cUnit();
    /// Has no effect once the seed is fixed.
    static void seedC(unsigned seed);

    static std::uint32_t raw();
    /// Both ends included, in either order.
    static int integer(int low, int high);
    /// `high` is excluded.
    static float real(float low = 0, float high = 1);

    /// Restarts both generators and ignores later reseeding, so that a run can be repeated.
    static void fixSeed(unsigned seed);
};

}  // namespace engine
