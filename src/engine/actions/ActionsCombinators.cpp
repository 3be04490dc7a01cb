/*
 * Builds actions out of other actions: one after another, side by side, over and over, or with
 * their progress bent by an easing. Time enters through `step` and goes to the children, and what
 * a finished child didn't need comes back through `getSpareTime`. An `Eased` hands out progress
 * instead, which `Composite::update` turns back into time. A child's callback may stop or restart
 * the action around it, so a `RunGuard` is checked after each child's step before the state is
 * used again.
 */
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// Works on its own copy of the vector, so the original keeps its actions. Children hold run state
// and can't be shared between two composites.
std::vector<ActionPtr> cloneAll(std::vector<ActionPtr> actions) {
    for (ActionPtr& action : actions) action = action->clone();
    return actions;
}

/// An action made of others, each keeping its own time.
class Composite : public Action {
public:
    bool isDone() const override { return done_; }

    /// Under an easing, progress is turned back into time, which only moves forwards.
    void update(float progress) override {
        // At progress 1 the time goes slightly past the end, so that rounding in the many small
        // differences can't leave the last child unfinished. With a duration of 2, the last call
        // aims at 2.002.
        constexpr float kSurelyPastTheEnd = 1.001f;
        const float time = getDuration() * (progress == 1 ? kSurelyPastTheEnd : progress);
        // An easing that swings back gives an earlier time, which is skipped until progress passes
        // the furthest point reached.
        if (done_ || time < easedTime_) return;
        step(time - std::exchange(easedTime_, time));
    }

protected:
    void rewind() override {
        done_ = false;
        easedTime_ = 0;
    }
    void finish(float spareTime) {
        done_ = true;
        setSpareTime(spareTime);
    }

private:
    float easedTime_ = 0;
    bool done_ = false;
};

class Sequence : public Composite {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
        // Cuts off the first null and everything after it; without a null, nothing is erased.
        steps_.erase(std::ranges::find(steps_, nullptr, &ActionPtr::get), steps_.end());
        for (const auto& step : steps_) setDuration(getDuration() + step->getDuration());
    }

    ActionPtr clone() const override { return tagged(getTag(), sequence(cloneAll(steps_))); }

    // Begins no step yet. Each one begins when its turn comes, so it takes its start values from
    // where the steps before it left the node.
    void startWithTarget(Node*) override {
        next_ = 0;
        current_ = nullptr;
    }

    // One call can run through several steps. With `sequence(delay(1), call(f))` and 1.25 seconds,
    // the delay leaves 0.25, `f` runs in the same frame, and 0.25 is passed on as spare time.
    void step(float seconds) override {
        const RunGuard guard(*this);
        while (current_ || next_ < steps_.size()) {
            if (!current_) {
                current_ = steps_[next_++];
                current_->begin(getTarget());
                if (guard.isInterrupted()) return;
            }
            current_->step(seconds);
            if (guard.isInterrupted() || !current_->isDone()) return;
            seconds = current_->getSpareTime();
            stop();
            if (guard.isInterrupted()) return;
        }
        finish(seconds);
    }

    void stop() override {
        // Clears `current_` before ending it, so a nested `stop` finds nothing left to end.
        if (current_) std::exchange(current_, nullptr)->end();
    }

private:
    std::vector<ActionPtr> steps_;
    std::size_t next_ = 0;
    // Not owned here: `steps_` keeps it alive.
    Action* current_ = nullptr;
};

