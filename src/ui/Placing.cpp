/*
 * Small helpers that place nodes, paint them off screen and look for free or opaque spots. They
 * keep no state between calls, and only `findOpaqueSpot` builds on another, drawing its points
 * from `randomPointIn`. `PlacementGuard` lets a caller move a node for a painting and have it put
 * back.
 */
#include "ui/Placing.h"

#include <algorithm>

#include "app/PUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {

void centerAt(Node& node, Vec2 position) {
    node.setAnchorPoint(kAnchorMiddle);
    node.setIgnoreAnchorPointForPosition(false);
    node.setPosition(position);
}

RenderTexture* paintOffScreen(Size size, const std::function<void()>& paint, bool depthAndStencil) {
    RenderTexture* target =
        RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height), depthAndStencil);
    if (!target) return nullptr;
    target->beginWithClear(0, 0, 0, 0);
    paint();
    target->end();
    // Visiting only queues draw commands. Rendering now carries them out, so the caller may move
    // or release what it painted as soon as this returns.
    Director::instance().getRenderer().render();
    return target;
}

Vec2 randomPointIn(const Rect& area) {
    const auto within = [](float length) { return static_cast<float>(KXUtils::randomInt(static_cast<int>(length))); };
    return area.origin + Vec2{within(area.size.width), within(area.size.height)};
}

std::optional<Vec2> findOpaqueSpot(const Image* image, const Rect& area) {
    constexpr int kTries = 1000;
    for (int i = 0; i < kTries; ++i) {
        const Vec2 spot = randomPointIn(area);
        if (!PUtils::getPointImageIsTransparent(image, spot)) return spot;
    }
    return std::nullopt;
}

std::vector<float> fitBetween(std::span<const float> xs, float from, float to) {
    std::vector<float> fitted(xs.begin(), xs.end());
    if (fitted.empty()) return fitted;
    const auto [low, high] = std::ranges::minmax(fitted);
    if (high - low > to - from) {
        // Squeezes 0, 50, 200 between 0 and 100 to 0, 25, 100.
        for (float& x : fitted) x = from + (x - low) * (to - from) / (high - low);
    } else {
        // One shift for the whole row keeps its gaps: between 20 and 100, the row 10, 30 moves to
        // 20, 40, and 90, 120 moves to 70, 100. A row that fits gets a shift of 0.
        const float shift = low < from ? from - low : std::min(0.0f, to - high);
        for (float& x : fitted) x += shift;
    }
    return fitted;
}

bool isClearOf(const Rect& box, std::span<const Node* const> furniture) {
    // Null entries and hidden pieces block nothing.
    return std::ranges::none_of(furniture, [&](const Node* piece) {
        return piece && KXUtils::isVisibleInParent(piece) && box.intersectsRect(KXUtils::calculateAABBInWorld(piece));
    });
}

// Holds only a reference, so the node must outlive the guard. Whether the node ignores its anchor
// point isn't saved, so a change that `centerAt` makes to that lasts beyond the scope.
PlacementGuard::PlacementGuard(Node& node)
    : node_(node),
      anchor_(node.getAnchorPoint()),
      position_(node.getPosition()),
      scale_(node.getScaleX(), node.getScaleY()),
      visible_(node.isVisible()) {}

PlacementGuard::~PlacementGuard() {
    node_.setAnchorPoint(anchor_);
    node_.setPosition(position_);
    node_.setScale(scale_.x, scale_.y);
    node_.setVisible(visible_);
}

}  // namespace tavvy
