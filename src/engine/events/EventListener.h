#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

/// Hears events once it is added to the EventDispatcher. Its callbacks may be changed at any time.
class EventListener : public Ref {
public:
    enum class Kind { Touch, MultiTouch, Key, Custom };

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    /// Null for a listener of fixed priority.
    Node* getNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    bool enabled_ = true;
    bool registered_ = false;
    std::vector<int> claimedTouchIds_;
};

/// Takes touches one by one: answering true in `onTouchBegan` claims the rest of that touch.
/// The engine tests no bounds and no visibility.
class TouchListener : public EventListener {
public:
    static constexpr Kind kKind = Kind::Touch;
    using Callback = std::function<void(Touch*, Event*)>;

    static TouchListener* create() { return autoreleased(makeRef<TouchListener>()); }
    TouchListener() : EventListener(kKind) {}

    /// A swallowing listener keeps the touches it claims from all that lie behind it.
    void setSwallowTouches(bool swallow) { swallows_ = swallow; }
    bool isSwallowTouches() const { return swallows_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    Callback onTouchMoved;
    Callback onTouchEnded;
    Callback onTouchCancelled;

private:
    bool swallows_ = false;
};

/// Gets, in every phase, the touches that no TouchListener swallowed.
class MultiTouchListener : public EventListener {
public:
    static constexpr Kind kKind = Kind::MultiTouch;
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;

    static MultiTouchListener* create() { return autoreleased(makeRef<MultiTouchListener>()); }
    MultiTouchListener() : EventListener(kKind) {}

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;
};

class KeyListener : public EventListener {
public:
    static constexpr Kind kKind = Kind::Key;
    using Callback = std::function<void(KeyCode, Event*)>;

    static KeyListener* create() { return autoreleased(makeRef<KeyListener>()); }
    KeyListener() : EventListener(kKind) {}

    Callback onKeyPressed;
    Callback onKeyReleased;
};

class CustomListener : public EventListener {
public:
    static constexpr Kind kKind = Kind::Custom;
    using Callback = std::function<void(CustomEvent*)>;

    static CustomListener* create(std::string eventName, Callback callback) {
        return autoreleased(makeRef<CustomListener>(std::move(eventName), std::move(callback)));
    }
    CustomListener(std::string eventName, Callback callback)
        : EventListener(kKind), onEvent(std::move(callback)), eventName_(std::move(eventName)) {}

    const std::string& getEventName() const { return eventName_; }

    Callback onEvent;

private:
    std::string eventName_;
};

}  // namespace engine
