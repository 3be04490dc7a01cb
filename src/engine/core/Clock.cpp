/*
 * Answers time queries from the system clocks or, in virtual mode, from a counter that `advance`
 * moves. Virtual wall time is that counter in milliseconds plus an offset, so one advance moves
 * both clocks together.
 */
#include "engine/core/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

std::atomic<bool> timeIsVirtual{false};
std::atomic<double> virtualSeconds{0};
std::atomic<std::int64_t> virtualWallOffset{0};

std::int64_t virtualMilliseconds() { return std::llround(virtualSeconds * 1000); }

}  // namespace

double Clock::seconds() {
    if (timeIsVirtual) return virtualSeconds;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::wallMilliseconds() {
    using namespace std::chrono;
    if (timeIsVirtual) return virtualWallOffset + virtualMilliseconds();
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::tm Clock::localTime() {
    const std::time_t now = wallMilliseconds() / 1000;
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void Clock::useVirtual(std::int64_t wallMilliseconds) {
    // The offset allows for time already advanced: with 2 s on the counter, asking for 10000
    // stores 8000, and half a second later the wall clock reads 10500. On the first switch it must
    // be in place before the flag turns readers to it.
    virtualWallOffset = wallMilliseconds - virtualMilliseconds();
    timeIsVirtual = true;
}

void Clock::useReal() { timeIsVirtual = false; }

bool Clock::isVirtual() { return timeIsVirtual; }

void Clock::advance(double seconds) { virtualSeconds += seconds; }

}  // namespace engine
