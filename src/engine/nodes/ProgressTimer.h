#pragma once

#include "engine/actions/Action.h"
#include "engine/nodes/Sprite.h"

namespace engine {

/// A bar that shows part of a sprite's picture. It has the sprite's size, is anchored at its centre, and tints and
/// fades the picture on top of the sprite's own colour.
class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);

    using Node::init;
    bool init(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    /// Clamped to 0..100; 0 at first.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    /// The point the bar grows from, in fractions of the picture: (1, 0) keeps the right edge.
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    Vec2 getMidpoint() const { return midpoint_; }
    /// How much of each axis follows the percentage: (0, 1) is always full width.
    void setBarChangeRate(Vec2 rate) { changeRate_ = rate; }

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
};

/// These do nothing on a node that is not a `ProgressTimer`.
ActionPtr progressTo(float seconds, float percentage);
ActionPtr progressFromTo(float seconds, float from, float to);

}  // namespace engine
