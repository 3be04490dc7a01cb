#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "framework/Prelude.h"

namespace tavvy {

/// The owner of timers that belong to no node: delayed calls, volume fades and the hand-off of the host's answers.
class KXUtilsTimer : public Ref {
public:
    using Callback = std::function<void(float)>;

    /// Made on first need and never destroyed.
    static KXUtilsTimer& instance();
    static void delayExecute(float delay, Callback function) { instance().execute(delay, std::move(function)); }

    void execute(float delay, Callback function);
    /// Runs `function` every frame from `delay` on, until `key` is cancelled.
    void repeat(const std::string& key, float delay, Callback function);
    void cancel(const std::string& key);
    void cancelAll();

    /// Schedules the hand-off for the next frame; however often that is asked, it runs once.
    void start();
    /// The hand-off: gives the waiting answer to the pending callback.
    void onTimer(float seconds);

private:
    KXUtilsTimer() = default;

    int delayedCallCount_ = 0;
};

}  // namespace tavvy
