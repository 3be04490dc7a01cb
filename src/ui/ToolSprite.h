#pragma once

#include "framework/node/KXSprite.h"

namespace tavvy {

/// A hand tool that slides into view, follows the finger exactly, and pulses when it has been left alone.
class ToolSprite : public KXSprite {
public:
    /// The way the tool travels when it comes in.
    enum class Direction { Right, Up, Left, Down };

    static ToolSprite* create();
    static ToolSprite* create(const std::string& file) { return createAs<ToolSprite>(file); }
    bool init() override;
    bool initWithFile(const std::string& file, bool premultiply = true) override;

    /// Slides in after `inWait`, or out after `outWait`. Only a slide out ends with `finish`.
    void setToolVisible(bool show, Direction direction, float inWait, float outWait, const ActionPtr& finish = nullptr);
    /// Pops, shrinks and flies back to its resting place.
    void comeBack(float restingScale, float popScale);
    /// Pulses a framework node twice and leaves it bobbing.
    static void playAniWithCall(Node* node, const ActionPtr& then);

    /// Runs when the finger lifts; its answer is not used.
    const TouchVeto& getCollition() const { return onRelease_; }
    void setCollition(TouchVeto callback) { onRelease_ = std::move(callback); }
    const TouchCallback& getMoving() const { return onMoving_; }
    void setMoving(TouchCallback callback) { onMoving_ = std::move(callback); }
    const TouchCallback& getBegin() const { return onBegin_; }
    void setBegin(TouchCallback callback) { onBegin_ = std::move(callback); }

private:
    void initEvent();
    void arrive();
    void countIdleSecond();

    TouchVeto onRelease_;
    TouchCallback onMoving_;
    TouchCallback onBegin_;
    int idleSeconds_ = 0;
};

}  // namespace tavvy
