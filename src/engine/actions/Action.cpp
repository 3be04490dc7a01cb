/*
 * Drives the life of an action: `begin` resets the clock before the start hook, `step` turns time
 * into progress, and `end` calls `stop` at most once a run.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {
namespace {

// Sums of float frame times fall a hair short of round durations.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void Action::begin(Node* target) {
    target_ = target;
    running_ = true;
    spareTime_ = 0;
    ++run_;
    rewind();
    startWithTarget(target);
}

void Action::end() {
    if (std::exchange(running_, false)) stop();
}

void InstantAction::step(float seconds) {
    setSpareTime(seconds);
    if (!std::exchange(done_, true)) update(1);
}

void TimedAction::rewind() {
    elapsed_ = 0;
    done_ = false;
}

void TimedAction::step(float seconds) {
    elapsed_ += seconds;
    const double duration = std::max(getDuration(), 0.0f);
    // A duration of 0 is done at once, so the division below never has a zero divisor.
    done_ = !(elapsed_ + kTimeTolerance < duration);
    if (done_) setSpareTime(static_cast<float>(std::max(0.0, elapsed_ - duration)));
    update(done_ ? 1 : static_cast<float>(elapsed_ / duration));
}

}  // namespace engine
