// The renderer's reuse of the last frame: what changed on the window, and drawing only that.

#include <algorithm>
#include <cmath>

#include "engine/core/Digest.h"
#include "engine/render/GL.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

using Box = FrameDamage::Box;

Box boxOf(const Rect& viewport) {
    return {static_cast<int>(std::floor(viewport.getMinX())), static_cast<int>(std::floor(viewport.getMinY())),
            static_cast<int>(std::ceil(viewport.getMaxX())), static_cast<int>(std::ceil(viewport.getMaxY()))};
}

uint64_t digestOf(const Material& material) {
    Digest digest;
    digest.add(reinterpret_cast<uintptr_t>(material.texture))
        .add(material.texture ? material.texture->getPictureSerial() : 0)
        .add(uint64_t{material.blend.src})
        .add(uint64_t{material.blend.dst})
        .add(material.programState ? material.programState->getDigest() : 0)
        .add(material.opaque)
        .add(material.untinted)
        .add(material.depthTest);
    return digest.get();
}

/// Maps world points of a pass to its window's pixels.
class PixelMapping {
public:
    PixelMapping(const Mat4& projection, const Rect& viewport, const Box& window)
        : projection_(projection), viewport_(viewport), window_(window) {}

    /// Of the vertices' box; all of the window for points that the projection can't place.
    Box boxOf(std::span<const Vertex> vertices) const {
        float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
        const float* m = projection_.m;
        for (const Vertex& vertex : vertices) {
            const Vec3& p = vertex.position;
            const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
            if (!(w > 0)) return window_;
            const float x = (m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / w;
            const float y = (m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / w;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
        if (!(left <= right && bottom <= top)) return {};
        const auto toPixelX = [&](float x) { return viewport_.origin.x + (x + 1) / 2 * viewport_.size.width; };
        const auto toPixelY = [&](float y) { return viewport_.origin.y + (y + 1) / 2 * viewport_.size.height; };
        const Box box{static_cast<int>(std::floor(toPixelX(left))), static_cast<int>(std::floor(toPixelY(bottom))),
                      static_cast<int>(std::ceil(toPixelX(right))), static_cast<int>(std::ceil(toPixelY(top)))};
        return box.intersectedWith(window_);
    }

private:
    const Mat4& projection_;
    const Rect& viewport_;
    Box window_;
};

/// A node's triangles by their look, wherever they lie in the queue's mesh.
struct PieceNote {
    uint64_t digest;
    Box box;
};

PieceNote notePiece(const RenderPass::Queue& queue, const RenderPass::Piece& piece, uint64_t look,
                    const PixelMapping& mapping) {
    const std::span<const uint32_t> indices(queue.mesh.indices.data() + piece.firstIndex, piece.indexCount);
    const auto [lowest, highest] = std::ranges::minmax(indices);
    const std::span<const Vertex> vertices(queue.mesh.vertices.data() + lowest, highest - lowest + 1);
    Digest digest;
    digest.add(look).addBytes(vertices);
    for (const uint32_t index : indices) digest.add(uint64_t{index - lowest});
    return {digest.get(), mapping.boxOf(vertices)};
}

}  // namespace

void Renderer::setFrameReuse(FrameReuse reuse) {
    frameReuse_ = reuse;
    damage_.forget();
}

bool Renderer::endFrame() {
    if (!std::exchange(framing_, false)) return true;
    const Box window = boxOf(open_.front()->getViewport());
    damage_.begin(window);
    noteFrame();
    std::vector<Box> boxes = damage_.finish();
    if (frameReuse_ != FrameReuse::Changes && !boxes.empty()) boxes = {window};
    for (const Box& box : boxes) drawFrameIn(box, box == window);
    for (auto& pass : frame_) recycle(std::move(pass));
    frame_.clear();
    return !boxes.empty();
}

void Renderer::noteFrame() {
    const RenderPass& window = *open_.front();
    const Box whole = boxOf(window.getViewport());
    const PixelMapping mapping(window.getProjection(), window.getViewport(), whole);
    commandBoxes_.clear();
    for (const auto& pass : frame_) {
        const RenderPass::Queue& queue = pass->queue;
        for (const RenderPass::Command& command : queue.commands) {
            if (command.custom) {
                command.customDigest ? damage_.add(*command.customDigest, whole) : damage_.addUnknown();
                commandBoxes_.push_back(whole);
                continue;
            }
            const uint64_t look = digestOf(command.material);
            Box reach;
            for (uint32_t i = 0; i < command.pieceCount; ++i) {
                const PieceNote note = notePiece(queue, queue.pieces[command.firstPiece + i], look, mapping);
                damage_.add(note.digest, note.box);
                reach = reach.unitedWith(note.box);
            }
            commandBoxes_.push_back({reach.left - FrameDamage::kMargin, reach.bottom - FrameDamage::kMargin,
                                     reach.right + FrameDamage::kMargin, reach.top + FrameDamage::kMargin});
        }
    }
}

// Pixels outside the box keep the last frame; inside it, the frame is drawn as it would be whole.
void Renderer::drawFrameIn(const Box& box, bool whole) {
    RenderPass& window = *open_.front();
    executing_.push_back(&window);
    bind(window);
    if (!whole) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.left, box.bottom, box.right - box.left, box.top - box.bottom);
    }
    clearWindow();
    size_t first = 0;
    for (const auto& pass : frame_) {
        run(*pass, [&](size_t index) { return whole || commandBoxes_[first + index].meets(box); });
        first += pass->queue.commands.size();
    }
    glDisable(GL_SCISSOR_TEST);
    executing_.pop_back();
    restoreBinding();
}

}  // namespace engine
