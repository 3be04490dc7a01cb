/*
 * Keeps one flat list of registered listeners and runs their callbacks synchronously. Each
 * dispatch goes through `deliver`, which copies out the listeners of one class, sorts them and
 * calls them until the event is stopped. Touches go to the TouchListeners first, which may claim
 * and swallow them, and then to the MultiTouchListeners. Callbacks may add or remove listeners
 * meanwhile, so the loops run over retained copies, and a listener's state is tested again just
 * before its call.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Node listeners have priority 0, so -1 sorts ahead of them and 1 behind. A free listener of
// priority 0 comes after them.
bool hearsFirst(const EventListener* a, const EventListener* b) {
    if (a->getFixedPriority() != b->getFixedPriority()) return a->getFixedPriority() < b->getFixedPriority();
    if (a->getNode() && b->getNode()) return b->getNode()->isBehind(*a->getNode());
    return a->getNode() && !b->getNode();
}

// Asked right before each call, because an earlier callback of the same dispatch may have removed
// or disabled the listener or stopped its node.
bool isListening(const EventListener& listener) {
    return listener.isRegistered() && listener.isEnabled() && (!listener.getNode() || listener.getNode()->isRunning());
}

// Takes the callback by value, so that it may replace itself while it runs.
template <class Callback, class... Args>
void notify(Callback callback, Args... args) {
    if (callback) callback(args...);
}

// Not for Began, which would select `onTouchCancelled`: `offerTouch` calls `onTouchBegan` itself,
// as it needs the answer.
const TouchListener::Callback& callbackFor(const TouchListener& listener, TouchPhase phase) {
    if (phase == TouchPhase::Moved) return listener.onTouchMoved;
    return phase == TouchPhase::Ended ? listener.onTouchEnded : listener.onTouchCancelled;
}

const MultiTouchListener::Callback& callbackFor(const MultiTouchListener& listener, TouchPhase phase) {
    if (phase == TouchPhase::Began) return listener.onTouchesBegan;
    if (phase == TouchPhase::Moved) return listener.onTouchesMoved;
    return phase == TouchPhase::Ended ? listener.onTouchesEnded : listener.onTouchesCancelled;
}

}  // namespace

// Never deleted, so it can still be reached while static objects are destroyed at exit.
EventDispatcher& EventDispatcher::instance() {
    static auto* dispatcher = new EventDispatcher;
    return *dispatcher;
}

void EventDispatcher::addListener(EventListener* listener, Node* node) { add(listener, node, 0); }

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority) {
    add(listener, nullptr, priority);
}

CustomListener* EventDispatcher::addCustomListener(const std::string& eventName, CustomListener::Callback callback) {
    return addCustomListener(eventName, nullptr, std::move(callback));
}

CustomListener* EventDispatcher::addCustomListener(const std::string& eventName, Node* node,
                                                   CustomListener::Callback callback) {
    const auto listener = makeRef<CustomListener>(eventName, std::move(callback));
    // Priority 1 puts a free listener behind those that belong to nodes.
    add(listener, node, node ? 0 : 1);
    return listener;
}

void EventDispatcher::add(EventListener* listener, Node* node, int priority) {
    // Adding a registered listener again changes neither its node nor its priority.
    if (!listener || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    if (node) node->everListened_ = true;
    listeners_.emplace_back(listener);
}

// Listeners of nodes keep their 0, on which the sorting relies. A dispatch under way has already
// sorted its audience and keeps that order.
void EventDispatcher::setFixedPriority(EventListener* listener, int priority) {
    if (listener && !listener->node_) listener->fixedPriority_ = priority;
}

void EventDispatcher::removeListener(EventListener* listener) {
    removeIf([listener](const EventListener& candidate) { return &candidate == listener; });
}

void EventDispatcher::removeListenersOf(const Node* node) {
    removeIf([node](const EventListener& listener) { return listener.node_ == node; });
}

void EventDispatcher::removeCustomListeners(const std::string& eventName) {
    removeIf([&](const EventListener& listener) {
        const auto* custom = dynamic_cast<const CustomListener*>(&listener);
        return custom && custom->getEventName() == eventName;
    });
}

// The listeners die only after the list is whole again: what they captured may remove others in turn.
void EventDispatcher::removeIf(const Filter& doomed) {
    RefVector<EventListener> removed;
    for (const auto& listener : listeners_) {
        if (!doomed(*listener)) continue;
        // Clearing the flag silences the listener in a dispatch that still holds it. Dropping its
        // claims keeps it from resuming an old touch if it is added again.
        listener->registered_ = false;
        listener->node_ = nullptr;
        listener->claimedTouchIds_.clear();
        removed.push_back(listener);
    }
    // Goes by the flag, since `doomed` may no longer match once the node is cleared.
    std::erase_if(listeners_, [](const auto& listener) { return !listener->registered_; });
}

/// Calls `handler` for each wanted listener of one class, in hearing order, until the event is stopped.
template <class Listener, class Handler>
void EventDispatcher::deliver(Event& event, const Filter& wanted, Handler handler) {
    // Retains the listeners through the loop. One that is added by a callback waits for the next
    // dispatch.
    RefVector<EventListener> audience;
    for (const auto& listener : listeners_) {
        // The kind is tested first, so `wanted` and the handler may rely on the listener's class
        // when they cast.
        if (listener->kind_ == Listener::kKind && (!wanted || wanted(*listener))) audience.push_back(listener);
    }
    std::ranges::stable_sort(audience, hearsFirst);
    for (const auto& listener : audience) {
        if (event.isStopped()) return;
        if (!isListening(*listener)) continue;
        // Keeps the node alive even if the callback drops the last other reference to it.
        const RefPtr<Node> held = listener->node_;
        event.currentTarget_ = held;
        handler(static_cast<Listener&>(*listener));
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Touch* touch) {
    const RefPtr<Touch> held = touch;
    Event event;
    // Both steps share one event, so a TouchListener's callback that stops it also keeps it from
    // the MultiTouchListeners.
    if (phase == TouchPhase::Began ? offerTouch(touch, event) : continueTouch(phase, touch, event)) return;
    deliver<MultiTouchListener>(event, {}, [&](const MultiTouchListener& listener) {
        notify(callbackFor(listener, phase), std::vector{touch}, &event);
    });
}

/// Answers whether the touch was swallowed.
bool EventDispatcher::offerTouch(Touch* touch, Event& event) {
    deliver<TouchListener>(event, {}, [&](TouchListener& listener) {
        const auto began = listener.onTouchBegan;
        if (!began || !began(touch, &event)) return;
        // The callback may have removed its own listener, whose claims were cleared then and must
        // stay empty.
        if (listener.registered_) listener.claimedTouchIds_.push_back(touch->getId());
        if (listener.isSwallowTouches()) event.stopPropagation();
    });
    return event.isStopped();
}

bool EventDispatcher::continueTouch(TouchPhase phase, Touch* touch, Event& event) {
    const int id = touch->getId();
    const auto hasClaimed = [id](const EventListener& listener) {
        return std::ranges::count(listener.claimedTouchIds_, id) > 0;
    };
    bool swallowed = false;
    deliver<TouchListener>(event, hasClaimed, [&](const TouchListener& listener) {
        // Tested again, because an earlier callback may have removed this listener and added it
        // back, which loses the claim.
        if (!hasClaimed(listener)) return;
        swallowed = swallowed || listener.isSwallowTouches();
        notify(callbackFor(listener, phase), touch, &event);
    });
    // Ids are used again: a claim on 0 left behind would catch the next finger numbered 0.
    // Listeners that were disabled and heard nothing are cleared too.
    if (phase != TouchPhase::Moved) {
        for (const auto& listener : listeners_) std::erase(listener->claimedTouchIds_, id);
    }
    return swallowed;
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) { dispatchKey(key, &KeyListener::onKeyPressed); }

void EventDispatcher::dispatchKeyReleased(KeyCode key) { dispatchKey(key, &KeyListener::onKeyReleased); }

// The pointer to member chooses which of a listener's two callbacks runs, so both key events share
// this path.
void EventDispatcher::dispatchKey(KeyCode key, KeyListener::Callback KeyListener::*callback) {
    Event event;
    deliver<KeyListener>(event, {}, [&](const KeyListener& listener) { notify(listener.*callback, key, &event); });
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    CustomEvent event(eventName, userData);
    const auto isForEvent = [&event](const EventListener& listener) {
        return static_cast<const CustomListener&>(listener).getEventName() == event.getEventName();
    };
    deliver<CustomListener>(event, isForEvent,
                            [&](const CustomListener& listener) { notify(listener.onEvent, &event); });
}

}  // namespace engine
