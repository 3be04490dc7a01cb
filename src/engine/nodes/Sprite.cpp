/*
 * Keeps a ready-made quad for a rectangle of a texture and submits it on draw. Setters for the
 * texture, frame, rectangle and flips lead to updateQuad, which rebuilds positions and texture
 * coordinates and then the colours; drawing just reads the result. When the renderer allows
 * shortcuts, draw marks the material as opaque or untinted and trims the quad to the inked part of
 * the picture. A texture stored in pieces is drawn as one quad for each piece that the rectangle
 * touches.
 */
#include "engine/nodes/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

/// From this many pixels on, a cheaper shader is worth a draw call of its own.
constexpr float kLargeArea = 192 * 192;

Texture* loadTexture(const std::string& file) { return Director::instance().getTextureCache().addImage(file); }

Rect wholeOf(const Texture& texture) { return {Vec2(), texture.getContentSize()}; }

}  // namespace

Sprite* Sprite::create() { return engine::create<Sprite>(); }

Sprite* Sprite::create(const std::string& file) { return createWithTexture(loadTexture(file)); }

Sprite* Sprite::create(const std::string& file, const Rect& rect) { return createWithTexture(loadTexture(file), rect); }

Sprite* Sprite::createWithTexture(Texture* texture) {
    return texture ? createWithTexture(texture, wholeOf(*texture)) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    const auto sprite = makeRef<Sprite>();
    // If init fails, the local reference is the sprite's owner and frees it on return.
    return texture && sprite->initWithTexture(texture, rect, rotated) ? autoreleased(sprite) : nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    const auto sprite = makeRef<Sprite>();
    return sprite->initWithSpriteFrame(frame) ? autoreleased(sprite) : nullptr;
}

Sprite::Sprite() { Node::setAnchorPoint(kAnchorMiddle); }

bool Sprite::init() { return initWithTexture(nullptr, Rect(), false); }

bool Sprite::initWithFile(const std::string& file) { return initWithTexture(loadTexture(file)); }

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture* texture = loadTexture(file);
    return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture* texture) { return texture && initWithTexture(texture, wholeOf(*texture), false); }

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    // The texture comes first, because setTextureRect computes coordinates from the texture's
    // size.
    adoptTexture(texture);
    setTextureRect(rect, rotated);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getLayout().rect, frame->getLayout().rotated)) {
        return false;
    }
    // initWithTexture has set a layout without trimming; this replaces it with the frame's offset
    // and original size.
    setLayout(frame->getLayout());
    return true;
}

void Sprite::setTexture(Texture* texture) {
    // Returning early also keeps a blend function set by the caller, which adoptTexture would
    // overwrite.
    if (texture == texture_) return;
    adoptTexture(texture);
    updateQuad();
}

void Sprite::setTexture(const std::string& file) {
    Texture* texture = loadTexture(file);
    // If loading fails, the sprite keeps its present picture.
    if (!texture) return;
    setTexture(texture);
    setTextureRect(wholeOf(*texture));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    setTexture(frame->getTexture());
    setLayout(frame->getLayout());
}

// A bare rectangle is an untrimmed picture: no offset, and an original size equal to its own.
void Sprite::setTextureRect(const Rect& rect, bool rotated) { setLayout({rect, rotated, Vec2(), rect.size}); }

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    updateQuad();
}

void Sprite::adoptTexture(Texture* texture) {
    texture_ = texture;
    blend_ = texture ? texture->getBlendFunc() : kBlendPremultiplied;
}

void Sprite::setLayout(const SpriteFrame::Layout& layout) {
    layout_ = layout;
    Node::setContentSize(layout.originalSize);
    updateQuad();
}

void Sprite::updateQuad() {
    const Rect& rect = layout_.rect;
    const Vec2 offset(flippedX_ ? -layout_.offset.x : layout_.offset.x,
                      flippedY_ ? -layout_.offset.y : layout_.offset.y);
    // The offset runs between the centres of the trimmed and the original picture. An original of
    // 100 by 100 with a 40 by 20 rectangle and offset (10, 0) covers x 40 to 80 and y 40 to 60.
    const Rect area(layout_.originalSize.center() + offset - rect.size.center(), rect.size);
    // Without a texture, a size of 1 by 1 avoids dividing by zero.
    const Size sheet = texture_ ? texture_->getContentSize() : Size(1, 1);

    for (const QuadCorner corner : {kBottomLeft, kBottomRight, kTopLeft, kTopRight}) {
        const bool right = corner == kBottomRight || corner == kTopRight;
        const bool top = corner == kTopLeft || corner == kTopRight;
        // Flipping swaps which side of the picture a corner shows, while the corner's position is
        // chosen without it. The offset was mirrored above, so a trimmed picture flips about the
        // centre of its original size.
        const Vec2 inPicture(right != flippedX_ ? rect.size.width : 0, top != flippedY_ ? rect.size.height : 0);
        // Texture rows count downwards, so y is turned round for an upright picture. A rotated one
        // lies on its side in the sheet while rect.size stays upright: 30 by 40 at (10, 20) takes
        // up texels x 10 to 50 and y 20 to 50, and its bottom left corner is at (10, 20).
        const Vec2 texel = rect.origin + (layout_.rotated ? Vec2(inPicture.y, inPicture.x)
                                                          : Vec2(inPicture.x, rect.size.height - inPicture.y));
        quad_[corner].position = {right ? area.getMaxX() : area.getMinX(), top ? area.getMaxY() : area.getMinY(), 0};
        quad_[corner].texCoord = {texel.x / sheet.width, texel.y / sheet.height};
    }
    // The qualified name runs this class's version even when a subclass overrides updateColor.
    Sprite::updateColor();
}

