/*
 * Runs a node's actions and passes its timers on to the scheduler. `runAction` puts the action on
 * the node's list and the node on a shared list of weak pointers; `stepAllActions` walks that list
 * once per call and has the unpaused nodes step their actions. Callbacks may start or stop
 * actions, pause nodes or drop them in the middle of a pass, so the loops work on copies or a
 * fixed count and hold references to what they step.
 */
#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {

/// Counts the passes over all actions; an action started during one waits for the next.
unsigned actionPass = 0;

/// The nodes that have had actions lately, in the order they got their first.
std::vector<WeakPtr<Node>>& actingNodes() {
    // Never destroyed, so it remains usable while other static objects are torn down at exit.
    static auto* nodes = new std::vector<WeakPtr<Node>>;
    return *nodes;
}

/// A step of a larger action is never told that its node has died, so its target is only trusted if it is listed.
void stopOnFormerNode(Action& action) {
    const auto former = std::ranges::find(actingNodes(), action.getTarget(), &WeakPtr<Node>::get);
    // An entry whose node has died yields null and so matches a null target, hence the second
    // test.
    if (former != actingNodes().end() && *former) (*former)->stopAction(&action);
}

}  // namespace

Action* Node::runAction(const ActionPtr& action) {
    if (!action) return nullptr;
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): `action` may be the reference that stopping drops
    const ActionPtr held = action;
    if (held->isRunning()) stopOnFormerNode(*held);
    actions_.push_back(held);
    // The flag keeps the node from being listed twice.
    if (!std::exchange(listedForActions_, true)) actingNodes().emplace_back(this);
    held->awaitsFirstStep_ = true;
    // An action started by a callback in pass 7 carries 7, is skipped for the rest of that pass
    // and gets its first step in pass 8. One started between passes is stepped in the next.
    held->startedInPass_ = actionPass;
    held->begin(this);
    return held;
}

Action* Node::runAction(const ActionPtr& action, int tag) {
    if (action) action->setTag(tag);
    return runAction(action);
}

void Node::stopAction(Action* action) {
    const auto found = std::ranges::find(actions_, action, &ActionPtr::get);
    if (found == actions_.end()) return;
    const ActionPtr held = *found;
    // Off the list before its end is announced, so stopping it again from a stop hook finds
    // nothing.
    actions_.erase(found);
    held->end();
}

void Node::stopActionByTag(int tag) { stopAction(getActionByTag(tag)); }

void Node::stopAllActionsByTag(int tag) {
    for (const auto& action : RefVector<Action>(actions_)) {
        if (action->getTag() == tag) stopAction(action);
    }
}

void Node::stopAllActions() {
    // The list is emptied first, so actions started by a stop hook go on the new one and survive.
    for (const auto& action : std::exchange(actions_, {})) action->end();
}

Action* Node::getActionByTag(int tag) const {
    const auto found = std::ranges::find_if(actions_, [tag](const Action* action) {
        // Before its first step an action counts as active even if it already reports being done.
        return action->getTag() == tag && (action->awaitsFirstStep_ || !action->isDone());
    });
    return found == actions_.end() ? nullptr : found->get();
}

// A dying node is no fit target for stop hooks.
void Node::abandonActions() {
    for (const auto& action : actions_) {
        action->running_ = false;
        action->target_ = nullptr;
    }
}

void Node::stepAllActions(float seconds) {
    ++actionPass;
    auto& nodes = actingNodes();
    // Callbacks may append nodes and make the vector reallocate, so this goes by index, and up to
    // the old count.
    for (std::size_t i = 0, count = nodes.size(); i < count; ++i) {
        const RefPtr<Node> node = nodes[i].get();
        if (node && !node->paused_) node->stepActions(seconds);
    }
    // Waits until the pass is over, as erasing earlier would shift the indices. Clearing the flag
    // lets the next `runAction` list the node again.
    std::erase_if(nodes, [](const WeakPtr<Node>& node) {
        if (node && node->actions_.empty()) node->listedForActions_ = false;
        return !node || !node->listedForActions_;
    });
}

void Node::stepActions(float seconds) {
    static auto& due = *new RefVector<Action>;
    // The copy keeps the actions alive while callbacks edit `actions_`; clearing it at the end
    // lets go of them.
    due = actions_;
    for (const auto& action : due) {
        // Asked before each action, since the one before may have paused the node or taken it off
        // the stage.
        if (paused_) break;
        if (!action->isRunning() || action->startedInPass_ == actionPass) continue;
        const Action::RunGuard guard(*action);
        // The first step takes 0 seconds, so an action shows its starting state before time
        // counts.
        action->step(std::exchange(action->awaitsFirstStep_, false) ? 0 : seconds);
        if (!guard.isInterrupted() && action->isDone()) stopAction(action);
    }
    due.clear();
}

void Node::scheduleUpdate(int priority) {
    // The callback holds a plain pointer to the node, so the destructor has to unschedule it.
    Scheduler::instance().scheduleUpdate(
        this, [this](float seconds) { update(seconds); }, priority);
}

void Node::unscheduleUpdate() { Scheduler::instance().unscheduleUpdate(this); }

void Node::schedule(const std::string& key, Scheduler::Callback callback, float interval, unsigned repeat,
                    float delay) {
    Scheduler::instance().schedule(this, key, std::move(callback), interval, repeat, delay);
}

void Node::scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay) {
    Scheduler::instance().scheduleOnce(this, key, std::move(callback), delay);
}

bool Node::isScheduled(const std::string& key) const { return Scheduler::instance().isScheduled(this, key); }

void Node::unschedule(const std::string& key) { Scheduler::instance().unschedule(this, key); }

void Node::unscheduleAllCallbacks() {
    if (std::exchange(everScheduled_, false)) Scheduler::instance().unscheduleAll(this);
}

}  // namespace engine
