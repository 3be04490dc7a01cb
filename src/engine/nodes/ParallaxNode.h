#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// Moves each child by its own ratio of the node's absolute position (its own plus its ancestors').
class ParallaxNode : public Node {
public:
    static ParallaxNode* create();

    /// A process-wide addition to the absolute position; it keeps the children in place during a shifted capture.
    static void setVisitPositionOffset(Vec2 offset);

    /// The child is shown at absolute position × `ratio` + `offset`.
    void addParallaxChild(Node* child, int z, Vec2 ratio, Vec2 offset);

    using Node::visit;
    void visit(Renderer& renderer, const Mat4& parentTransform) override;

private:
    struct Plane {
        WeakPtr<Node> child;
        Vec2 ratio;
        Vec2 offset;
    };

    bool holds(const Plane& plane) const;
    void placeChildren();

    std::vector<Plane> planes_;
};

}  // namespace engine
