#pragma once

#include "engine/core/RefVector.h"
#include "engine/events/EventListener.h"
#include "engine/scene/View.h"

namespace engine {

/// Delivers events synchronously: negative fixed priorities first, then nodes from front to back, then positive ones.
/// Listeners may come and go during a dispatch; a removed one hears nothing more.
class EventDispatcher {
public:
    static EventDispatcher& instance();

    /// The listener hears events while `node` is running, and is removed when the node dies.
    void addListener(EventListener* listener, Node* node);
    void addListenerWithFixedPriority(EventListener* listener, int priority);
    /// A free listener, which stays until it is removed.
    CustomListener* addCustomListener(const std::string& eventName, CustomListener::Callback callback);
    CustomListener* addCustomListener(const std::string& eventName, Node* node, CustomListener::Callback callback);
    void setFixedPriority(EventListener* listener, int priority);

    /// Null and unregistered listeners are ignored.
    void removeListener(EventListener* listener);
    void removeListenersOf(const Node* node);
    void removeCustomListeners(const std::string& eventName);

    void dispatchTouch(TouchPhase phase, Touch* touch);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

private:
    using Filter = std::function<bool(const EventListener&)>;

    EventDispatcher() = default;
    void add(EventListener* listener, Node* node, int priority);
    void removeIf(const Filter& doomed);
    template <class Listener, class Handler>
    void deliver(Event& event, const Filter& wanted, Handler handler);
    bool offerTouch(Touch* touch, Event& event);
    bool continueTouch(TouchPhase phase, Touch* touch, Event& event);
    void dispatchKey(KeyCode key, KeyListener::Callback KeyListener::*callback);

    RefVector<EventListener> listeners_;
};

}  // namespace engine
