#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"

namespace engine {

using ActionPtr = RefPtr<Action>;

/// Something that a node does over time. It can be run again, on any node, but only on one at a time.
/// Subclasses override the hooks; only nodes and enclosing actions call `begin` and `end`.
class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    Node* getTarget() const { return target_; }
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

    /// A copy that isn't running; null for an action that can't be copied.
    virtual ActionPtr clone() const { return nullptr; }
    /// Hook: takes the start values, anew for every run.
    virtual void startWithTarget(Node* target) {}
    /// Hook: lets time pass.
    virtual void step(float seconds) = 0;
    /// Hook: shows the state at `progress`, which goes from 0 to 1 and overshoots under some easings.
    virtual void update(float progress) {}
    /// Hook: asked after every step.
    virtual bool isDone() const = 0;
    /// Hook: runs at the end and when stopped early.
    virtual void stop() {}

    void begin(Node* target);
    void end();
    bool isRunning() const { return running_; }
    /// The part of the last step that a finished action didn't need.
    float getSpareTime() const { return spareTime_; }

protected:
    Action() = default;
    Action(const Action& other) : Ref(other), duration_(other.duration_), tag_(other.tag_) {}

    /// Resets a subclass's own clock before the start hook.
    virtual void rewind() {}
    void setSpareTime(float seconds) { spareTime_ = seconds; }

    /// Tells whether a callback has stopped or restarted the action since the guard was made.
    class RunGuard {
    public:
        explicit RunGuard(const Action& action) : action_(action), run_(action.run_) {}
        bool isInterrupted() const { return !action_.running_ || action_.run_ != run_; }

    private:
        const Action& action_;
        unsigned run_;
    };

private:
    friend class Node;

    Node* target_ = nullptr;
    float duration_ = 0;
    float spareTime_ = 0;
    int tag_ = kNoTag;
    unsigned run_ = 0;
    unsigned startedInPass_ = 0;
    bool running_ = false;
    bool awaitsFirstStep_ = false;
};

/// Takes no time: `update` runs exactly once a run.
class InstantAction : public Action {
public:
    void step(float seconds) override;
    bool isDone() const override { return done_; }

protected:
    void rewind() override { done_ = false; }

private:
    bool done_ = false;
};

/// Gets progress 0 in its first frame and exactly 1 in its last. The start hook may still change the duration.
class TimedAction : public Action {
public:
    explicit TimedAction(float seconds = 0) { setDuration(seconds); }

    void step(float seconds) override;
    bool isDone() const override { return done_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    void rewind() override;

private:
    double elapsed_ = 0;
    bool done_ = false;
};

/// Gives `Self` a `clone` through its copy constructor: `class Shake : public Copyable<Shake, TimedAction>`.
template <class Self, class Base>
class Copyable : public Base {
public:
    using Base::Base;
    ActionPtr clone() const override { return makeRef<Self>(static_cast<const Self&>(*this)); }
};

}  // namespace engine
