/*
 * Draws textured, blended quads straight through GL, as a measure of what the bare drawing costs.
 * The index buffer is filled once on construction, while the vertices are uploaded anew with every
 * frame. FillFloor fixes the content to full-window layers with a texture each; other callers can
 * hand in quads of their own.
 */
#include "FillFloor.h"

#include <cstddef>

#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/scene/Director.h"

namespace tavvy::bench {
namespace {

constexpr int kFillLayers = 4;
constexpr uint8_t kPatternAlpha = 160;
constexpr GLushort kQuadIndices[] = {kBottomLeft, kBottomRight, kTopLeft, kTopRight, kTopLeft, kBottomRight};

// The offset counts from the start of the buffer bound to GL_ARRAY_BUFFER, so that must be bound
// before. Bytes are normalised, which turns a colour's 0 to 255 into 0 to 1; floats pass as they
// are.
void pointAttribute(GLuint attribute, GLint components, GLenum type, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, components, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

RefPtr<Texture> makePatternTexture(Size size) {
    const RefPtr<Image> image = Image::blank(static_cast<int>(size.width), static_cast<int>(size.height));
    for (int y = 0; y < image->getHeight(); ++y) {
        for (int x = 0; x < image->getWidth(); ++x)
            image->setPixel(x, y, vertexColor({x, y, x ^ y}, kPatternAlpha, true));
    }
    return Texture::fromImage(image);
}

RawQuads::RawQuads(int quadCount) {
    std::vector<GLushort> indices;
    for (int quad = 0; quad < quadCount; ++quad) {
        // Each quad takes six indices, shifted past the vertices of the quads before it. With four
        // vertices to a quad, 10,000 quads end at index 39,999; GLushort has room for 16,384
        // quads.
        for (const GLushort corner : kQuadIndices) indices.push_back(quad * std::tuple_size_v<Quad> + corner);
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(), GL_STATIC_DRAW);
}

RawQuads::~RawQuads() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void RawQuads::drawFrame(const std::vector<Quad>& quads, const std::vector<RefPtr<Texture>>& textures) const {
    glClear(GL_COLOR_BUFFER_BIT);
    const Size window = Director::instance().getWinSize();
    const Mat4 projection = Mat4::orthographic(0, window.width, 0, window.height, -1, 1);
    Program::builtIn(Program::BuiltIn::Sprite)->use(projection, projection);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Program, blending, buffers and attributes are set again in every frame, because the engine
    // draws between two calls and may leave others behind.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, quads.size() * sizeof(Quad), quads.data(), GL_STREAM_DRAW);
    pointAttribute(kAttributePosition, 3, GL_FLOAT, offsetof(Vertex, position));
    pointAttribute(kAttributeColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    pointAttribute(kAttributeTexCoord, 2, GL_FLOAT, offsetof(Vertex, texCoord));

    // Counted in indices: four quads over four textures give 1 * 6 each. The division drops a
    // remainder, so quads that don't divide evenly are left out at the end. There must be a
    // texture, and no more quads than the constructor was told.
    const size_t share = quads.size() / textures.size() * std::size(kQuadIndices);
    for (size_t index = 0; index < textures.size(); ++index) {
        textures[index]->bind();
        // The last argument is an offset in bytes into the index buffer: the third of four layers
        // starts at 2 * 6 * 2 = 24.
        glDrawElements(GL_TRIANGLES, share, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(index * share * sizeof(GLushort)));
    }
    glFinish();
}

FillFloor::FillFloor() : raw_(kFillLayers) {
    const Size window = Director::instance().getWinSize();
    for (int layer = 0; layer < kFillLayers; ++layer) {
        quads_.push_back(makeQuad({Vec2(), window}, {0, 1}, {1, 0}, Color4B(kWhite)));
        textures_.push_back(makePatternTexture(window));
    }
}

}  // namespace tavvy::bench
