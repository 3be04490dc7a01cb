/*
 * Puts the session work off by two seconds through the scheduler, with separate keys for a start
 * and a resume that both end in the same function.
 */
#include "app/launch/AppSessionTimer.h"

#include "app/Stores.h"
#include "config/CommonTemplate.h"
#include "engine/scene/Scheduler.h"

namespace tavvy {
namespace {

constexpr float kSessionWorkDelay = 2;

}  // namespace

// Pending timers are registered under this object, so they have to go with it.
AppSessionTimer::~AppSessionTimer() { Scheduler::instance().unscheduleAll(this); }

void AppSessionTimer::sessionStart() {
    Scheduler::instance().scheduleOnce(this, "start", onSessionStartTimer, kSessionWorkDelay);
}

void AppSessionTimer::sessionResume() {
    Scheduler::instance().scheduleOnce(this, "resume", onSessionResumeTimer, kSessionWorkDelay);
}

void AppSessionTimer::onSessionStartTimer(float) {
    if (isFromStore(kStoreHuaweiInTouch)) return;
    KXUtils::updateMoreGameData("", true, CommonTemplate::valueOf("THIS_APP_ID"));
    KXUtils::checkRatingOnStartup("", kRatingMessage, CommonTemplate::valueOf("THIS_APP_STORE_URL"), false);
}

}  // namespace tavvy
