#pragma once

#include <array>
#include <vector>

#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "framework/Prelude.h"

namespace tavvy {

/// Coloured lines in three dimensions, drawn with the depth test. It owns no GL object, so it survives a lost context.
class DrawNode3D : public Node {
public:
    static DrawNode3D* create();
    bool init() override;

    void drawLine(Vec3 from, Vec3 to, Color4F color);
    /// The corners are in the order of `Box3::getCorners`.
    void drawCube(const std::array<Vec3, 8>& corners, Color4F color);
    void clear() { vertices_.clear(); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    void ensureCapacity(size_t extra);
    void onDraw(Renderer& renderer, const Mat4& transform) const;

    std::vector<Vertex> vertices_;
    BlendFunc blend_;
};

}  // namespace tavvy
