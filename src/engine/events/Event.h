#pragma once

#include <string>

#include "engine/Forward.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

/// One finger on the screen. The same object serves from its first contact to its release.
class Touch : public Ref {
public:
    Touch() = default;
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}

    /// The lowest number that was free when the finger came down.
    int getId() const { return id_; }
    /// In world points.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    /// In points from the window's top left.
    Vec2 getLocationInView() const;

    void moveTo(Vec2 location) { previous_ = std::exchange(location_, location); }

private:
    int id_ = 0;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

enum class KeyCode { Back = 6, Menu = 18 };

/// What one dispatch shares between its listeners.
class Event {
public:
    /// The node of the listener being called; null for a free listener.
    Node* getCurrentTarget() const { return currentTarget_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    friend class EventDispatcher;
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

class CustomEvent : public Event {
public:
    CustomEvent(std::string name, void* userData) : name_(std::move(name)), userData_(userData) {}

    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_;
};

}  // namespace engine