void Sprite::updateColor() {
    // The vertex colour must match the way the texture stores alpha, or translucent sprites would
    // come out too bright or too dark.
    const bool premultiplied = !texture_ || texture_->hasPremultipliedAlpha();
    const Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), premultiplied);
    for (Vertex& vertex : quad_) vertex.color = color;
}

Material Sprite::getMaterial() const { return {texture_, blend_, getProgramState()}; }

std::optional<Quad> Sprite::inkedQuad() const {
    // Needs a texture. At opacity 0 nothing shows under the texture's own blend function; another
    // one might still change the target, so that case goes on.
    if (getDisplayedOpacity() == 0 && blend_ == texture_->getBlendFunc()) return std::nullopt;
    const Rect& rect = layout_.rect;
    const Rect& inked = texture_->getInkedRect();
    if (inked.size.width == 0) return std::nullopt;
    // quadOver assumes an upright rectangle, so a rotated picture is left whole, as is one that is
    // inked all over.
    if (layout_.rotated || inked.size == texture_->getContentSize()) return quad_;

    // Linear filtering spreads ink into the neighbouring texels.
    const Rect reach(inked.origin - Vec2(1, 1), {inked.size.width + 2, inked.size.height + 2});
    // Ink from 10 to 20 reaches from 9 to 21, and the intersection keeps that inside this sprite's
    // own part of the sheet.
    const Rect part = rect.intersection(reach);
    if (part.size.width <= 0 || part.size.height <= 0) return std::nullopt;
    return quadOver(part);
}

Quad Sprite::quadOver(const Rect& texels) const {
    const Rect& rect = layout_.rect;
    const auto fractionOf = [&](float x, float row) {
        // Fractions are measured on the quad as shown, from its bottom left. In a rectangle at x
        // 100 with width 50, texel 110 lies at 0.2, or at 0.8 when flipped.
        const float across = (x - rect.origin.x) / rect.size.width, down = (row - rect.origin.y) / rect.size.height;
        return Vec2(flippedX_ ? 1 - across : across, flippedY_ ? down : 1 - down);
    };
    // The largest row is the picture's bottom, so it goes with the first corner.
    return partOfQuad(quad_, fractionOf(texels.getMinX(), texels.getMaxY()),
                      fractionOf(texels.getMaxX(), texels.getMinY()));
}

// Each piece moves its texels from their place in the picture to theirs on the page.
void Sprite::drawPieces(Renderer& renderer, const Material& material, const Mat4& transform) const {
    const Size picture = texture_->getContentSize();
    const Size page = texture_->getPageSize();
    for (const Piece& piece : texture_->getPieces()->list) {
        // A sprite may show just part of the picture, so pieces outside its rectangle are skipped.
        const Rect part = layout_.rect.intersection(piece.picture);
        if (part.size.width <= 0 || part.size.height <= 0) continue;
        Quad quad = quadOver(part);
        for (Vertex& vertex : quad) {
            // Coordinates become texels, move with the piece and are divided by the page size. In
            // a picture 100 wide, 0.5 is texel 50; a piece from 40 placed at 200 puts it at 210,
            // which is 0.5 on a page 420 wide.
            const Vec2 texel = Vec2(vertex.texCoord.x * picture.width, vertex.texCoord.y * picture.height) -
                               piece.picture.origin + piece.page;
            vertex.texCoord = {texel.x / page.width, texel.y / page.height};
        }
        renderer.drawQuad(material, quad, transform, getGlobalZOrder());
    }
}

void Sprite::draw(Renderer& renderer, const Mat4& transform) {
    if (!texture_) return;
    Material material = getMaterial();
    const bool pieced = texture_->getPieces();
    std::optional<Quad> quad = quad_;
    // A program of its own may colour blank texels or change opaque ones, so such a sprite is
    // drawn in full.
    if (renderer.hasFillShortcuts() && !material.programState && blankTexelsChangeNothing(blend_)) {
        material.opaque =
            texture_->isOpaque() && getDisplayedOpacity() == kOpaque && blend_ == texture_->getBlendFunc();
        const Size size = layout_.rect.size;
        // updateColor gives the four vertices one colour, so the first stands for them all. A
        // picture of 256 by 144 just reaches the limit of 36864.
        material.untinted = quad_.front().color == Color4B(kWhite) && size.width * size.height >= kLargeArea;
        if (!pieced) quad = inkedQuad();
    }
    if (pieced) return drawPieces(renderer, material, transform);
    // An empty quad means that the sprite would leave no mark, which saves the draw.
    if (quad) renderer.drawQuad(material, *quad, transform, getGlobalZOrder());
}

void Sprite::drawNow(Renderer& renderer, const Mat4& transform) const {
    // This path takes the whole quad as it stands, without trimming or pieces.
    if (texture_) renderer.drawNow(getMaterial(), Renderer::Primitive::TriangleStrip, quad_, transform);
}

}  // namespace engine
