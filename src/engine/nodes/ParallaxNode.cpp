/*
 * Places children against the node's absolute position so that they seem to scroll at their own
 * speeds. Positions are worked out again when a child is added and before each visit, so they
 * overwrite what was set on the child directly. The offset is shared by all parallax nodes.
 */
#include "engine/nodes/ParallaxNode.h"

namespace engine {
namespace {

Vec2 visitPositionOffset;

}  // namespace

ParallaxNode* ParallaxNode::create() { return engine::create<ParallaxNode>(); }

void ParallaxNode::setVisitPositionOffset(Vec2 offset) { visitPositionOffset = offset; }

void ParallaxNode::addParallaxChild(Node* child, int z, Vec2 ratio, Vec2 offset) {
    // Planes whose child has died or moved to another parent are dropped here; until then they are
    // skipped.
    std::erase_if(planes_, [this](const Plane& plane) { return !holds(plane); });
    addChild(child, z);
    planes_.push_back({child, ratio, offset});
    placeChildren();
}

bool ParallaxNode::holds(const Plane& plane) const { return plane.child && plane.child->getParent() == this; }

void ParallaxNode::placeChildren() {
    Vec2 absolute = visitPositionOffset;
    for (const Node* node = this; node; node = node->getParent()) absolute += node->getPosition();
    for (const Plane& plane : planes_) {
        const Vec2 shown = Vec2(absolute.x * plane.ratio.x, absolute.y * plane.ratio.y) + plane.offset;
        // The child inherits the absolute position, so it is subtracted: at 100 with ratio 0.5 and
        // offset 10, the child belongs at 60 and gets -40.
        if (holds(plane)) plane.child->setPosition(shown - absolute);
    }
}

void ParallaxNode::visit(Renderer& renderer, const Mat4& parentTransform) {
    placeChildren();
    Node::visit(renderer, parentTransform);
}

}  // namespace engine
