/*
 * Gives the scheduler one permanent target for timers, each registered under this object and a
 * string key.
 */
#include "framework/platform/KXUtilsTimer.h"

#include "engine/scene/Scheduler.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {

KXUtilsTimer& KXUtilsTimer::instance() {
    static auto* const timer = new KXUtilsTimer;
    return *timer;
}

// The counter gives each call its own key, so several can wait at once. The key isn't returned to
// the caller.
void KXUtilsTimer::execute(float delay, Callback function) {
    const std::string key = KXUtils::stringAddInt("_utilsTimer", ++delayedCallCount_);
    Scheduler::instance().scheduleOnce(this, key, std::move(function), delay);
}

void KXUtilsTimer::repeat(const std::string& key, float delay, Callback function) {
    Scheduler::instance().schedule(this, key, std::move(function), 0, kRepeatForever, delay);
}

void KXUtilsTimer::cancel(const std::string& key) { Scheduler::instance().unschedule(this, key); }

// Ends all that is scheduled on this object, so fades and a waiting hand-off go along with the
// delayed calls.
void KXUtilsTimer::cancelAll() { Scheduler::instance().unscheduleAll(this); }

// The key is made from the method and so is the same at each call.
void KXUtilsTimer::start() {
    Scheduler::instance().scheduleOnce(this, timerKey(&KXUtilsTimer::onTimer),
                                       [this](float seconds) { onTimer(seconds); });
}

void KXUtilsTimer::onTimer(float) { KXUtils::handOffAnswer(); }

}  // namespace tavvy
