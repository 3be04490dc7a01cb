/*
 * Collects what nodes draw into passes, one for each open surface, and turns their sorted queues
 * into GL calls. Drawing goes to the top of the `open_` stack, whose bottom is the window; an
 * ended target moves to `finished_`, which `render` executes before the surface on top. `execute`
 * binds a surface and `run` merges neighbouring commands into batches. Under frame reuse the
 * window's sorted queues are set aside in `frame_` until the frame ends. Used passes return to
 * `spare_`.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Two triangles that share the edge between top left and bottom right, both counterclockwise on an
// upright quad.
constexpr uint16_t kQuadIndices[] = {kBottomLeft, kBottomRight, kTopLeft, kTopRight, kTopLeft, kBottomRight};

/// In the order of Renderer::Primitive.
constexpr GLenum kPrimitiveModes[] = {GL_POINTS, GL_LINES, GL_TRIANGLES, GL_TRIANGLE_STRIP};

/// About what the software rasteriser takes for binning, for each index drawn in a frame, and frees once it is done.
constexpr size_t kDriverBytesPerIndex = 128;

/// How far from the plane z = 0 things can be and still land in a render target.
constexpr float kTargetDepth = 4096;

void setEnabled(GLenum capability, bool enabled) { enabled ? glEnable(capability) : glDisable(capability); }

void pointAttributesAt(const Vertex* vertices) {
    // With no buffer bound, GL takes the pointers below, and the index pointer of
    // `glDrawElements`, as addresses in client memory instead of offsets into a buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (const GLuint attribute : {kAttributePosition, kAttributeColor, kAttributeTexCoord}) {
        glEnableVertexAttribArray(attribute);
    }
    glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices->position);
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(kAttributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &vertices->color);
    glVertexAttribPointer(kAttributeTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices->texCoord);
}

/// Leaves no pointer to memory that may be gone when raw GL code draws next.
void releaseAttributes() {
    for (const GLuint attribute : {kAttributePosition, kAttributeColor, kAttributeTexCoord}) {
        glDisableVertexAttribArray(attribute);
    }
}

bool isSoftwareGl() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // llvmpipe is Mesa's software rasteriser. A null name, as without a current context, counts as
    // hardware.
    return name && std::string_view(name).starts_with("llvmpipe");
}

RefPtr<Image> whitePixel() {
    RefPtr<Image> image = Image::blank(1, 1);
    image->setPixel(0, 0, Color4B(kWhite));
    return image;
}

/// Nodes that share a program and have no values of their own look the same to GL.
bool drawAlike(Material a, const Material& b) {
    const ProgramState* first = a.programState;
    const ProgramState* second = b.programState;
    if (first && second && first->getProgram() == second->getProgram() && !first->hasUniforms() &&
        !second->hasUniforms()) {
        // `a` is a copy, so the caller's material stays as it was, and the comparison below judges
        // all the other fields.
        a.programState = b.programState;
    }
    return a == b;
}

}  // namespace

Renderer::Renderer() : white_(Texture::fromImage(whitePixel(), whitePixel)), isSoftware_(isSoftwareGl()) {
    open_.push_back(std::make_unique<RenderPass>());
    // The window's pass is immediate and stays at the bottom of the stack, so `restoreBinding` has
    // a pass to find.
    open_.back()->immediate = true;
    bound_ = open_.back().get();
}

Renderer::~Renderer() = default;

void Renderer::setWindow(const Rect& pixelViewport, const Mat4& projection) {
    open_.front()->setSurface(nullptr, pixelViewport, projection);
    // Binding again applies the new viewport at once if the window is the surface in use.
    restoreBinding();
}

void Renderer::beginFrame(const Rect& pixelViewport, const Mat4& projection) {
    while (open_.size() > 1) {
        logError("A render target was begun and never ended");
        // What was drawn into a leftover target is still executed: now if the target was bound at
        // its begin, else when finished passes are next rendered.
        endTarget(true);
    }
    // Comes before the reset, as it reckons with the last frame's count: 3,000 vertices ask for
    // 384,000 bytes.
    if (isSoftware_) Memory::keepFreeHeapTop(statistics_.vertices * kDriverBytesPerIndex);
    statistics_ = {};
    // Drops what was queued for the window since the last `render`.
    openPass().queue.clear();
    setWindow(pixelViewport, projection);
    // `glClear` obeys the scissor box, so one left on by raw GL would confine the clear.
    glDisable(GL_SCISSOR_TEST);
    // Under reuse the clear is left to `drawFrameIn`, which does without it where a cover fills
    // the box.
    framing_ = frameReuse_ != FrameReuse::None;
    if (!framing_) clearWindow();
}

// Within a scissor box a software rasteriser clears by filling it, which for depth and stencil costs about as much as
// drawing a picture there.
void Renderer::clearWindow(bool withDepth) {
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | (withDepth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
}

void Renderer::drawQuad(const Material& material, const Quad& quad, const Mat4& transform, float globalZ) {
    drawTriangles(material, quad, kQuadIndices, transform, globalZ);
}

void Renderer::drawTriangles(const Material& material, std::span<const Vertex> vertices,
                             std::span<const uint16_t> indices, const Mat4& transform, float globalZ) {
    if (!changesNothing(material)) {
        openPass().addTriangles(material, vertices, indices, transform, globalZ, drawing_, snapsToPixels_);
    }
}

// The default programs only tint what they sample, so a texture without ink gives blank texels wherever it is drawn.
bool Renderer::changesNothing(const Material& material) const {
    // A caller's program may make something of blank texels, and a depth test may write depth, so
    // neither kind of material is dropped.
    return fillShortcuts_ && material.texture && !material.programState && !material.depthTest &&
           material.texture->getInkedRect().size.width == 0 && blankTexelsChangeNothing(material.blend);
}

void Renderer::addCommand(float globalZ, std::function<void()> command, std::optional<uint64_t> digest,
                          CommandReach reach) {
    if (command) {
        // An undoing command carries both flags, since it also counts as one that only sets state.
        openPass().addCustom(globalZ, std::move(command), digest, reach != CommandReach::Anything,
                             reach == CommandReach::UndoesState);
    }
}

// The grid belongs to the open pass, so a target begun meanwhile starts without one. The two
// settings below belong to the renderer and carry over between surfaces.
const Grid* Renderer::setGrid(const Grid* grid) { return std::exchange(openPass().grid, grid); }

bool Renderer::setFillShortcuts(bool on) { return std::exchange(fillShortcuts_, on); }

bool Renderer::setPixelSnapping(bool on) { return std::exchange(snapsToPixels_, on); }

const Mat4& Renderer::getProjection() const { return openPass().getProjection(); }

const Rect& Renderer::getVisibleRect() const { return openPass().getVisibleRect(); }

void Renderer::beginTarget(FrameBuffer* target, bool keepWindowProjection, bool queued) {
    // Targets that ended earlier are drawn first, since what is now drawn at once may show them.
    if (!queued) renderFinishedPasses();

    const Size size = target->getTexture()->getContentSize();
    std::unique_ptr<RenderPass> pass = takeSparePass();
    pass->setSurface(target, Rect(0, 0, size.width, size.height),
                     keepWindowProjection
                         ? open_.front()->getProjection()
                         : Mat4::orthographic(0, size.width, 0, size.height, -kTargetDepth, kTargetDepth));
    pass->immediate = !queued;
    open_.push_back(std::move(pass));
    if (!queued) bind(openPass());
}

void Renderer::endTarget(bool queued) {
    if (open_.size() == 1) {
        logError("A render target was ended without having been begun");
        return;
    }
    // Read before the pass is moved away. A target that was bound at its begin is executed even
    // when ended as queued, which also binds the surface below again.
    const bool wasBound = openPass().immediate;
    finished_.push_back(std::move(open_.back()));
    open_.pop_back();
    if (!queued || wasBound) renderFinishedPasses();
}

void Renderer::render() {
    renderFinishedPasses();
    // The open pass may be a target: what it holds so far is drawn, and it stays open for more.
    execute(openPass());
}

// Drawing the targets ahead of the surface that shows them also spares the GPU from switching back and forth.
void Renderer::renderFinishedPasses() {
    while (!finished_.empty()) {
        // The pass leaves the list before it runs, so a custom command that renders or ends a
        // target can't execute it twice.
        std::unique_ptr<RenderPass> pass = std::move(finished_.front());
        finished_.erase(finished_.begin());
        execute(*pass);
        recycle(std::move(pass));
    }
}

void Renderer::execute(RenderPass& pass) {
    // The queue is taken out of its pass, since a custom command may queue more or render again.
    std::unique_ptr<RenderPass> holder = takeSparePass();
    std::swap(holder->queue, pass.queue);
    holder->queue.sort();
    // Only the window's outermost rendering is put off. A `render` called from a custom command
    // draws at once, while that command is still running.
    if (framing_ && !pass.getTarget() && executing_.empty()) {
        frame_.push_back(std::move(holder));
        return;
    }

    executing_.push_back(&pass);
    // Binds the pass itself, since the holder has the queue but no surface.
    bind(pass);
    run(*holder);
    executing_.pop_back();
    // Comes after the pop, so that a nested `render` returns to the surface of the command that
    // called it.
    restoreBinding();

    holder->queue.clear();
    // Hands the memory back for the next round, unless a custom command has queued more there,
    // which must be kept.
    if (pass.queue.commands.empty()) std::swap(holder->queue, pass.queue);
    recycle(std::move(holder));
}

void Renderer::run(const RenderPass& pass, const std::function<bool(size_t)>& wanted) {
    const RenderPass::Queue& queue = pass.queue;
    const auto& commands = queue.commands;
    const auto isWanted = [&](size_t index) { return !wanted || wanted(index); };
    for (size_t next = 0; next < commands.size();) {
        const RenderPass::Command& first = commands[next];
        // `next` moves on here, ready for the look ahead below. A command has no indices left when
        // covers hid all of it.
        if (!isWanted(next++) || (!first.custom && first.indexCount == 0)) continue;
        if (first.custom) {
            first.custom();
            continue;
        }
        uint32_t end = first.firstIndex + first.indexCount;
        bool tinted = first.tinted;
        // A batch grows while the next indices start where it ends: commands at 0 and 6 with 6
        // indices each become one call of 12. Sorting may have parted neighbours, so their place
        // in the mesh is checked as well as their look.
        while (next < commands.size() && !commands[next].custom && commands[next].firstIndex == end &&
               drawAlike(first.material, commands[next].material) && isWanted(next)) {
            // One tinted command puts the whole batch on the tinting program, which leaves white
            // vertices unchanged.
            tinted |= commands[next].tinted;
            end += commands[next++].indexCount;
        }
        drawBatch(first.material, tinted, queue.mesh, first.firstIndex, end - first.firstIndex);
    }
}

// Multiplying by white changes nothing, so a batch without a tint is drawn without, at less cost a pixel.
void Renderer::drawBatch(const Material& material, bool tinted, const Mesh& mesh, uint32_t firstIndex,
                         uint32_t indexCount) {
    // Queued vertices are already in world space, so no node's transform is passed on.
    if (!apply(material, tinted ? Program::BuiltIn::Sprite : Program::BuiltIn::Untinted, Mat4())) return;
    pointAttributesAt(mesh.vertices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, &mesh.indices[firstIndex]);
    finishDraw(material, static_cast<int>(indexCount));
}

void Renderer::drawNow(const Material& material, Primitive primitive, std::span<const Vertex> vertices,
                       const Mat4& transform) {
    // The vertices stay in the node's space and the program transforms them. The projection is
    // that of the bound surface, which may differ from the open one.
    if (vertices.empty() || !apply(material, Program::BuiltIn::LocalSprite, transform)) return;
    pointAttributesAt(vertices.data());
    glDrawArrays(kPrimitiveModes[static_cast<size_t>(primitive)], 0, static_cast<GLsizei>(vertices.size()));
    finishDraw(material, static_cast<int>(vertices.size()));
}

bool Renderer::apply(const Material& material, Program::BuiltIn texturedDefault, const Mat4& transform) {
    Program* fallback = Program::builtIn(material.texture ? texturedDefault : Program::BuiltIn::PositionColor);
    // Comes before blending and depth are touched, so that after a failure there is nothing for
    // `finishDraw` to undo.
    if (!(material.programState ? useProgram(*material.programState, transform) : use(*fallback, transform))) {
        return false;
    }
    (material.texture ? material.texture : white_.get())->bind(0, material.texelsOnPixels);
    setEnabled(GL_BLEND, !material.opaque);
    glBlendFunc(material.blend.src, material.blend.dst);
    if (material.depthTest) glEnable(GL_DEPTH_TEST);
    return true;
}

void Renderer::finishDraw(const Material& material, int vertexCount) {
    // Undoes `pointAttributesAt` and `apply`, leaving blending on and the depth test off for what
    // draws next.
    releaseAttributes();
    glEnable(GL_BLEND);
    if (material.depthTest) glDisable(GL_DEPTH_TEST);
    // For a batch this counts indices, so a quad adds 6, not 4.
    countDraw(vertexCount);
}

bool Renderer::use(Program& program, const Mat4& transform) const {
    // The product applies the node's transform first, then the projection.
    return program.use(bound_->getProjection(), bound_->getProjection() * transform);
}

bool Renderer::useProgram(const ProgramState& state, const Mat4& transform) {
    if (!use(*state.getProgram(), transform)) return false;
    // GL sets uniforms on the current program, so this must follow `use`.
    state.applyUniforms();
    return true;
}

void Renderer::countDraw(int vertexCount) {
    ++statistics_.drawCalls;
    statistics_.vertices += vertexCount;
}

void Renderer::setStandardViewport() {
    const Rect& viewport = bound_->getViewport();
    glViewport(static_cast<GLint>(viewport.origin.x), static_cast<GLint>(viewport.origin.y),
               static_cast<GLsizei>(viewport.size.width), static_cast<GLsizei>(viewport.size.height));
}

// A software rasteriser queues the work for each surface, and keeps a queue's textures, also deleted ones, until it
// needs that queue again. Waiting between surfaces makes it do with one.
void Renderer::bind(const RenderPass& pass) {
    // Compared before `boundTarget_` moves on; binding the same surface again costs no wait.
    if (isSoftware_ && pass.getTarget() != boundTarget_) glFinish();
    bound_ = &pass;
    boundTarget_ = pass.getTarget();
    if (FrameBuffer* target = pass.getTarget()) {
        target->bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    setStandardViewport();
}

void Renderer::restoreBinding() {
    const auto isImmediate = [](const auto& pass) { return pass->immediate; };
    // While passes execute, the innermost one is bound. Otherwise the search goes down from the
    // top past queued targets: with the window, an unqueued target and a queued one open in that
    // order, the unqueued one is bound.
    bind(executing_.empty() ? **std::find_if(open_.rbegin(), open_.rend(), isImmediate) : *executing_.back());
}

std::unique_ptr<RenderPass> Renderer::takeSparePass() {
    if (spare_.empty()) return std::make_unique<RenderPass>();
    std::unique_ptr<RenderPass> pass = std::move(spare_.back());
    spare_.pop_back();
    return pass;
}

void Renderer::recycle(std::unique_ptr<RenderPass> pass) {
    pass->queue.clear();
    // Lets go of the frame buffer, so that a spare pass doesn't keep a target alive. `immediate`
    // may stay as it was, because `beginTarget` sets it anew.
    pass->setSurface(nullptr, Rect(), Mat4());
    pass->grid = nullptr;
    spare_.push_back(std::move(pass));
}

}  // namespace engine
