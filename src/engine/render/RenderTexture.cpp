/*
 * Lets nodes be drawn into a texture by opening a surface in the renderer and closing it again,
 * with an optional clear in between. The frame buffer and the sprite are made around one texture,
 * so the sprite shows what was drawn. Every `begin` needs its `end`, as the renderer keeps open
 * surfaces on a stack.
 */
#include "engine/render/RenderTexture.h"

#include <limits>

#include "engine/render/FrameBuffer.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// The lowest finite float, so that sorting by global z puts a queued clear ahead of the nodes'
// drawing.
constexpr float kBeforeEveryNode = std::numeric_limits<float>::lowest();

Renderer& renderer() { return Director::instance().getRenderer(); }

GLbitfield bufferBits(unsigned flags) {
    return (flags & RenderTexture::kClearColor ? GL_COLOR_BUFFER_BIT : 0) |
           (flags & RenderTexture::kClearDepth ? GL_DEPTH_BUFFER_BIT : 0) |
           (flags & RenderTexture::kClearStencil ? GL_STENCIL_BUFFER_BIT : 0);
}

}  // namespace

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int width, int height, bool depthAndStencil) {
    return engine::create<RenderTexture>(width, height, depthAndStencil);
}

bool RenderTexture::init(int width, int height, bool depthAndStencil) {
    const RefPtr<Texture> texture = Texture::blank(width, height);
    if (!texture || !Node::init()) return false;
    frameBuffer_ = makeRef<FrameBuffer>(texture.get(), depthAndStencil);
    sprite_ = Sprite::createWithTexture(texture.get());
    sprite_->setFlippedY(true);
    addChild(sprite_.get());
    return true;
}

Texture* RenderTexture::getTexture() const { return frameBuffer_->getTexture(); }

void RenderTexture::begin() { renderer().beginTarget(frameBuffer_.get(), keepMatrix_, queued_); }

void RenderTexture::end() { renderer().endTarget(queued_); }

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil, unsigned flags) {
    begin();
    // Captures by copy, because a queued clear runs after this call has returned.
    const auto clearBuffers = [=] {
        glClearColor(r, g, b, a);
        glClearDepthf(depth);
        glClearStencil(stencil);
        glClear(bufferBits(flags));
    };
    if (queued_) {
        renderer().addCommand(kBeforeEveryNode, clearBuffers);
    } else {
        // `begin` has bound the target by now, so the clear lands in it and not in the previous
        // surface.
        clearBuffers();
    }
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::clearDepth(float depth) {
    // The flags pick depth alone, so the zero colour and stencil leave the picture as it is.
    beginWithClear(0, 0, 0, 0, depth, 0, kClearDepth);
    end();
}

RefPtr<Image> RenderTexture::newImage(bool flip) {
    RefPtr<Image> image = Image::blank(getTexture()->getPixelsWide(), getTexture()->getPixelsHigh());
    readImage(image.get());
    if (flip) image->flipVertically();
    return image;
}

void RenderTexture::readImage(Image* image) {
    if (image && frameBuffer_) frameBuffer_->read(*image);
}

void RenderTexture::replaceWithImage(const Image* image) {
    getTexture()->kx_replaceTextureFromImage(image);
    // Comes after the replacement, so that the frame buffer is rebuilt around the texture as it
    // then is.
    kx_renderTextureChanged();
}

void RenderTexture::kx_renderTextureChanged() { frameBuffer_->rebuild(); }

}  // namespace engine
