#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

inline constexpr unsigned kRepeatForever = ~0u;

/// Whose timer it is: any pointer, not owned. A reference-counted owner is held while its callback runs.
struct TimerOwner {
    template <class T>
    TimerOwner(const T* owner) : address(owner) {
        if constexpr (std::is_base_of_v<Ref, T>) address = object = owner;
    }

    const void* address;
    const Ref* object = nullptr;
};

/// Names a timer by its member function.
template <class T, class... Args>
std::string timerKey(void (T::*method)(Args...)) {
    return {reinterpret_cast<const char*>(&method), sizeof method};
}

/// Runs per-frame updates and timers. It outlives everything, so unscheduling is safe in any destructor.
/// A node's entries wait while it is paused and end with it; any other owner must unschedule before it dies.
class Scheduler {
public:
    /// Receives the seconds since it last ran.
    using Callback = std::function<void(float)>;

    static Scheduler& instance();

    /// Fires after `delay` (or one `interval` if that is 0), then `repeat` more times.
    /// Scheduling a pending timer again changes only its interval.
    void schedule(TimerOwner owner, const std::string& key, Callback callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(TimerOwner owner, const std::string& key, Callback callback, float delay = 0);
    bool isScheduled(TimerOwner owner, const std::string& key) const;
    void unschedule(TimerOwner owner, const std::string& key);

    /// Runs every frame before the timers, lower priorities first. An owner has one update.
    void scheduleUpdate(TimerOwner owner, Callback callback, int priority = 0);
    void unscheduleUpdate(TimerOwner owner);

    void unscheduleAll(TimerOwner owner);
    /// The owners of every pending update and timer, once for each entry.
    std::vector<TimerOwner> owners() const;

    /// One frame: actions, then updates, then timers. What is scheduled meanwhile waits for the next.
    void tick(float seconds);

private:
    struct Entry;
    using Entries = std::vector<RefPtr<Entry>>;

    Scheduler() = default;
    Entry* findTimer(TimerOwner owner, const std::string& key) const;
    void runTimer(Entry& timer, float seconds);

    Entries updates_;
    Entries timers_;
    Entries dueUpdates_;
    Entries dueTimers_;
};

}  // namespace engine
