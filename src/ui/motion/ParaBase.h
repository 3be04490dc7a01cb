#pragma once

#include <cstdint>

#include "engine/actions/Movers.h"
#include "framework/node/KXTouchEvent.h"

namespace tavvy {

/// Flies a node along a parabola, spinning it by a fixed angle every frame.
class ParaMove : public MoveBy {
public:
    /// `speed` is in points per whole flight; `degrees` are counter-clockwise from the x axis.
    static ActionPtr create(float seconds, float speed, float degrees);
    ParaMove(float seconds, float speed, float degrees);

    void update(float progress) override;

private:
    Vec2 velocity_;
};

/// The mix-in of a node that can be thrown away, in the direction of its last drag.
class ParaBase {
public:
    /// The carrier calls this whenever a touch begins on it.
    virtual void doEventTouchAbleNode(Node* node, KXTouchEvent* event);
    /// A carrier that can be thrown overrides this to call `_playBezierAction`.
    virtual void playBezierAction() {}

    /// Whether the thrower should first lift the node above the whole scene.
    bool getGolbalZorderHigh() const { return liftBeforeThrow_; }
    void setGolbalZorderHigh(bool lift) { liftBeforeThrow_ = lift; }
    Node* getNodeInstance();

protected:
    ~ParaBase() = default;
    /// Throws the node, and removes it when it has faded.
    void _playBezierAction(Node* node) const;

private:
    Vec2 touchStartPosition_;
    std::int64_t touchStartTime_ = 0;
    bool liftBeforeThrow_ = false;
};

}  // namespace tavvy
