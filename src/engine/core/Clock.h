#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

/// The one source of time: frame time, wall clock, date and the end of sounds. Real unless made virtual.
class Clock {
public:
    /// Seconds that only ever grow.
    static double seconds();
    /// Milliseconds since 1970; the user can set these back.
    static std::int64_t wallMilliseconds();
    static std::tm localTime();

    /// From now on time stands still between calls of `advance`. Call again to set the wall clock.
    static void useVirtual(std::int64_t wallMilliseconds);
    static void useReal();
    /// While true, background work must finish at fixed frames, so that a run can be repeated.
    static bool isVirtual();
    static void advance(double seconds);
};

}  // namespace engine
