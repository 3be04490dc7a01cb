#pragma once

#include <algorithm>

namespace tavvy {

/// Keeps the game at its rate of steps whatever the display's rate: much of its motion counts frames.
/// Times are in seconds.
class StepPacer {
public:
    /// After a longer stall the lost steps are dropped, so that the game doesn't race to catch up.
    static constexpr int kMaxStepsPerFrame = 5;

    StepPacer(double interval, double now) : interval_(interval), nextStep_(now) {}

    double secondsUntilDue(double now) const { return std::max(nextStep_ - now, 0.0); }

    /// How many steps to make before the next drawing.
    int takeDueSteps(double now) {
        int steps = 0;
        for (; nextStep_ <= now && steps < kMaxStepsPerFrame; ++steps) nextStep_ += interval_;
        if (nextStep_ <= now) nextStep_ = now + interval_;
        return steps;
    }

private:
    double interval_;
    double nextStep_;
};

}  // namespace tavvy
