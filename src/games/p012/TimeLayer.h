#pragma once

#include <functional>

#include "framework/node/KXLayer.h"

namespace tavvy {

class KXSprite;

/// The hunt's clock: one hand that turns back from twelve to twelve in a minute, warning in the last five seconds.
/// Once the time is up it stays up: added time no longer restarts it.
class TimeLayer : public KXLayer {
public:
    using Callback = std::function<void(Node*)>;

    static constexpr float kMinute = 60;

    /// `clock` marks the place; its child "clock_s" is the hand's pivot. Null if the pictures are missing.
    static TimeLayer* create(Node* clock);

    using KXLayer::init;
    bool init(Node* clock);
    void update(float seconds) override;
    /// Silences the warning.
    void onExit() override;

    void pauseTime() { paused_ = true; }
    void resumeTime() { paused_ = false; }
    bool isPauseTime() const { return paused_; }
    bool isTimeUp() const { return timeUp_; }
    /// The hand shows these once the clock runs.
    float getRemainingSeconds() const;

    /// More time, never more than a full minute, with a badge.
    void addTime(float seconds);
    void reduceTime(float seconds);
    void playTimeChangeAni(const std::string& file);

    /// Runs once, when the hand reaches twelve.
    void setTimeUpCallBack(Callback callback) { timeUpCallBack_ = std::move(callback); }
    void doEventTimeUpCallBack();

private:
    void timeUp();
    void warn(bool on);

    float elapsed_ = 0;
    KXSprite* hand_ = nullptr;
    bool paused_ = false;
    bool timeUp_ = false;
    bool warned_ = false;
    Callback timeUpCallBack_;
};

}  // namespace tavvy
