#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Mat4.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProgramState.h"

namespace engine {

class Grid;
class Texture;

/// What is queued for one surface: the window or a render target. The renderer's own business.
class RenderPass {
public:
    /// The indices that one call to `addTriangles` queued. A node may queue several pieces in one drawing.
    struct Piece {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        uint32_t drawing = 0;
        /// The place in `Queue::unbent` of the quad that a grid bent into this piece, if it was one.
        std::optional<uint32_t> unbent;
    };

    /// A quad as it was before a grid bent it, and the farthest that the grid moved any point of it.
    struct Unbent {
        std::array<Vertex, 4> vertices;
        std::array<uint32_t, 6> indices{};
        Vec3 reach;
    };

    /// A run of indices with one material, made of whole pieces, or a custom command.
    struct Command {
        float globalZ = 0;
        uint32_t order = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        uint32_t firstPiece = 0;
        uint32_t pieceCount = 0;
        Material material;
        /// Whether any of its vertices has a colour other than opaque white, which the default program multiplies by.
        bool tinted = false;
        RefPtr<Texture> keptTexture;
        RefPtr<ProgramState> keptProgramState;
        std::function<void()> custom;
        /// Of what a custom command does to the picture, if it is known; equal digests do the same.
        std::optional<uint64_t> customDigest;
        /// A custom command that only sets state for those after it, which fills no pixel and leaves depth alone.
        bool setsStateOnly = false;
        /// One of those that only undoes what the last of them that is not yet undone set.
        bool undoesState = false;
    };

    struct Queue {
        void clear();
        void sort();

        std::vector<Command> commands;
        std::vector<Piece> pieces;
        std::vector<Unbent> unbent;
        Mesh mesh;
    };

    /// Null is the window.
    void setSurface(FrameBuffer* target, const Rect& viewport, const Mat4& projection);
    FrameBuffer* getTarget() const { return target_.get(); }
    const Rect& getViewport() const { return viewport_; }
    const Mat4& getProjection() const { return projection_; }
    const Rect& getVisibleRect() const { return visibleRect_; }

    /// With `snapToPixels`, a quad that shows its texels one to a pixel is moved by up to half a pixel onto whole ones.
    void addTriangles(const Material& material, std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                      const Mat4& transform, float globalZ, uint32_t drawing, bool snapToPixels);
    void addCustom(float globalZ, std::function<void()> command, std::optional<uint64_t> digest, bool setsStateOnly,
                   bool undoesState);

    Queue queue;
    const Grid* grid = nullptr;
    /// The surface stays bound from begin to end.
    bool immediate = false;

private:
    bool isOutOfSight(std::span<const Vertex> worldVertices) const;
    /// Whether the quad just made, perhaps after snapping, puts each texel's centre on a pixel's centre.
    bool placeTexelsOnPixels(const Material& material, bool snap);
    /// Where the quad puts the corner of texel (0, 0) in pixels, if it shows its texels one to a pixel, upright or
    /// mirrored on each axis.
    std::optional<Vec2> texelCornerOnPixels(std::span<const Vertex> worldQuad, const Texture& texture) const;
    Command& newCommand(float globalZ);
    void claimIndicesFrom(size_t firstIndex, const Material& material, bool tinted, float globalZ, uint32_t drawing);

    RefPtr<FrameBuffer> target_;
    Rect viewport_;
    Mat4 projection_;
    Rect visibleRect_;
    std::vector<Vertex> worldVertices_;
};

}  // namespace engine
