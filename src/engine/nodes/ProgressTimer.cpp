/*
 * Draws a cut-out of a sprite's quad whose size follows a percentage, and animates that percentage
 * with an action. The sprite is kept as a source of quad and material and is not added as a child,
 * so its own position and scale have no effect here. Its quad is read at each draw, so changes to
 * its picture or colour show up at once.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr float kFullPercentage = 100;

class ProgressTo : public Copyable<ProgressTo, TimedAction> {
public:
    ProgressTo(float seconds, std::optional<float> from, float to) : Copyable(seconds), givenFrom_(from), to_(to) {}

    void startWithTarget(Node*) override {
        // Without a given start, the percentage is read when the action starts, not when it is
        // created, so in a sequence it continues from where the bar then is.
        if (const ProgressTimer* bar = getBar()) from_ = givenFrom_.value_or(bar->getPercentage());
    }

    void update(float progress) override {
        if (ProgressTimer* bar = getBar()) bar->setPercentage(std::lerp(from_, to_, progress));
    }

private:
    ProgressTimer* getBar() const { return dynamic_cast<ProgressTimer*>(getTarget()); }

    std::optional<float> givenFrom_;
    float from_ = 0;
    float to_;
};

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return engine::create<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
    setAnchorPoint(kAnchorMiddle);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is copied once; if the sprite's size changes later, setSprite must be called again.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, kFullPercentage); }

void ProgressTimer::draw(Renderer& renderer, const Mat4& transform) {
    if (!sprite_ || !sprite_->getTexture()) return;
    const float hidden = 1 - percentage_ / kFullPercentage;
    // At 25 percent, hidden is 0.75, so the rate (1, 0) gives an extent of (0.25, 1): a quarter of
    // the width at full height.
    const Vec2 extent(1 - changeRate_.x * hidden, 1 - changeRate_.y * hidden);
    // Centred on the midpoint, then pushed back inside the picture.
    const auto start = [](float midpoint, float length) {
        // For length 0.4, midpoint 0.5 starts at 0.3. Midpoint 1 would start at 0.8 and run past
        // the edge, so it is pulled back to 0.6.
        return std::max(0.0f, std::min(midpoint - length / 2, 1 - length));
    };
    const Vec2 from(start(midpoint_.x, extent.x), start(midpoint_.y, extent.y));

    Quad quad = partOfQuad(sprite_->getQuad(), from, from + extent);
    const Color4B tint =
        vertexColor(getDisplayedColor(), getDisplayedOpacity(), sprite_->getTexture()->hasPremultipliedAlpha());
    // The vertices already carry the sprite's colour, so the bar's tint is multiplied in, not
    // assigned.
    for (Vertex& vertex : quad) vertex.color = multiplyColors(vertex.color, tint);

    Material material = sprite_->getMaterial();
    // The bar's own program takes precedence; without one the sprite's is kept.
    if (getProgramState()) material.programState = getProgramState();
    renderer.drawQuad(material, quad, transform, getGlobalZOrder());
}

ActionPtr progressTo(float seconds, float percentage) { return makeRef<ProgressTo>(seconds, std::nullopt, percentage); }

ActionPtr progressFromTo(float seconds, float from, float to) { return makeRef<ProgressTo>(seconds, from, to); }

}  // namespace engine
