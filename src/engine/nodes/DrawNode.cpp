/*
 * Turns points, lines and outlines into solid quads when they are added, then sends the stored
 * quads to the renderer on each draw. Every shape ends in addBar, which bakes the colour into the
 * vertices, so a later change of the node's colour or opacity leaves stored shapes as they are.
 */
#include "engine/nodes/DrawNode.h"

#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr float kLineWidth = 2;

}  // namespace

DrawNode* DrawNode::create() { return engine::create<DrawNode>(); }

void DrawNode::drawPoint(Vec2 position, float size, const Color4F& color) {
    const Vec2 half(size / 2, 0);
    addBar(position - half, position + half, {0, size / 2}, color);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, const Color4F& color) {
    // Half the line width is also added beyond both ends, so lines that meet at a right angle fill
    // their corner: (0, 0) to (10, 0) covers x -1 to 11 and y -1 to 1.
    const Vec2 along = (to - from).normalized() * (kLineWidth / 2);
    addBar(from - along, to + along, {-along.y, along.x}, color);
}

void DrawNode::drawRect(Vec2 corner, Vec2 oppositeCorner, const Color4F& color) {
    const Vec2 corners[] = {corner, {oppositeCorner.x, corner.y}, oppositeCorner, {corner.x, oppositeCorner.y}};
    drawPoly(corners, true, color);
}

void DrawNode::drawPoly(std::span<const Vec2> points, bool closed, const Color4F& color) {
    for (size_t i = 1; i < points.size(); ++i) drawLine(points[i - 1], points[i], color);
    // Two points are already joined by the loop; closing them would draw the same line twice.
    if (closed && points.size() > 2) drawLine(points.back(), points.front(), color);
}

void DrawNode::addBar(Vec2 from, Vec2 to, Vec2 halfWidth, const Color4F& color) {
    const Color4B bytes = color.toBytes();
    const auto vertexAt = [&](Vec2 point) {
        return Vertex{{point.x, point.y, 0}, vertexColor(bytes.rgb(), bytes.a, true), Vec2()};
    };
    quads_.push_back(
        {vertexAt(from - halfWidth), vertexAt(to - halfWidth), vertexAt(from + halfWidth), vertexAt(to + halfWidth)});
}

void DrawNode::draw(Renderer& renderer, const Mat4& transform) {
    for (const Quad& quad : quads_) {
        renderer.drawQuad({nullptr, kBlendPremultiplied, getProgramState()}, quad, transform, getGlobalZOrder());
    }
}

}  // namespace engine
