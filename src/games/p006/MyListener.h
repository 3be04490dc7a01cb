#pragma once

#include <box2d/b2_world_callbacks.h>

namespace tavvy {

class P006_Pick;

/// Tells the candy catch when a falling item first touches the box's bottom. Runs inside the world's step, so what it
/// calls must leave the bodies alone.
class MyListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;

    virtual P006_Pick* getParent() const { return parent_; }
    virtual void setParent(P006_Pick* scene) { parent_ = scene; }

private:
    P006_Pick* parent_ = nullptr;
};

}  // namespace tavvy
