/*
 * Counts time from the end of the entry transition until exit; leaving keeps the total.
 */
#include "games/p012/ControlBase.h"

namespace tavvy {

void ControlBase::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    scheduleUpdate();
}

void ControlBase::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ControlBase::update(float seconds) { time_ += seconds; }

}  // namespace tavvy
