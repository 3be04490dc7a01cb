#include "games/p009/LiquidSprite.h"

#include <cmath>
#include <limits>

#include "app/VisibleRect.h"
#include "engine/fluid/ParticleFluid.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTexture.h"
#include "framework/node/KXSprite.h"
#include "framework/node/paint/PaintTarget.h"
#include "ui/Placing.h"

namespace tavvy {

/// Keeps what is more than half opaque, as it is, and clears the rest: overlapping blobs become water.
const char* const sprite_gray_frag = R"(
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main() {
    vec4 color = texture2D(u_texture, v_texCoord);
    gl_FragColor = color.a > 0.5 ? color : vec4(0.0);
})";

namespace {

constexpr int kPictureZ = 1000;
constexpr float kDegreesPerRadian = 57.29578f;

/// Signed, from a to b, both taken from the origin; zero for (nearly) parallel vectors.
float angleBetween(Vec2 a, Vec2 b) {
    const Vec2 from = a.normalized();
    const Vec2 to = b.normalized();
    const float angle = std::atan2(from.cross(to), from.dot(to));
    return std::abs(angle) < std::numeric_limits<float>::epsilon() ? 0 : angle;
}

}  // namespace

LiquidSprite* LiquidSprite::create(ParticleFluid* system, int ptmRatio) {
    LiquidSprite* water = engine::create<LiquidSprite>();
    if (!water) return nullptr;
    water->particleSystem_ = system;
    water->ptmRatio_ = ptmRatio;
    return water;
}

void LiquidSprite::initLiquiSprite() {
    const Size window = VisibleRect::getWinsize();
    setContentSize(window);
    setAnchorPoint({0.5f, 0.5f});
    for (int index = 0; index < particleSystem_->getCount(); ++index) {
        KXSprite* blob = KXSprite::create(kBlobFile, true);
        blob->setVisible(false);
        blob->setTag(-1);
        addChild(blob);
        particleSprites_.emplace_back(blob);
    }

    const Size picture = window * kPictureScale;
    renderTexture_ = RenderTexture::create(static_cast<int>(picture.width), static_cast<int>(picture.height));
    if (!renderTexture_) return;
    renderTexture_->getTexture()->setAntiAliasTexParameters();
    centerAt(*renderTexture_, window.center());
    renderTexture_->setScale(1 / kPictureScale);
    addChild(renderTexture_, kPictureZ);
    Program* threshold = Program::create(Program::kSpriteVertexSource, sprite_gray_frag);
    renderTexture_->getSprite()->setProgramState(ProgramState::create(threshold));

    particleSystem_->setOnBeginContact(
        [listener = contactListener_.get()](int a, int b) { listener->BeginContact(a, b); });
}

void LiquidSprite::update(float seconds) {
    Node::update(seconds);
    if (!renderTexture_) return;
    const int count = std::min(particleSystem_->getCount(), static_cast<int>(particleSprites_.size()));
    touched_.assign(count, false);
    for (const int index : contactListener_->getIndices()) {
        if (index < count) touched_[index] = true;
    }

    renderTexture_->beginWithClear(0, 0, 0, 0);
    const auto positions = particleSystem_->getPositions();
    for (int index = 0; index < count; ++index) {
        stamp(*particleSprites_[index], positions[index] * static_cast<float>(ptmRatio_), touched_[index]);
    }
    renderTexture_->end();
    contactListener_->clear();
    renderNow();
}

void LiquidSprite::stamp(KXSprite& blob, Vec2 worldPoint, bool touched) {
    const Vec2 scale = touched ? Vec2{1, 1} : kRestingScale;
    blob.setScale(scale.x * kPictureScale, scale.y * kPictureScale);
    lastPosition_ = blob.getPosition();
    blob.setPosition(convertToNodeSpace(worldPoint) * kPictureScale);
    blob.setVisible(true);
    blob.setRotation(-angleBetween(lastPosition_, blob.getPosition()) * kDegreesPerRadian);
    blob.visit();
    blob.setVisible(false);
}

}  // namespace tavvy