class Parallel : public Composite {
public:
    explicit Parallel(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {
        std::erase(parts_, nullptr);
        for (const auto& part : parts_) setDuration(std::max(getDuration(), part->getDuration()));
    }

    ActionPtr clone() const override { return tagged(getTag(), parallel(cloneAll(parts_))); }

    void startWithTarget(Node* target) override {
        for (const auto& part : parts_) part->begin(target);
    }

    void step(float seconds) override {
        const RunGuard guard(*this);
        // The part that finishes last has the least time to spare, and that is what the whole has
        // left. Parts of 1 and 1.5 seconds, stepped by 1 and then 0.75, leave 0.25.
        float spareTime = seconds;
        for (const auto& part : parts_) {
            if (!part->isRunning()) continue;
            part->step(seconds);
            if (guard.isInterrupted()) return;
            if (!part->isDone()) continue;
            spareTime = std::min(spareTime, part->getSpareTime());
            // Ended at once, so later steps skip this part by its `isRunning`.
            part->end();
        }
        if (std::ranges::none_of(parts_, &Action::isRunning)) finish(spareTime);
    }

    /// The longest parts share the easing's overshoot; shorter ones rest at their end.
    void update(float progress) override {
        const RunGuard guard(*this);
        for (const auto& part : parts_) {
            if (!part->isRunning()) continue;
            const float length = part->getDuration();
            if (length <= 0) {
                // Stepped rather than updated, because `step` lets an instant action run once,
                // while `update` would run it on every frame. It is ended only if its callback
                // hasn't already stopped or restarted the whole.
                part->step(0);
                if (!guard.isInterrupted()) part->end();
            } else {
                // With lengths of 2 and 1, progress 0.25 is 0.5 for the shorter part, which stays
                // at 1 from halfway on.
                part->update(length == getDuration() ? progress : std::min(1.0f, progress * getDuration() / length));
            }
            if (guard.isInterrupted()) return;
        }
    }

    void stop() override {
        for (const auto& part : parts_) part->end();
    }

private:
    std::vector<ActionPtr> parts_;
};

class Repeat : public Composite {
public:
    // `times_` tests the member `round_`, as the parameter has been moved from by then, so
    // `round_` must be declared first. Without a round there are no repeats, and the action
    // finishes in its first step.
    Repeat(ActionPtr round, unsigned times) : round_(std::move(round)), times_(round_ ? times : 0) {
        if (round_) setDuration(round_->getDuration() * static_cast<float>(times_));
    }

    ActionPtr clone() const override { return tagged(getTag(), repeat(round_ ? round_->clone() : nullptr, times_)); }

    void startWithTarget(Node*) override {
        roundsLeft_ = times_;
        inRound_ = false;
    }

    // Spare time flows into the next round: with rounds of 0.5 seconds, a step of 1.25 completes
    // two and puts 0.25 into the third.
    void step(float seconds) override {
        const RunGuard guard(*this);
        while (roundsLeft_ > 0) {
            const bool freshRound = !std::exchange(inRound_, true);
            if (freshRound) round_->begin(getTarget());
            round_->step(seconds);
            if (guard.isInterrupted() || !round_->isDone()) return;
            const bool tookNoTime = freshRound && round_->getSpareTime() >= seconds;
            seconds = round_->getSpareTime();
            stop();
            if (guard.isInterrupted()) return;
            if (times_ != kRepeatForever) {
                --roundsLeft_;
            } else if (tookNoTime) {
                return;
            }
        }
        finish(seconds);
    }

    void stop() override {
        if (std::exchange(inRound_, false)) round_->end();
    }

private:
    ActionPtr round_;
    unsigned times_;
    unsigned roundsLeft_ = 0;
    bool inRound_ = false;
};

class Eased : public TimedAction {
public:
    // The base is built before `inner_`, so the duration is read before the pointer is moved away.
    // The action must not be null; `ease` sees to that.
    Eased(Easing easing, ActionPtr inner)
        : TimedAction(inner->getDuration()), easing_(easing), inner_(std::move(inner)) {}

    ActionPtr clone() const override { return tagged(getTag(), ease(easing_, inner_->clone())); }

    void startWithTarget(Node* target) override {
        inner_->begin(target);
        // Read again after `begin`, since the inner start hook may have changed it.
        setDuration(inner_->getDuration());
    }
    void update(float progress) override { inner_->update(applyEasing(easing_, progress)); }
    void stop() override { inner_->end(); }

private:
    Easing easing_;
    ActionPtr inner_;
};

}  // namespace

ActionPtr sequence(std::vector<ActionPtr> steps) { return makeRef<Sequence>(std::move(steps)); }

ActionPtr parallel(std::vector<ActionPtr> parts) { return makeRef<Parallel>(std::move(parts)); }

ActionPtr repeat(ActionPtr round, unsigned times) { return makeRef<Repeat>(std::move(round), times); }

ActionPtr repeatForever(ActionPtr round) { return repeat(std::move(round), kRepeatForever); }

ActionPtr ease(Easing easing, ActionPtr action) { return action ? makeRef<Eased>(easing, std::move(action)) : nullptr; }

// Tags the given action itself, not a copy. The `clone` methods use it because a newly built
// composite has no tag.
ActionPtr tagged(int tag, ActionPtr action) {
    if (action) action->setTag(tag);
    return action;
}

}  // namespace engine
