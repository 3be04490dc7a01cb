/*
 * Gathers line ends as coloured vertices and draws them as one batch whenever the node is drawn.
 * Lines stay until cleared, so a changing shape has to be cleared and added again.
 */
#include "framework/node/model/DrawNode3D.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace tavvy {
namespace {

constexpr size_t kFirstCapacity = 512;
constexpr size_t kFaceCorners = 4;

}  // namespace

DrawNode3D* DrawNode3D::create() { return engine::create<DrawNode3D>(); }

bool DrawNode3D::init() {
    ensureCapacity(kFirstCapacity);
    return Node::init();
}

void DrawNode3D::ensureCapacity(size_t extra) {
    const size_t capacity = vertices_.capacity();
    // At least doubles, so that adding lines one by one doesn't reallocate each time: a full 512
    // asked for 2 more grows to 1024.
    if (capacity < vertices_.size() + extra) vertices_.reserve(capacity + std::max(capacity, extra));
}

void DrawNode3D::drawLine(Vec3 from, Vec3 to, Color4F color) {
    ensureCapacity(2);
    for (const Vec3 end : {from, to}) vertices_.push_back({.position = end, .color = color.toBytes()});
}

void DrawNode3D::drawCube(const std::array<Vec3, 8>& corners, Color4F color) {
    for (size_t i = 0; i < kFaceCorners; ++i) {
        const size_t next = (i + 1) % kFaceCorners;
        drawLine(corners[i], corners[next], color);
        drawLine(corners[kFaceCorners + i], corners[kFaceCorners + next], color);
        // Joins the two faces as 0-7, 1-6, 2-5 and 3-4, since the second face is numbered the
        // other way round.
        drawLine(corners[i], corners[corners.size() - 1 - i], color);
    }
}

void DrawNode3D::draw(Renderer& renderer, const Mat4& transform) {
    // The command runs later, so it holds a reference to the node and its own copy of the
    // transform.
    renderer.addCommand(getGlobalZOrder(),
                        [self = RefPtr(this), &renderer, transform] { self->onDraw(renderer, transform); });
}

void DrawNode3D::onDraw(Renderer& renderer, const Mat4& transform) const {
    renderer.drawNow({.blend = blend_, .depthTest = true}, Renderer::Primitive::Lines, vertices_, transform);
}

}  // namespace tavvy
