/*
 * Draws a picture as a three by three set of quads, so that its corners keep their size while the
 * middle stretches. The init methods copy the texture, quad, size and blend function out of a
 * sprite, which is not needed afterwards. At draw time stretchingMiddle picks the middle, cutAxis
 * turns it into cuts for each axis, and pairs of cuts give the vertices. Nothing is cached, so new
 * insets or a new content size count from the next draw.
 */
#include "engine/nodes/NineSliceSprite.h"

#include <algorithm>

#include "engine/render/ProgramState.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kSlices = 3;

/// The edges of the three slices along one axis: as fractions of the picture, and stretched, in points.
struct Cuts {
    std::array<float, kSlices + 1> picture;
    std::array<float, kSlices + 1> stretched;
};

/// Caps that don't fit the length shrink together.
Cuts cutAxis(float original, float firstCap, float lastCap, float length) {
    const float caps = firstCap + lastCap;
    // The cap sum is tested against zero to avoid dividing by it, and a negative length counts as
    // zero here.
    const float fit = caps > length && caps > 0 ? std::max(length, 0.0f) / caps : 1;
    // With original 30, caps of 10 and length 100, the picture is cut at 0, 1/3, 2/3, 1 and the
    // result at 0, 10, 90, 100. At length 10 the fit is 0.5, so the cuts are 0, 5, 5, 10 and the
    // middle vanishes.
    return {{0, firstCap / original, 1 - lastCap / original, 1}, {0, firstCap * fit, length - lastCap * fit, length}};
}

}  // namespace

NineSliceSprite* NineSliceSprite::create() { return engine::create<NineSliceSprite>(); }

NineSliceSprite* NineSliceSprite::create(const std::string& file) { return createWithSprite(Sprite::create(file)); }

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& rect) {
    return createWithSprite(Sprite::create(file, rect));
}

NineSliceSprite* NineSliceSprite::createWithSprite(const Sprite* sprite) {
    const auto nineSlice = makeRef<NineSliceSprite>();
    return nineSlice->initWithSprite(sprite) ? autoreleased(nineSlice) : nullptr;
}

NineSliceSprite::NineSliceSprite() { Node::setAnchorPoint(kAnchorMiddle); }

bool NineSliceSprite::initWithFile(const std::string& file) { return initWithSprite(Sprite::create(file)); }

bool NineSliceSprite::initWithFile(const std::string& file, const Rect& rect) {
    return initWithSprite(Sprite::create(file, rect));
}

bool NineSliceSprite::initWithSprite(const Sprite* sprite) {
    texture_ = sprite ? sprite->getTexture() : nullptr;
    picture_ = sprite ? sprite->getQuad() : Quad{};
    originalSize_ = sprite ? sprite->getTextureRect().size : Size();
    // Without a sprite the blend function stays as it was, while texture, quad and size are
    // emptied.
    if (sprite) blend_ = sprite->getBlendFunc();
    Node::setContentSize(originalSize_);
    return sprite != nullptr;
}

void NineSliceSprite::setGray(bool gray) {
    setProgramState(gray ? ProgramState::create(Program::BuiltIn::Gray) : nullptr);
}

bool NineSliceSprite::isGray() const {
    return getProgramState() && getProgramState()->getProgram() == Program::builtIn(Program::BuiltIn::Gray);
}

Rect NineSliceSprite::stretchingMiddle() const {
    const Rect whole(Vec2(), originalSize_);
    // With the whole picture as the middle, the caps are zero and the outer slices have no area.
    if (!slicing_) return whole;
    // Insets are clipped to the picture, so that no cap comes out negative.
    if (capInsets_ != Rect()) return whole.intersection(capInsets_);
    const Size third = originalSize_ / kSlices;
    return {third.toVec2(), third};
}

void NineSliceSprite::draw(Renderer& renderer, const Mat4& transform) {
    // cutAxis divides by the original size, so an empty picture must stop here.
    if (!texture_ || originalSize_.width <= 0 || originalSize_.height <= 0) return;
    const Rect middle = stretchingMiddle();
    const Size size = getContentSize();
    const Cuts across =
        cutAxis(originalSize_.width, middle.getMinX(), originalSize_.width - middle.getMaxX(), size.width);
    // Insets count down from the top while the node's y runs up, so the first cap here is the
    // bottom one. In a picture 30 high with a middle from 5 to 20, the bottom cap is 10 and the
    // top cap 5.
    const Cuts up =
        cutAxis(originalSize_.height, originalSize_.height - middle.getMaxY(), middle.getMinY(), size.height);

    const Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), texture_->hasPremultipliedAlpha());
    const auto vertexAt = [&](int x, int y) {
        // Taking the coordinate from the sprite's quad carries over its place in a sheet, its
        // rotation and its flips.
        return Vertex{{across.stretched[x], up.stretched[y], 0},
                      color,
                      pointOnQuad(picture_, {across.picture[x], up.picture[y]}).texCoord};
    };
    for (int y = 0; y < kSlices; ++y) {
        for (int x = 0; x < kSlices; ++x) {
            const Quad slice{vertexAt(x, y), vertexAt(x + 1, y), vertexAt(x, y + 1), vertexAt(x + 1, y + 1)};
            renderer.drawQuad({texture_, blend_, getProgramState()}, slice, transform, getGlobalZOrder());
        }
    }
}

}  // namespace engine
