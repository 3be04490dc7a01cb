/*
 * Turns a fluid's grains into a picture of a text and lets wind carry them off. initFontsSand
 * fixes for each grain the spot of the text that it shows; after that, blow pushes the grains
 * behind a moving front, and onDraw paints them wherever the fluid has taken them. The fluid must
 * hold its grains before initFontsSand and must outlive their drawing.
 */
#include "ui/sand/FontsSand.h"

#include <cmath>

#include "app/GameManager.h"
#include "app/VisibleRect.h"
#include "engine/core/Random.h"
#include "engine/fluid/ParticleFluid.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "ui/Placing.h"

namespace tavvy {
namespace {

constexpr float kBlownGrainSeconds = 3;
constexpr int kSettledTag = 3;

Vec2 gust() { return {Random::c() % 5 <= 1 ? 3000 : -4000, Random::c() % 10 <= 4 ? -3000 : 3500}; }

}  // namespace

FontsSand* FontsSand::create(ParticleFluid* fluid, int ratio) { return engine::create<FontsSand>(fluid, ratio); }

bool FontsSand::init(ParticleFluid* fluid, int ratio) {
    fluid_ = fluid;
    ratio_ = static_cast<float>(ratio);
    KXUtils::randomize();
    return Node::init();
}

void FontsSand::initFontsSand(KXSprite* text, ProgressTimer* sweep) {
    text_ = text;
    sweep_ = sweep;
    setContentSize(VisibleRect::getWinsize());
    setAnchorPoint(kAnchorMiddle);
    keepPictureOfText();

    setProgramState(ProgramState::create(Program::createWithFiles("shader/liquid.vert", "shader/liquid.frag")));
    getProgramState()->setUniform("u_ratio", ratio_);
    getProgramState()->setUniform("u_color", Vec4{1, 1, 1, 0.7f});
    // The grain's diameter in points: a radius of 0.06 at 32 points per metre gives 3.84.
    getProgramState()->setUniform("u_pointSize", 2 * fluid_->getRadius() * ratio_);

    const Mat4 worldToText = text->getWorldToNodeTransform();
    const Size size = text->getContentSize();
    for (const Vec2 position : fluid_->getPositions()) {
        // From metres to world points to the text's own space, then to a fraction of its size with
        // y turned over, as textures count from the top. In a text of 400 by 100, the point (100,
        // 75) becomes (0.25, 0.25).
        const Vec2 point = worldToText.transformPoint(position * ratio_);
        textCoordinates_.emplace_back(point.x / size.width, 1 - point.y / size.height);
    }
}

void FontsSand::keepPictureOfText() {
    const PlacementGuard guard(*text_);
    text_->setVisible(true);
    centerAt(*text_, text_->getContentSize().center());
    if (RenderTexture* picture = paintOffScreen(text_->getContentSize(), [this] { text_->visit(); })) {
        picture->newImage()->saveToFile(GameManager::getAtlasSavePath() + "test.png", true);
    }
}

void FontsSand::blow(float seconds) {
    if (!text_ || !sweep_) return;
    // The front moves right as the percentage falls: at 75, with a text 400 wide, it stands at
    // 100.
    const float sweptTo = (1 - sweep_->getPercentage() / 100) * text_->getContentSize().width;
    const Mat4 worldToNode = getWorldToNodeTransform();
    for (int index = 0; index < fluid_->getCount(); ++index) {
        if (worldToNode.transformPoint(fluid_->getPositions()[index] * ratio_).x > sweptTo) continue;
        fluid_->setLifetime(index, kBlownGrainSeconds);
        fluid_->applyImpulse(index, gust());
    }
    // Because of the truncation, the front moves by about one percent a call, however short the
    // frame: 100 becomes 99.984, then 98.984.
    sweep_->setPercentage(std::trunc(sweep_->getPercentage()) - seconds);
}

void FontsSand::visitNode(KXSprite* sprite, Vec2 position, int userTag, float scale) {
    sprite->setVisible(true);
    sprite->setPosition(position);
    sprite->setUserTag(static_cast<float>(userTag));
    sprite->setScale(scale);
    sprite->visit();
    sprite->setVisible(false);
    sprite->runActionDelay(2, [sprite] { sprite->setUserTag(kSettledTag); });
}

void FontsSand::draw(Renderer& renderer, const Mat4& transform) {
    // The command runs later, so it holds a reference that keeps this node alive until then.
    renderer.addCommand(getGlobalZOrder(),
                        [self = RefPtr(this), &renderer, transform] { self->onDraw(renderer, transform); });
}

void FontsSand::onDraw(Renderer& renderer, const Mat4& transform) {
    if (!text_) return;
    grains_.clear();
    for (int index = 0; index < fluid_->getCount(); ++index) {
        const Vec2 position = fluid_->getPositions()[index];
        // The serial, not the index, finds the coordinates, so a grain keeps its colour when
        // others expire and indices shift.
        grains_.push_back({{position.x, position.y, 0}, Color4B(kWhite), textCoordinates_[fluid_->getSerial(index)]});
    }
    renderer.drawNow({text_->getTexture(), kBlendPremultiplied, getProgramState()}, Renderer::Primitive::Points,
                     grains_, transform);
}

}  // namespace tavvy
