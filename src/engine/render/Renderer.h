#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Mat4.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Material.h"
#include "engine/render/MotionHold.h"
#include "engine/render/Program.h"
#include "engine/render/Vertex.h"

namespace engine {

class FrameBuffer;
class Grid;
struct Mesh;
class RenderPass;

/// Queues what nodes draw and executes it by global z, in visiting order within equal z. The director owns it.
///
/// Geometry is copied into world space as it is queued, so a node may move, change or die before `render`.
/// No GL state is remembered across a custom command, and no buffer object is left bound: commands may use raw GL.
class Renderer {
public:
    enum class Primitive { Points, Lines, Triangles, TriangleStrip };

    struct Statistics {
        int drawCalls = 0;
        int vertices = 0;
    };

    /// How much of the last frame the window can reuse. Under reuse the window's drawing waits for `endFrame`, which
    /// compares what the frame draws with what the last one drew, and the host presents only the frames it drew.
    enum class FrameReuse {
        /// Every frame is drawn whole, as it is queued.
        None,
        /// The window goes on showing the frame presented last, so a frame that changes nothing is not drawn.
        Unchanged,
        /// The buffer drawn into keeps the last frame too, so only the boxes that changed are drawn again.
        Changes,
    };

    Renderer();
    ~Renderer();

    /// Sets where the window's picture goes, without drawing. `beginFrame` does so too.
    void setWindow(const Rect& pixelViewport, const Mat4& projection);
    /// Clears the window to black, or under reuse readies it for the frame, and resets the statistics.
    void beginFrame(const Rect& pixelViewport, const Mat4& projection);
    /// Draws what the window's frame needs, under reuse; false when nothing needed drawing.
    bool endFrame();
    void setFrameReuse(FrameReuse reuse);
    FrameReuse getFrameReuse() const { return frameReuse_; }
    /// Makes the next frame whole, as after the window lost its picture.
    void redrawWhole() { damage_.forget(); }
    /// Executes and empties the queue: finished render targets first, then the surface being drawn to.
    /// It neither clears nor presents, and may be called from any callback.
    void render();

    /// Quads wholly outside the surface are dropped, and so are those of a texture without ink that would leave
    /// every pixel as it was.
    void drawQuad(const Material& material, const Quad& quad, const Mat4& transform, float globalZ);
    void drawTriangles(const Material& material, std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                       const Mat4& transform, float globalZ);
    /// What a custom command may do to the window.
    enum class CommandReach {
        /// Anything that raw GL can.
        Anything,
        /// Only set state that the commands after it draw with, such as a scissor box or a blend equation: it fills
        /// no pixel and uses neither depth nor stencil.
        StateOnly,
        /// Only undo what the latest `StateOnly` command not yet undone set, as the end of a clip does: the commands
        /// after it are drawn as if neither had been queued.
        UndoesState,
    };

    /// Starts what one node queues in a drawing, which moves as a whole: under reuse, a slow motion of it is drawn in
    /// steps that can be seen (see `MotionHold`).
    void beginDrawing() { ++drawing_; }
    /// Queues a custom command. It must keep alive what it uses. Unless it gives a `digest` of what it does to the
    /// picture, equal whenever it does the same, a window that shows it is drawn whole in every frame.
    void addCommand(float globalZ, std::function<void()> command, std::optional<uint64_t> digest = std::nullopt,
                    CommandReach reach = CommandReach::Anything);

    /// Draws vertices in a node's space at once, from a custom command or into a target that was begun unqueued.
    /// A program of the caller's must use "u_modelViewProjection".
    void drawNow(const Material& material, Primitive primitive, std::span<const Vertex> vertices,
                 const Mat4& transform);
    /// For raw GL drawing: makes the program current, with its matrices and uniform values. False if it can't draw.
    bool useProgram(const ProgramState& state, const Mat4& transform);
    /// For raw GL drawing: adds to the statistics.
    void countDraw(int vertexCount);
    /// Sets the GL viewport that belongs to the bound surface: the window's, or the whole of a target.
    void setStandardViewport();

    /// Sends what is drawn until `endTarget` into `target`. Unless `queued`, the target is also bound at once.
    void beginTarget(FrameBuffer* target, bool keepWindowProjection, bool queued);
    /// Unless `queued`, executes what was drawn into the target and binds the previous surface again.
    void endTarget(bool queued);

