/*
 * Wraps a GL frame buffer that draws into a texture, creating its GL objects on first use. `build`
 * leaves the new frame buffer bound, so the callers that promise to leave the binding alone save
 * it first and restore it afterwards.
 */
#include "engine/render/FrameBuffer.h"

#include "engine/render/GL.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

GLuint boundFrameBuffer() {
    GLint name = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return name;
}

}  // namespace

FrameBuffer::FrameBuffer(Texture* texture, bool depthAndStencil)
    : texture_(texture),
      hasDepthAndStencil_(depthAndStencil),
      name_([](unsigned name) { glDeleteFramebuffers(1, &name); }),
      depthAndStencil_([](unsigned name) { glDeleteRenderbuffers(1, &name); }) {}

void FrameBuffer::bind() {
    // A texture name other than the one attached means that the texture has a new GL object, which
    // the old frame buffer does not point to.
    if (name_.get() == 0 || attachedTexture_ != texture_->getName()) build();
    glBindFramebuffer(GL_FRAMEBUFFER, name_.get());
}

void FrameBuffer::rebuild() {
    const GLuint previous = boundFrameBuffer();
    // Zero is both the default frame buffer and the name of one not built yet, so equality alone
    // would not do. If this one was bound, its old name is gone after `build` and the new one
    // stays bound in its place.
    const bool wasBound = previous != 0 && previous == name_.get();
    build();
    if (!wasBound) glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

void FrameBuffer::read(Image& image) {
    const GLuint previous = boundFrameBuffer();
    bind();
    // Rows are packed without padding, one directly after another in the image.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.getWidth(), image.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE, image.getData());
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

void FrameBuffer::build() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    name_.reset(name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    attachedTexture_ = texture_->getName();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, attachedTexture_, 0);
    if (!hasDepthAndStencil_) return;

    // While its name is still held, the renderbuffer outlives a rebuild and is only attached
    // again.
    if (depthAndStencil_.get() == 0) {
        glGenRenderbuffers(1, &name);
        depthAndStencil_.reset(name);
        glBindRenderbuffer(GL_RENDERBUFFER, name);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, texture_->getPixelsWide(),
                              texture_->getPixelsHigh());
    }
    // Depth and stencil share one packed renderbuffer, so it is attached at both points.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthAndStencil_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthAndStencil_.get());
}

}  // namespace engine
