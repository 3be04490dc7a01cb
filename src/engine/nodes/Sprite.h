#pragma once

#include <optional>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

/// A rectangle of a texture, anchored at its centre. Setting the content size does not stretch it.
///
/// Texture rectangles are in pixels, with y counted from the texture's row 0. Initialising a live sprite again changes
/// only its texture, rectangle, content size and blend function; a failed initialisation changes nothing.
class Sprite : public Node {
public:
    /// An empty sprite has zero size and draws only its children.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    Sprite();

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture* texture);
    /// Every other initialiser ends here; `init` passes a null texture.
    virtual bool initWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    Texture* getTexture() const { return texture_.get(); }
    /// Keeps the rectangle. Another texture brings its own blend function.
    void setTexture(Texture* texture);
    /// Shows the whole of the file's texture; a missing file changes nothing.
    void setTexture(const std::string& file);
    void setSpriteFrame(SpriteFrame* frame);
    const Rect& getTextureRect() const { return layout_.rect; }
    /// Also sets the content size.
    void setTextureRect(const Rect& rect, bool rotated = false);

    /// Flips mirror the picture only, not the children.
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    virtual void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    /// In the sprite's own space.
    const Quad& getQuad() const { return quad_; }
    Material getMaterial() const;

    void draw(Renderer& renderer, const Mat4& transform) override;
    /// Draws at once instead of queueing; see `Renderer::drawNow`.
    void drawNow(Renderer& renderer, const Mat4& transform) const;

protected:
    void updateColor() override;

private:
    void adoptTexture(Texture* texture);
    void setLayout(const SpriteFrame::Layout& layout);
    void updateQuad();
    /// The part of the quad that can change the picture under it; nothing if all its texels are blank.
    std::optional<Quad> inkedQuad() const;
    /// The part of the quad that shows a rectangle of texels within the texture rectangle.
    Quad quadOver(const Rect& texels) const;
    void drawPieces(Renderer& renderer, const Material& material, const Mat4& transform) const;

    RefPtr<Texture> texture_;
    BlendFunc blend_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    Quad quad_{};
    SpriteFrame::Layout layout_;
};

}  // namespace engine
