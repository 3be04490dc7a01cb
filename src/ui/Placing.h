#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/scene/Node.h"
#include "framework/Prelude.h"

namespace tavvy {

/// Puts a node's middle at `position`; a layer's too, which is otherwise placed by its corner.
void centerAt(Node& node, Vec2 position);

/// A transparent picture of this many pixels holding whatever `paint` visits, finished at once. Null for no size.
RenderTexture* paintOffScreen(Size size, const std::function<void()>& paint, bool depthAndStencil = false);

/// A whole number of points from the corner of `area`, short of its far edges.
Vec2 randomPointIn(const Rect& area);

/// A random whole point of `area` (y up) where the image isn't transparent; none if many tries find none.
std::optional<Vec2> findOpaqueSpot(const Image* image, const Rect& area);

/// `xs` as they are if they fit between `from` and `to`, else moved in or, for a row longer than that, squeezed in
/// about the same order and proportions.
std::vector<float> fitBetween(std::span<const float> xs, float from, float to);

/// Whether `box`, in the world, keeps clear of each of `furniture` that shows, such as the star column or a picker.
bool isClearOf(const Rect& box, std::span<const Node* const> furniture);

/// Gives a node back its anchor, position, scale and visibility at the end of the scope.
class PlacementGuard {
public:
    explicit PlacementGuard(Node& node);
    PlacementGuard(const PlacementGuard&) = delete;
    ~PlacementGuard();

private:
    Node& node_;
    Vec2 anchor_;
    Vec2 position_;
    Vec2 scale_;
    bool visible_;
};

}  // namespace tavvy
