/*
 * Holds what the kinds of key do to a node: the `show` functions that the key templates call, and
 * the interpolation between two values. Entering a key shows its own value. Tweening keys then
 * pass a blend of their value and the next key's through the same `show`.
 */
#include "engine/timeline/Keyframes.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"
#include "engine/timeline/Timeline.h"

namespace engine {

Vec2 interpolate(Vec2 from, Vec2 to, float progress) { return from.lerp(to, progress); }

/// For colour channels and opacities, so an overshoot is clamped.
int interpolate(int from, int to, float progress) {
    // Rounds to the nearest whole number, halves away from zero: from 0 to 5 at progress 0.5 gives
    // 2.5, hence 3.
    return static_cast<int>(std::lround(std::clamp<double>(std::lerp(from, to, progress), 0, kOpaque)));
}

Color3B interpolate(Color3B from, Color3B to, float progress) {
    return {interpolate(from.r, to.r, progress), interpolate(from.g, to.g, progress),
            interpolate(from.b, to.b, progress)};
}

void VisibleFrame::show(Node& node, bool visible) { node.setVisible(visible); }

void ZOrderFrame::show(Node& node, int z) { node.setLocalZOrder(z); }

void TextureFrame::show(Node& node, const std::string& picture) {
    auto* sprite = dynamic_cast<Sprite*>(&node);
    // Other nodes and empty names leave the picture as it was.
    if (!sprite || picture.empty()) return;
    // A cached sprite frame takes precedence over a file of the same name.
    if (SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(picture)) {
        sprite->setSpriteFrame(frame);
    } else {
        sprite->setTexture(picture);
    }
}

void PositionFrame::show(Node& node, Vec2 position) { node.setPosition(position); }

void ScaleFrame::show(Node& node, Vec2 scale) { node.setScale(scale.x, scale.y); }

void RotationSkewFrame::show(Node& node, Vec2 degrees) {
    node.setRotationSkewX(degrees.x);
    node.setRotationSkewY(degrees.y);
}

void AnchorPointFrame::show(Node& node, Vec2 anchor) { node.setAnchorPoint(anchor); }

void ColorFrame::show(Node& node, Color3B color) { node.setColor(color); }

void OpacityFrame::show(Node& node, int opacity) { node.setOpacity(opacity); }

void EventFrame::onEnter(const Timeline& timeline, Node& node, int frameIndex) {
    // A jump to frame 15 enters a key at 10 with index 15, so its event stays silent; a jump to
    // exactly 10 fires it.
    if (frameIndex == index && !name.empty()) timeline.emitEvent(name, node);
}

}  // namespace engine
