#include "ui/Placing.h"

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
    Director::instance().getRenderer().render();
    return target;
}

std::optional<Vec2> findOpaqueSpot(const Image* image, const Rect& area) {
    constexpr int kTries = 1000;
    const auto within = [](float length) { return static_cast<float>(KXUtils::randomInt(static_cast<int>(length))); };
    for (int i = 0; i < kTries; ++i) {
        const Vec2 spot = area.origin + Vec2{within(area.size.width), within(area.size.height)};
        if (!PUtils::getPointImageIsTransparent(image, spot)) return spot;
    }
    return std::nullopt;
}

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
