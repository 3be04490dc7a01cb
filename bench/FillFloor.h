#pragma once

#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "framework/Prelude.h"

namespace tavvy::bench {

/// A half-transparent pattern without a blank texel, so that every pixel it covers is sampled and blended.
RefPtr<Texture> makePatternTexture(Size size);

/// Frames drawn with nothing but GL, for the engine to be measured against. Needs a running harness.
class RawQuads {
public:
    explicit RawQuads(int quadCount);
    RawQuads(const RawQuads&) = delete;
    ~RawQuads();

    /// Clears the window, uploads `quads` into one vertex buffer, draws an equal share of them with each texture and
    /// waits for the GPU.
    void drawFrame(const std::vector<Quad>& quads, const std::vector<RefPtr<Texture>>& textures) const;

private:
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
};

/// The floor of the frame-time figures: four textured, blended layers over the whole window.
class FillFloor {
public:
    FillFloor();

    void drawFrame() const { raw_.drawFrame(quads_, textures_); }

private:
    RawQuads raw_;
    std::vector<Quad> quads_;
    std::vector<RefPtr<Texture>> textures_;
};

}  // namespace tavvy::bench
