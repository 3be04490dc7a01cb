/*
 * Draws from two separate Mersenne twisters, both seeded by the system's random device at first
 * use. `c` and `cUnit` use one and the other draws use the second, so `seedC` leaves those
 * undisturbed. No lock guards either.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {

struct Generators {
    std::mt19937 c{std::random_device{}()};
    std::mt19937 twister{std::random_device{}()};
    bool fixed = false;
};

Generators& generators() {
    static Generators generators;
    return generators;
}

}  // namespace

// Dropping one of 32 bits leaves 31, which fit an int without a sign.
int Random::c() { return static_cast<int>(generators().c() >> 1); }

float Random::cUnit() { return static_cast<float>(static_cast<double>(c()) / kCMax); }

void Random::seedC(unsigned seed) {
    if (!generators().fixed) generators().c.seed(seed);
}

std::uint32_t Random::raw() { return generators().twister(); }

int Random::integer(int low, int high) {
    return std::uniform_int_distribution(std::min(low, high), std::max(low, high))(generators().twister);
}

float Random::real(float low, float high) {
    const float value = low + (high - low) * std::generate_canonical<float, 24>(generators().twister);
    // Rounding can land on `high`, so step to the float next to it.
    return value == high ? std::nextafter(high, low) : value;
}

// Inverting the seed for one keeps the two from giving the same sequence.
void Random::fixSeed(unsigned seed) { generators() = {std::mt19937(~seed), std::mt19937(seed), true}; }

}  // namespace engine
