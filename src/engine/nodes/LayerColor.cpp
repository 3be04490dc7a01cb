/*
 * Fills a layer with one quad whose four corner colours come from colorAt. The plain layer gives
 * the same colour at each corner, while the gradient overrides colorAt and leaves the blending
 * between corners to the renderer. Drawing also works out whether the quad may be marked opaque.
 */
#include "engine/nodes/LayerColor.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(Color4B color) { return engine::create<LayerColor>(color); }

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    LayerColor* layer = create(color);
    if (layer) layer->setContentSize({width, height});
    return layer;
}

bool LayerColor::init(Color4B color) {
    setColor(color.rgb());
    setOpacity(color.a);
    return Layer::init();
}

Color4B LayerColor::colorAt(QuadCorner) const { return Color4B(getDisplayedColor(), getDisplayedOpacity()); }

void LayerColor::draw(Renderer& renderer, const Mat4& transform) {
    Material material{nullptr, blend_, getProgramState()};
    const bool plain = renderer.hasFillShortcuts() && blend_ == kBlendPremultiplied;
    // At opacity 0 the premultiplied colour is fully transparent and changes nothing under this
    // blend function. That holds for a gradient too, because its colorAt multiplies by the
    // displayed opacity.
    if (plain && getDisplayedOpacity() == 0) return;

    Quad quad = makeQuad({Vec2(), getContentSize()}, {0, 1}, {1, 0}, {});
    material.opaque = plain && !material.programState;
    for (const QuadCorner corner : {kBottomLeft, kBottomRight, kTopLeft, kTopRight}) {
        const Color4B color = colorAt(corner);
        quad[corner].color = vertexColor(color.rgb(), color.a, blend_.src == BlendFunc::kOne);
        // One translucent corner is enough to make the quad not opaque.
        material.opaque &= color.a == kOpaque;
    }
    renderer.drawQuad(material, quad, transform, getGlobalZOrder());
}

LayerGradient* LayerGradient::create(Color4B start, Color4B end, Vec2 vector) {
    return engine::create<LayerGradient>(start, end, vector);
}

bool LayerGradient::init(Color4B start, Color4B end, Vec2 vector) {
    startOpacity_ = start.a;
    endColor_ = end.rgb();
    endOpacity_ = end.a;
    vector_ = vector;
    // The start's alpha is kept out of the node's opacity, which scales both ends. Otherwise a
    // gradient from alpha 0 to 255 would be invisible throughout.
    return LayerColor::init(Color4B(start.rgb()));
}

Color4B LayerGradient::colorAt(QuadCorner corner) const {
    // The corners furthest against and along the vector have exactly the start and the end colour.
    const Vec2 outwards(corner == kBottomRight || corner == kTopRight ? 1 : -1,
                        corner == kTopLeft || corner == kTopRight ? 1 : -1);
    const float reach = std::abs(vector_.x) + std::abs(vector_.y);
    // The division brings the corners into 0 to 1. For the vector (0, -1) the top corners get (1 -
    // 1) / 2 = 0 and the bottom ones 1; for (1, 1) the bottom right gets 0.5. A zero vector shows
    // the start colour everywhere.
    const float progress = reach > 0 ? (1 + outwards.dot(vector_) / reach) / 2 : 0;
    Color4B color = mixColors(Color4B(getDisplayedColor(), startOpacity_), Color4B(endColor_, endOpacity_), progress);
    color.a = multiplyBytes(color.a, getDisplayedOpacity());
    return color;
}

}  // namespace engine
