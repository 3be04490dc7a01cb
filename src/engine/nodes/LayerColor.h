#pragma once

#include "engine/render/Vertex.h"
#include "engine/scene/Layer.h"

namespace engine {

/// A layer filled with its colour and opacity; window-sized unless given a size.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color = {0, 0, 0, 0});
    static LayerColor* create(Color4B color, float width, float height);

    using Layer::init;
    bool init(Color4B color);

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Mat4& transform) override;

protected:
    /// Not premultiplied; `draw` does that if the blend function expects it.
    virtual Color4B colorAt(QuadCorner corner) const;

private:
    BlendFunc blend_;
};

/// A colour layer that runs from its own colour to an end colour along a vector.
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(Color4B start = {0, 0, 0, 255}, Color4B end = {0, 0, 0, 255}, Vec2 vector = {0, -1});

    using LayerColor::init;
    bool init(Color4B start, Color4B end, Vec2 vector);

    Color3B getStartColor() const { return getColor(); }
    void setEndColor(Color3B color) { endColor_ = color; }
    Color3B getEndColor() const { return endColor_; }
    /// The node's opacity fades both ends further.
    uint8_t getStartOpacity() const { return startOpacity_; }
    uint8_t getEndOpacity() const { return endOpacity_; }
    /// Only its direction counts.
    void setVector(Vec2 vector) { vector_ = vector; }
    Vec2 getVector() const { return vector_; }

protected:
    Color4B colorAt(QuadCorner corner) const override;

private:
    Color3B endColor_;
    uint8_t startOpacity_ = 255;
    uint8_t endOpacity_ = 255;
    Vec2 vector_;
};

}  // namespace engine
