#pragma once

#include "engine/scene/Node.h"
#include "framework/Prelude.h"

namespace tavvy {

/// A node without a picture that runs the rules of another node, and counts the seconds while it is on stage.
class ControlBase : public Node {
public:
    float getTime() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    /// Not retained.
    virtual void setControlContent(Node* content) { controlContent_ = content; }
    Node* getControlContent() const { return controlContent_; }

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float seconds) override;

private:
    Node* controlContent_ = nullptr;
    float time_ = 0;
};

}  // namespace tavvy
