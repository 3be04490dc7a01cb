/*
 * Ties a state's frame updates to the time it is current, and sets its clock back on leaving.
 */
#include "app/states/StateBase.h"

#include "engine/scene/Scheduler.h"

namespace tavvy {

StateBase::~StateBase() { Scheduler::instance().unscheduleUpdate(this); }

void StateBase::onEnter() {
    // Scheduled before `execute`, so that an `onExit` reached from there still cancels it.
    Scheduler::instance().scheduleUpdate(this, [this](float seconds) { update(seconds); });
    execute();
}

void StateBase::onExit() {
    elapsed_ = 0;
    Scheduler::instance().unscheduleUpdate(this);
}

}  // namespace tavvy
