/*
 * Runs callbacks once a frame from two lists, updates sorted by priority and timers in the order
 * they were scheduled. The tick walks copies of both lists, so a callback may schedule or
 * unschedule at will while the real lists change under it. An entry is shared between list and
 * copy, and cancelling flags it as well as removing it; the flag is how the copy being walked
 * learns to skip it.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Sums of float frame times fall a hair short of round durations.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

struct Scheduler::Entry : Ref {
    // An owner that isn't a Node, or isn't reference-counted at all, leaves `node` null, and then
    // no pause holds the entry back.
    Entry(TimerOwner owner, Callback callback)
        : owner(owner), node(dynamic_cast<const Node*>(owner.object)), callback(std::move(callback)) {
        if (node) node->everScheduled_ = true;
    }

    bool isActive() const { return !cancelled && !(node && node->isPaused()); }

    void fire(float seconds) const {
        // Keeps the owner alive until the callback returns, even if the callback drops the last
        // other reference. Null for a plain pointer, which gets no such protection.
        const RefPtr<const Ref> held = owner.object;
        if (callback) callback(seconds);
    }

    TimerOwner owner;
    // Not retained, so the entry must be cancelled before the node dies.
    const Node* node;
    Callback callback;
    std::string key;
    int priority = 0;
    float interval = 0;
    // Counts for the first firing only; runTimer zeroes it and the interval rules from then on.
    float delay = 0;
    // Firings that follow the next one; kRepeatForever is not counted down.
    unsigned repeatsLeft = 0;
    double elapsed = 0;
    bool cancelled = false;
};

namespace {

// The entries die only after the list is whole again: what their callbacks captured may unschedule in turn.
template <class Entries, class Predicate>
void cancelIf(Entries& entries, Predicate doomed) {
    Entries cancelled;
    for (const auto& entry : entries) {
        if (!doomed(*entry)) continue;
        // Erasing alone would not stop an entry that the current tick has already copied.
        entry->cancelled = true;
        cancelled.push_back(entry);
    }
    if (!cancelled.empty()) std::erase_if(entries, [](const auto& entry) { return entry->cancelled; });
}

}  // namespace

Scheduler& Scheduler::instance() {
    // Allocated and never deleted, so objects destroyed during exit can still unschedule.
    static auto* scheduler = new Scheduler;
    return *scheduler;
}

void Scheduler::schedule(TimerOwner owner, const std::string& key, Callback callback, float interval, unsigned repeat,
                         float delay) {
    // The pending timer keeps its callback, repeats, delay and elapsed time, and the new callback
    // is dropped. One that has run 0.6 s without a delay and now gets an interval of 0.5 fires at
    // the next tick.
    if (Entry* pending = findTimer(owner, key)) {
        pending->interval = interval;
        return;
    }
    const auto timer = makeRef<Entry>(owner, std::move(callback));
    timer->key = key;
    timer->interval = interval;
    timer->delay = delay;
    timer->repeatsLeft = repeat;
    timers_.push_back(timer);
}

void Scheduler::scheduleOnce(TimerOwner owner, const std::string& key, Callback callback, float delay) {
    schedule(owner, key, std::move(callback), 0, 0, delay);
}

bool Scheduler::isScheduled(TimerOwner owner, const std::string& key) const { return findTimer(owner, key); }

void Scheduler::unschedule(TimerOwner owner, const std::string& key) {
    cancelIf(timers_, [&](const Entry& timer) { return timer.owner.address == owner.address && timer.key == key; });
}

void Scheduler::scheduleUpdate(TimerOwner owner, Callback callback, int priority) {
    const auto isSame = [&](const auto& entry) {
        return entry->owner.address == owner.address && entry->priority == priority;
    };
    // The same owner at the same priority keeps its old callback and place; another priority
    // replaces the entry.
    if (std::ranges::any_of(updates_, isSame)) return;
    unscheduleUpdate(owner);
    const auto update = makeRef<Entry>(owner, std::move(callback));
    update->priority = priority;
    // The upper bound puts equals in order of scheduling: a new 0 among 0, 0, 5 goes third.
    updates_.insert(std::ranges::upper_bound(updates_, priority, {}, [](const auto& e) { return e->priority; }),
                    update);
}

void Scheduler::unscheduleUpdate(TimerOwner owner) {
    cancelIf(updates_, [&](const Entry& update) { return update.owner.address == owner.address; });
}

void Scheduler::unscheduleAll(TimerOwner owner) {
    unscheduleUpdate(owner);
    cancelIf(timers_, [&](const Entry& timer) { return timer.owner.address == owner.address; });
}

std::vector<TimerOwner> Scheduler::owners() const {
    std::vector<TimerOwner> found;
    for (const Entries* entries : {&updates_, &timers_}) {
        for (const auto& entry : *entries) found.push_back(entry->owner);
    }
    return found;
}

void Scheduler::tick(float seconds) {
    // Copied before the actions run, so what an action schedules waits for the next frame too.
    dueUpdates_ = updates_;
    dueTimers_ = timers_;
    Node::stepAllActions(seconds);
    for (const auto& update : dueUpdates_) {
        if (update->isActive()) update->fire(seconds);
    }
    for (const auto& timer : dueTimers_) {
        // A paused timer gathers no time, because only runTimer adds to it.
        if (timer->isActive()) runTimer(*timer, seconds);
    }
    dueUpdates_.clear();
    dueTimers_.clear();
}

Scheduler::Entry* Scheduler::findTimer(TimerOwner owner, const std::string& key) const {
    const auto found = std::ranges::find_if(
        timers_, [&](const auto& timer) { return timer->owner.address == owner.address && timer->key == key; });
    return found == timers_.end() ? nullptr : found->get();
}

void Scheduler::runTimer(Entry& timer, float seconds) {
    timer.elapsed += seconds;
    // With an interval of 1, an elapsed 0.9999995 already counts as due. Without interval and
    // delay the timer fires every tick.
    if (timer.elapsed + kTimeTolerance < (timer.delay > 0 ? timer.delay : timer.interval)) return;
    timer.delay = 0;
    if (timer.repeatsLeft == 0) {
        // Removed before it fires, so the callback can schedule the same key afresh. The tick's
        // copy keeps the entry alive meanwhile.
        unschedule(timer.owner, timer.key);
    } else if (timer.repeatsLeft != kRepeatForever) {
        --timer.repeatsLeft;
    }
    // Starts again from zero and hands over the whole time, overshoot included: an interval of 0.5
    // in steps of 0.2 fires with 0.6. A long frame gives one firing, not several.
    timer.fire(static_cast<float>(std::exchange(timer.elapsed, 0)));
}

}  // namespace engine
