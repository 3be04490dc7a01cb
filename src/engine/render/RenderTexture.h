#pragma once

#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"

namespace engine {

class FrameBuffer;

/// An off-screen picture, transparent at first, that nodes are drawn into by visiting them between `begin` and `end`.
///
/// Inside, one unit is one pixel and the origin is bottom left. Row 0 of the texture is the picture's bottom, so an
/// ordinary sprite shows it upside down; the target's own sprite, centred on the target's position, shows it upright.
class RenderTexture : public Node {
public:
    enum ClearFlags : unsigned { kClearColor = 1, kClearDepth = 2, kClearStencil = 4 };

    /// Null for a size the GPU doesn't take.
    static RenderTexture* create(int width, int height, bool depthAndStencil = false);

    RenderTexture();
    ~RenderTexture() override;
    using Node::init;
    bool init(int width, int height, bool depthAndStencil);

    /// On (the default), begin, clear and end wait for the next `Renderer::render`; off, they take effect at once.
    void setQueueRenderMode(bool queued) { queued_ = queued; }
    /// On, the window's projection stays, so that the whole window maps onto the target.
    void setKeepMatrix(bool keep) { keepMatrix_ = keep; }

    /// Keeps the pixels.
    virtual void begin();
    void beginWithClear(float r, float g, float b, float a, float depth = 0, int stencil = 0,
                        unsigned flags = kClearColor);
    virtual void end();
    void clear(float r, float g, float b, float a);
    void clearDepth(float depth);

    /// Reads what has been rendered so far, premultiplied: top row first if `flip`, else bottom row first.
    RefPtr<Image> newImage(bool flip = true);
    /// Fills an image no larger than the target from the bottom-left corner, bottom row first.
    void readImage(Image* image);
    /// Replaces the pixels with those of an image of the same size, bottom row first. The texture object stays.
    void replaceWithImage(const Image* image);
    /// Rebuilds the frame buffer around the texture's current GL texture.
    void kx_renderTextureChanged();

    Sprite* getSprite() const { return sprite_.get(); }
    Texture* getTexture() const;

private:
    RefPtr<FrameBuffer> frameBuffer_;
    RefPtr<Sprite> sprite_;
    bool queued_ = true;
    bool keepMatrix_ = false;
};

}  // namespace engine
