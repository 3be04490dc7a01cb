#pragma once

#include "engine/core/Ref.h"
#include "framework/Prelude.h"

namespace tavvy {

/// One state of a state machine. While it is current it is updated every frame and knows how long it has been so.
/// It may replace itself from inside `update`.
class StateBase : public Ref {
public:
    ~StateBase() override;

    virtual bool init() { return true; }
    /// Starts the updates, then calls `execute`.
    virtual void onEnter();
    virtual void onExit();
    /// Hook: what the state does when it is entered.
    virtual void execute() {}
    virtual void update(float seconds) { elapsed_ += seconds; }

protected:
    float elapsed_ = 0;
};

}  // namespace tavvy
