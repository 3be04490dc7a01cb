#pragma once

#include <span>
#include <vector>

#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

/// Keeps points, lines and outlines in its own space until it is cleared.
class DrawNode : public Node {
public:
    static DrawNode* create();

    /// A square of side `size`.
    void drawPoint(Vec2 position, float size, const Color4F& color);
    void drawLine(Vec2 from, Vec2 to, const Color4F& color);
    void drawRect(Vec2 corner, Vec2 oppositeCorner, const Color4F& color);
    void drawPoly(std::span<const Vec2> points, bool closed, const Color4F& color);
    void clear() { quads_.clear(); }

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    void addBar(Vec2 from, Vec2 to, Vec2 halfWidth, const Color4F& color);

    std::vector<Quad> quads_;
};

}  // namespace engine
