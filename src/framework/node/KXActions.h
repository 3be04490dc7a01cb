#pragma once

#include "engine/actions/Actions.h"
#include "framework/Prelude.h"

/// Steps for sequences that change framework state. Each `create` gives a value like the engine's own actions.
namespace tavvy {

/// Shows the given node, whatever the action's target; nothing if that node is gone.
struct KXActionShow {
    static ActionPtr create(Node* node);
};

/// Hides the given node, whatever the action's target; nothing if that node is gone.
struct KXActionHide {
    static ActionPtr create(Node* node);
};

struct KXActionSetZOrder {
    static ActionPtr create(int zOrder);
};

/// Does nothing on a plain node.
struct KXActionSetEnabled {
    static ActionPtr create(bool enabled, bool recursive);
};

/// Does nothing on a plain node.
struct KXActionSetUserTag {
    static ActionPtr create(float tag);
};

struct KXActionStopEffect {
    static ActionPtr create(int audioId);
};

/// Waits from `minimum` to just under `maximum` seconds, drawn anew for every run.
class KXActionDelayTimeRandom : public Delay {
public:
    static RefPtr<KXActionDelayTimeRandom> create(float minimum, float maximum);

    KXActionDelayTimeRandom(float minimum, float maximum);

    float getNewDuration() const;
    void startWithTarget(Node* target) override;

private:
    float minimum_;
    float maximum_;
};

}  // namespace tavvy