    /// Bends the triangles queued from now on through `grid`, or stops that for null. Returns the previous grid.
    const Grid* setGrid(const Grid* grid);

    /// While on (the default), sprites leave out texels that would change nothing. Switch it off around the visit of
    /// nodes that are drawn with a blend equation other than add. Returns the previous setting.
    bool setFillShortcuts(bool on);
    bool hasFillShortcuts() const { return fillShortcuts_; }
    /// While on, a picture drawn one texel to a pixel, upright or mirrored, is moved by up to half a pixel so that its
    /// texels fall on whole pixels: it stays sharp, and a software rasteriser fills it at half the cost. Motion then
    /// goes in whole pixels. Off by default; returns the previous setting. Pictures that already fall on whole pixels
    /// get the cheaper sampling either way.
    bool setPixelSnapping(bool on);

    /// Of the surface being drawn to.
    const Mat4& getProjection() const;
    /// The part of the plane z = 0 that the surface being drawn to shows.
    const Rect& getVisibleRect() const;
    const Statistics& getStatistics() const { return statistics_; }

private:
    RenderPass& openPass() const { return *open_.back(); }
    bool changesNothing(const Material& material) const;
    void bind(const RenderPass& pass);
    void restoreBinding();
    void renderFinishedPasses();
    void execute(RenderPass& pass);
    /// Draws the queue's commands, or those that `wanted` picks by their place in the queue.
    void run(const RenderPass& pass, const std::function<bool(size_t)>& wanted = {});
    void holdSlowMotion();
    void noteFrame();
    /// Cuts out of the frame's upright quads what later covers hide.
    void leaveOutHiddenParts();
    /// The place in the frame of the last command that hides all of `box`, if covers can be trusted.
    std::optional<size_t> lastCoverOf(const FrameDamage::Box& box) const;
    void drawFrameIn(const FrameDamage::Box& box, bool whole);
    void clearWindow(bool withDepth = true);
    void drawBatch(const Material& material, bool tinted, const Mesh& mesh, uint32_t firstIndex, uint32_t indexCount);
    bool apply(const Material& material, Program::BuiltIn texturedDefault, const Mat4& transform);
    bool use(Program& program, const Mat4& transform) const;
    void finishDraw(const Material& material, int vertexCount);
    std::unique_ptr<RenderPass> takeSparePass();
    void recycle(std::unique_ptr<RenderPass> pass);

    /// Stands in for a missing texture, so that any program can draw any node.
    RefPtr<Texture> white_;
    /// The window's pass, then those of the targets begun and not yet ended.
    std::vector<std::unique_ptr<RenderPass>> open_;
    std::vector<std::unique_ptr<RenderPass>> finished_;
    /// Emptied passes, kept for their memory.
    std::vector<std::unique_ptr<RenderPass>> spare_;
    /// More than one while a custom command renders.
    std::vector<const RenderPass*> executing_;
    const RenderPass* bound_ = nullptr;
    /// Only ever compared. Null for the window.
    const FrameBuffer* boundTarget_ = nullptr;
    const bool isSoftware_;
    bool fillShortcuts_ = true;
    bool snapsToPixels_ = false;
    FrameReuse frameReuse_ = FrameReuse::None;
    /// Between `beginFrame` and `endFrame` under reuse: the window's queues, sorted, in the order they were rendered.
    bool framing_ = false;
    std::vector<std::unique_ptr<RenderPass>> frame_;
    /// The pixels that each command of the frame reaches, in that order.
    std::vector<FrameDamage::Box> commandBoxes_;
    /// The pixels that each command of the frame is sure to paint over; none while state that a custom command set is
    /// not yet undone, as what it does can't be told.
    std::vector<FrameDamage::Box> commandCovers_;
    /// Whether the frame may test or write depth or stencil: then what lies under a cover is still needed, and so is
    /// the clear of those buffers. Raw GL may do anything.
    bool mayUseDepth_ = false;
    uint32_t drawing_ = 0;
    MotionHold hold_;
    FrameDamage damage_;
    Statistics statistics_;
};

}  // namespace engine
