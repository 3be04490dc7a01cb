/*
 * Fills the window with a bitmap by copying pixels between frame buffers. The file is read once,
 * on construction, and each drawing uploads it to a temporary texture, copies the part that fits
 * the window's shape, and frees the GL objects again. Whatever stands in the way, be it the file,
 * its format or the GL version, ends in a plain clear instead.
 */
#include "host/desktop/LaunchPicture.h"

#include <GLES3/gl3.h>
// After the types that it uses.
#include <GLES2/gl2ext.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tavvy {
namespace {

// Copying between frame buffers came with OpenGL ES 3. A context must be current, or there is no
// version to read.
bool canCopyPixels() {
    return !std::string_view(reinterpret_cast<const char*>(glGetString(GL_VERSION))).starts_with("OpenGL ES 2");
}

/// A frame buffer bound for reading, around a texture that holds the pixels.
class Source {
public:
    Source(int width, int height, const void* pixels) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels);
        glGenFramebuffers(1, &frameBuffer_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    }
    Source(const Source&) = delete;

    // Deleting objects that are bound in the current context also sets their bindings back to 0.
    ~Source() {
        glDeleteFramebuffers(1, &frameBuffer_);
        glDeleteTextures(1, &texture_);
    }

    bool isReadable() const { return glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

private:
    GLuint texture_ = 0;
    GLuint frameBuffer_ = 0;
};

}  // namespace

LaunchPicture::LaunchPicture(const std::string& path) : picture_(SDL_LoadBMP(path.c_str()), SDL_FreeSurface) {
    // The upload hands the bytes over unconverted, so a picture in another format would show wrong
    // colours.
    if (picture_ && picture_->format->format != SDL_PIXELFORMAT_BGRA32) picture_.reset();
}

// A copy needs no shader, and the first shader takes longer to build than all the rest of this.
void LaunchPicture::draw(engine::Size window) const {
    if (!picture_ || !canCopyPixels()) return glClear(GL_COLOR_BUFFER_BIT);
    const int width = picture_->w, height = picture_->h;
    const Source source(width, height, picture_->pixels);
    if (!source.isReadable()) return glClear(GL_COLOR_BUFFER_BIT);

    // The picture covers the window and is cropped, never stretched. For a picture of 2048x1024 in
    // a window of 1000x1000 the larger ratio is 1000/1024, so 1024x1024 of it is in view, starting
    // 512 from the left.
    const engine::Size inView = window / std::max(window.width / width, window.height / height);
    const auto wide = static_cast<GLint>(std::lround(inView.width)),
               high = static_cast<GLint>(std::lround(inView.height));
    const GLint left = (width - wide) / 2, top = (height - high) / 2;
    // The target runs from the window's height down to 0, because the bitmap's first row is its
    // top and GL counts from the bottom.
    glBlitFramebuffer(left, top, left + wide, top + high, 0, static_cast<GLint>(window.height),
                      static_cast<GLint>(window.width), 0, GL_COLOR_BUFFER_BIT,
                      inView == window ? GL_NEAREST : GL_LINEAR);
}

}  // namespace tavvy
