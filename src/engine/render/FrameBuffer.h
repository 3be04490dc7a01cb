#pragma once

#include "engine/core/Ref.h"
#include "engine/render/GpuName.h"
#include "engine/render/Texture.h"

namespace engine {

/// What the renderer binds to draw into a texture. Queued drawing retains it, so it may outlive its `RenderTexture`.
class FrameBuffer : public Ref {
public:
    FrameBuffer(Texture* texture, bool depthAndStencil);

    Texture* getTexture() const { return texture_.get(); }

    /// Binds it, rebuilding it first if the context was lost or the texture's pixels were replaced.
    void bind();
    /// Builds it anew around the texture's current GL texture. The bound frame buffer stays bound.
    void rebuild();
    /// Fills `image` from the bottom-left corner. The bound frame buffer stays bound.
    void read(Image& image);

private:
    void build();

    RefPtr<Texture> texture_;
    bool hasDepthAndStencil_;
    GpuName name_;
    GpuName depthAndStencil_;
    unsigned attachedTexture_ = 0;
};

}  // namespace engine
