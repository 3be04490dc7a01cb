// The renderer's reuse of the last frame: what changed on the window, and drawing only that.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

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

/// An upright rectangle in pixels and the vertices at its corners.
struct Upright {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    std::array<const Vertex*, 4> corners{};
};

/// Maps world points of a pass to its window's pixels.
class PixelMapping {
public:
    PixelMapping(const Mat4& projection, const Rect& viewport, const Box& window)
        : projection_(projection), viewport_(viewport), window_(window) {}

    /// Of the vertices' box; all of the window for points that the projection can't place.
    Box boxOf(std::span<const Vertex> vertices) const {
        float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
        for (const Vertex& vertex : vertices) {
            const std::optional<Vec2> pixel = pixelOf(vertex);
            if (!pixel) return window_;
            left = std::min(left, pixel->x);
            right = std::max(right, pixel->x);
            bottom = std::min(bottom, pixel->y);
            top = std::max(top, pixel->y);
        }
        if (!(left <= right && bottom <= top)) return {};
        const Box box{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(bottom)),
                      static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(top))};
        return box.intersectedWith(window_);
    }

    /// Where two triangles that make an upright rectangle lie, with their corners from the bottom left in the order
    /// of `QuadCorner`; none for any other shape.
    std::optional<Upright> uprightOf(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                                     uint32_t lowest) const {
        if (vertices.size() != kQuadCorners || indices.size() != 2 * kTriangleCorners) return std::nullopt;
        std::array<Vec2, kQuadCorners> pixels;
        for (size_t i = 0; i < kQuadCorners; ++i) {
            const std::optional<Vec2> pixel = pixelOf(vertices[i]);
            if (!pixel) return std::nullopt;
            pixels[i] = *pixel;
        }
        const auto [left, right] = std::ranges::minmax(pixels, {}, &Vec2::x);
        const auto [bottom, top] = std::ranges::minmax(pixels, {}, &Vec2::y);
        Upright upright{left.x, bottom.y, right.x, top.y};
        for (size_t i = 0; i < kQuadCorners; ++i) {
            const Vec2 pixel = pixels[i];
            if ((pixel.x != left.x && pixel.x != right.x) || (pixel.y != bottom.y && pixel.y != top.y)) {
                return std::nullopt;
            }
            upright.corners[(pixel.x == right.x ? 1 : 0) + (pixel.y == top.y ? 2 : 0)] = &vertices[i];
        }
        if (std::ranges::find(upright.corners, nullptr) != upright.corners.end()) return std::nullopt;
        // Two halves of the rectangle, not one twice.
        float area = 0;
        for (size_t first = 0; first < indices.size(); first += kTriangleCorners) {
            const Vec2 a = pixels[indices[first] - lowest], b = pixels[indices[first + 1] - lowest];
            area += std::abs((b - a).cross(pixels[indices[first + 2] - lowest] - a)) / 2;
        }
        const float width = upright.right - upright.left, height = upright.top - upright.bottom;
        if (!(std::abs(area - width * height) <= kAreaTolerance * width * height)) return std::nullopt;
        return upright;
    }

    /// The whole pixels inside the part of an upright rectangle between two fractions of its width and height.
    Box wholePixelsIn(const Upright& upright, Vec2 from, Vec2 to) const {
        const float width = upright.right - upright.left, height = upright.top - upright.bottom;
        const Box inside{static_cast<int>(std::ceil(upright.left + from.x * width)),
                         static_cast<int>(std::ceil(upright.bottom + from.y * height)),
                         static_cast<int>(std::floor(upright.left + to.x * width)),
                         static_cast<int>(std::floor(upright.bottom + to.y * height))};
        return inside.isEmpty() ? Box() : inside.intersectedWith(window_);
    }

    /// The pixels that a length in the world spans along each axis, on the plane z = 0.
    std::optional<Vec2> pixelsAlong(Vec3 length) const {
        const std::optional<Vec2> start = pixelOf({}), end = pixelOf({length, {}, {}});
        if (!start || !end) return std::nullopt;
        return Vec2(std::abs(end->x - start->x), std::abs(end->y - start->y));
    }

    /// None for a point behind the eye.
    std::optional<Vec2> pixelOf(const Vertex& vertex) const {
        const float* m = projection_.m;
        const Vec3& p = vertex.position;
        const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        if (!(w > 0)) return std::nullopt;
        const float x = (m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / w;
        const float y = (m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / w;
        return Vec2(viewport_.origin.x + (x + 1) / 2 * viewport_.size.width,
                    viewport_.origin.y + (y + 1) / 2 * viewport_.size.height);
    }

    uint64_t getDigest() const {
        Digest digest;
        digest.addBytes(std::span<const float>(projection_.m));
        return digest.add(viewport_.origin.x)
            .add(viewport_.origin.y)
            .add(viewport_.size.width)
            .add(viewport_.size.height)
            .get();
    }

private:
    static constexpr size_t kQuadCorners = 4;
    static constexpr size_t kTriangleCorners = 3;
    static constexpr float kAreaTolerance = 1e-4f;

    const Mat4& projection_;
    const Rect& viewport_;
    Box window_;
};

/// A node's triangles by their look, wherever they lie in the queue's mesh, and the pixels that they reach and those
/// that they are sure to hide.
struct PieceNote {
    uint64_t digest = 0;
    Box box;
    Box cover;
};

/// Whether a fragment of the default programs that is opaque replaces the pixel under it.
bool replacesWhereOpaque(const Material& material) {
    return material.texture && !material.programState && !material.depthTest &&
           material.blend.dst == BlendFunc::kOneMinusSrcAlpha;
}

/// The fractions t of [0, 1] for which start + t × step lies within [low, high]; an empty range if there are none.
std::pair<float, float> fractionsWithin(float start, float step, float low, float high) {
    if (step == 0) return start >= low && start <= high ? std::pair(0.0f, 1.0f) : std::pair(1.0f, 0.0f);
    const float a = (low - start) / step, b = (high - start) / step;
    return {std::max(std::min(a, b), 0.0f), std::min(std::max(a, b), 1.0f)};
}

/// The whole pixels of an upright quad that show only the opaque texels of its texture, beyond the reach of filtering.
Box opaquePartOf(const Upright& upright, const Texture& texture, const PixelMapping& mapping) {
    const Rect& opaque = texture.getOpaqueRect();
    if (opaque.size.width == 0) return {};
    for (const Vertex* corner : upright.corners) {
        if (corner->color.a != UINT8_MAX) return {};
    }
    const Size texels = texture.getContentSize();
    const auto texelOf = [&](const Vertex* vertex) {
        return Vec2(vertex->texCoord.x * texels.width, vertex->texCoord.y * texels.height);
    };
    const Vec2 origin = texelOf(upright.corners[kBottomLeft]);
    const Vec2 across = texelOf(upright.corners[kBottomRight]) - origin;
    const Vec2 up = texelOf(upright.corners[kTopLeft]) - origin;
    const bool turned = across.x == 0 && up.y == 0;
    if (!turned && (across.y != 0 || up.x != 0)) return {};
    const float left = opaque.getMinX() + 1, right = opaque.getMaxX() - 1;
    const float low = opaque.getMinY() + 1, high = opaque.getMaxY() - 1;
    const auto [fromX, toX] =
        turned ? fractionsWithin(origin.y, across.y, low, high) : fractionsWithin(origin.x, across.x, left, right);
    const auto [fromY, toY] =
        turned ? fractionsWithin(origin.x, up.x, left, right) : fractionsWithin(origin.y, up.y, low, high);
    if (!(fromX < toX && fromY < toY)) return {};
    return mapping.wholePixelsIn(upright, {fromX, fromY}, {toX, toY});
}

/// The whole pixels that an upright quad is sure to paint over.
Box coverOf(std::span<const Vertex> vertices, std::span<const uint32_t> indices, uint32_t lowest,
            const Material& material, const PixelMapping& mapping) {
    if (!material.opaque && !replacesWhereOpaque(material)) return {};
    const std::optional<Upright> upright = mapping.uprightOf(vertices, indices, lowest);
    if (!upright) return {};
    return material.opaque ? mapping.wholePixelsIn(*upright, {0, 0}, {1, 1})
                           : opaquePartOf(*upright, *material.texture, mapping);
}

// A grid moves no point farther than its reach, nor any point from outside a rectangle deeper into it than that: what a
// quad covered it still covers but for a band of that width. Its pixels may also be held back by less than one.
Box bentCoverOf(const RenderPass::Unbent& unbent, const Material& material, const PixelMapping& mapping) {
    const std::optional<Vec2> reach = mapping.pixelsAlong(unbent.reach);
    if (unbent.reach.z != 0 || !reach) return {};
    const Box cover = coverOf(unbent.vertices, unbent.indices, 0, material, mapping);
    const int across = static_cast<int>(std::ceil(reach->x)) + 1, up = static_cast<int>(std::ceil(reach->y)) + 1;
    const Box inside{cover.left + across, cover.bottom + up, cover.right - across, cover.top - up};
    return inside.isEmpty() ? Box() : inside;
}

PieceNote notePiece(const RenderPass::Queue& queue, const RenderPass::Piece& piece, const Material& material,
                    uint64_t look, const PixelMapping& mapping) {
    const std::span<const uint32_t> indices(queue.mesh.indices.data() + piece.firstIndex, piece.indexCount);
    const auto [lowest, highest] = std::ranges::minmax(indices);
    const std::span<const Vertex> vertices(queue.mesh.vertices.data() + lowest, highest - lowest + 1);
    Digest digest;
    digest.add(look).addBytes(vertices);
    for (const uint32_t index : indices) digest.add(uint64_t{index - lowest});
    return {digest.get(), mapping.boxOf(vertices),
            piece.unbent ? bentCoverOf(queue.unbent[*piece.unbent], material, mapping)
                         : coverOf(vertices, indices, lowest, material, mapping)};
}

/// The look of each piece of a queue, from its command; none where depth is tested, since the hold knows no depth.
std::vector<std::optional<uint64_t>> looksOfPieces(const RenderPass::Queue& queue) {
    std::vector<std::optional<uint64_t>> looks(queue.pieces.size());
    for (const RenderPass::Command& command : queue.commands) {
        if (command.custom || command.material.depthTest) continue;
        std::fill_n(looks.begin() + command.firstPiece, command.pieceCount, digestOf(command.material));
    }
    return looks;
}

/// The vertices of the pieces that one node queued in one drawing, which lie side by side in the mesh.
std::span<Vertex> verticesOf(RenderPass::Queue& queue, std::span<const RenderPass::Piece> pieces) {
    uint32_t lowest = std::numeric_limits<uint32_t>::max(), highest = 0;
    for (const RenderPass::Piece& piece : pieces) {
        const auto [least, most] =
            std::ranges::minmax(std::span(queue.mesh.indices).subspan(piece.firstIndex, piece.indexCount));
        lowest = std::min(lowest, least);
        highest = std::max(highest, most);
    }
    return std::span(queue.mesh.vertices).subspan(lowest, highest - lowest + 1);
}

/// Holds a node's drawing by all that it shows but the places of its vertices. `pixels` is room to work in.
void holdDrawing(MotionHold& hold, RenderPass::Queue& queue, std::span<const RenderPass::Piece> pieces,
                 std::span<const std::optional<uint64_t>> looks, const PixelMapping& mapping,
                 std::vector<Vec2>& pixels) {
    if (!std::ranges::all_of(looks, [](const auto& look) { return look.has_value(); })) return;
    const std::span<Vertex> vertices = verticesOf(queue, pieces);
    const auto lowest = static_cast<uint32_t>(vertices.data() - queue.mesh.vertices.data());
    Digest key;
    for (size_t i = 0; i < pieces.size(); ++i) {
        key.add(*looks[i]).add(uint64_t{pieces[i].indexCount});
        for (const uint32_t index : std::span(queue.mesh.indices).subspan(pieces[i].firstIndex, pieces[i].indexCount)) {
            key.add(uint64_t{index - lowest});
        }
    }
    pixels.clear();
    for (const Vertex& vertex : vertices) {
        const std::optional<Vec2> pixel = mapping.pixelOf(vertex);
        if (!pixel) return;
        pixels.push_back(*pixel);
        key.add(uint64_t{std::bit_cast<uint32_t>(vertex.color)}).add(vertex.texCoord.x).add(vertex.texCoord.y);
    }
    hold.hold(key.get(), vertices, pixels);
}

/// A part of an upright rectangle, in pixels.
struct Part {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

/// Cutting a rectangle into more parts than this costs more than drawing what they leave out.
constexpr size_t kMostParts = 8;
/// Pixels; a cover that hides less of a command's box is not worth cutting its quads for.
constexpr long kLeastHidden = 64 * 64;

/// The parts of the rectangle outside every cover; nothing if no cover hides any of it.
std::optional<std::vector<Part>> partsOutside(const Upright& upright, std::span<const Box> covers) {
    std::vector<Part> parts{{upright.left, upright.bottom, upright.right, upright.top}}, cut;
    bool hidden = false;
    for (const Box& cover : covers) {
        cut.clear();
        bool meets = false;
        for (const Part& part : parts) {
            const float left = std::max(part.left, static_cast<float>(cover.left));
            const float right = std::min(part.right, static_cast<float>(cover.right));
            const float bottom = std::max(part.bottom, static_cast<float>(cover.bottom));
            const float top = std::min(part.top, static_cast<float>(cover.top));
            if (!(left < right && bottom < top)) {
                cut.push_back(part);
                continue;
            }
            meets = true;
            if (part.bottom < bottom) cut.push_back({part.left, part.bottom, part.right, bottom});
            if (top < part.top) cut.push_back({part.left, top, part.right, part.top});
            if (part.left < left) cut.push_back({part.left, bottom, left, top});
            if (right < part.right) cut.push_back({right, bottom, part.right, top});
        }
        if (!meets || cut.size() > kMostParts) continue;
        hidden = true;
        parts.swap(cut);
    }
    return hidden ? std::optional(parts) : std::nullopt;
}

/// The vertex at a fraction of an upright quad's width and height, which is a corner exactly at 0 and 1.
Vertex pointOn(const std::array<Vertex, 4>& corners, float across, float up) {
    const auto mix = [](const auto& from, const auto& to, float t) {
        return t <= 0 ? from : t >= 1 ? to : from + (to - from) * t;
    };
    const Vertex& bottomLeft = corners[kBottomLeft];
    const Vertex& bottomRight = corners[kBottomRight];
    const Vertex& topLeft = corners[kTopLeft];
    const Vertex& topRight = corners[kTopRight];
    return {mix(mix(bottomLeft.position, bottomRight.position, across),
                mix(topLeft.position, topRight.position, across), up),
            bottomLeft.color,
            mix(mix(bottomLeft.texCoord, bottomRight.texCoord, across),
                mix(topLeft.texCoord, topRight.texCoord, across), up)};
}

/// Queues again, at the end of the mesh, what the covers leave of a command's upright quads of one colour, and the
/// rest of its pieces as they are; leaves the command alone when the covers hide none of it.
void leaveOutHidden(RenderPass::Queue& queue, RenderPass::Command& command, std::span<const Box> covers,
                    const PixelMapping& mapping) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    bool hidden = false;
    const auto base = static_cast<uint32_t>(queue.mesh.vertices.size());
    for (uint32_t i = 0; i < command.pieceCount; ++i) {
        const RenderPass::Piece& piece = queue.pieces[command.firstPiece + i];
        const std::span<const uint32_t> own(queue.mesh.indices.data() + piece.firstIndex, piece.indexCount);
        const auto [lowest, highest] = std::ranges::minmax(own);
        const std::span<const Vertex> corners(queue.mesh.vertices.data() + lowest, highest - lowest + 1);
        const std::optional<Upright> upright = mapping.uprightOf(corners, own, lowest);
        const bool oneColour =
            std::ranges::all_of(corners, [&](const Vertex& v) { return v.color == corners[0].color; });
        const std::optional<std::vector<Part>> parts =
            upright && oneColour ? partsOutside(*upright, covers) : std::nullopt;
        if (!parts) {
            indices.insert(indices.end(), own.begin(), own.end());
            continue;
        }
        hidden = true;
        std::array<Vertex, 4> quad;
        for (size_t corner = 0; corner < quad.size(); ++corner) quad[corner] = *upright->corners[corner];
        const float width = upright->right - upright->left, height = upright->top - upright->bottom;
        for (const Part& part : *parts) {
            const auto first = base + static_cast<uint32_t>(vertices.size());
            const float fromX = (part.left - upright->left) / width, toX = (part.right - upright->left) / width;
            const float fromY = (part.bottom - upright->bottom) / height, toY = (part.top - upright->bottom) / height;
            vertices.insert(vertices.end(), {pointOn(quad, fromX, fromY), pointOn(quad, toX, fromY),
                                             pointOn(quad, fromX, toY), pointOn(quad, toX, toY)});
            for (const uint32_t corner : {kBottomLeft, kBottomRight, kTopLeft, kTopRight, kTopLeft, kBottomRight}) {
                indices.push_back(first + corner);
            }
        }
    }
    if (!hidden) return;
    queue.mesh.vertices.insert(queue.mesh.vertices.end(), vertices.begin(), vertices.end());
    command.firstIndex = static_cast<uint32_t>(queue.mesh.indices.size());
    command.indexCount = static_cast<uint32_t>(indices.size());
    queue.mesh.indices.insert(queue.mesh.indices.end(), indices.begin(), indices.end());
}

}  // namespace

void Renderer::setFrameReuse(FrameReuse reuse) {
    frameReuse_ = reuse;
    damage_.forget();
    hold_.forget();
}

bool Renderer::endFrame() {
    if (!std::exchange(framing_, false)) return true;
    const Box window = boxOf(open_.front()->getViewport());
    damage_.begin(window);
    holdSlowMotion();
    noteFrame();
    leaveOutHiddenParts();
    std::vector<Box> boxes = damage_.finish();
    if (frameReuse_ != FrameReuse::Changes && !boxes.empty()) boxes = {window};
    for (const Box& box : boxes) drawFrameIn(box, box == window);
    for (auto& pass : frame_) recycle(std::move(pass));
    frame_.clear();
    return !boxes.empty();
}

void Renderer::holdSlowMotion() {
    const RenderPass& window = *open_.front();
    const PixelMapping mapping(window.getProjection(), window.getViewport(), boxOf(window.getViewport()));
    hold_.begin(mapping.getDigest());
    std::vector<Vec2> pixels;
    for (const auto& pass : frame_) {
        RenderPass::Queue& queue = pass->queue;
        const std::vector<std::optional<uint64_t>> looks = looksOfPieces(queue);
        const std::span<const RenderPass::Piece> pieces(queue.pieces);
        for (size_t first = 0, end = 0; first < pieces.size(); first = end) {
            for (end = first + 1; end < pieces.size() && pieces[end].drawing == pieces[first].drawing;) ++end;
            holdDrawing(hold_, queue, pieces.subspan(first, end - first), std::span(looks).subspan(first, end - first),
                        mapping, pixels);
        }
    }
}

void Renderer::noteFrame() {
    const RenderPass& window = *open_.front();
    const Box whole = boxOf(window.getViewport());
    const PixelMapping mapping(window.getProjection(), window.getViewport(), whole);
    commandBoxes_.clear();
    commandCovers_.clear();
    mayUseDepth_ = false;
    // What comes after a custom command may be drawn under state that it set, such as a clip, until that is undone.
    int statesSet = 0;
    for (const auto& pass : frame_) {
        const RenderPass::Queue& queue = pass->queue;
        for (const RenderPass::Command& command : queue.commands) {
            if (command.custom) {
                command.customDigest ? damage_.add(*command.customDigest, whole) : damage_.addUnknown();
                commandBoxes_.push_back(whole);
                commandCovers_.push_back({});
                mayUseDepth_ |= !command.setsStateOnly;
                statesSet = command.undoesState ? std::max(statesSet - 1, 0) : statesSet + 1;
                continue;
            }
            mayUseDepth_ |= command.material.depthTest;
            const uint64_t look = digestOf(command.material);
            Box reach, cover;
            for (uint32_t i = 0; i < command.pieceCount; ++i) {
                const PieceNote note =
                    notePiece(queue, queue.pieces[command.firstPiece + i], command.material, look, mapping);
                damage_.add(note.digest, note.box);
                reach = reach.unitedWith(note.box);
                if (note.cover.area() > cover.area()) cover = note.cover;
            }
            commandBoxes_.push_back({reach.left - FrameDamage::kMargin, reach.bottom - FrameDamage::kMargin,
                                     reach.right + FrameDamage::kMargin, reach.top + FrameDamage::kMargin});
            commandCovers_.push_back(statesSet > 0 ? Box() : cover);
        }
    }
}

// A cover paints over all of its box, whatever lies under it.
void Renderer::leaveOutHiddenParts() {
    if (mayUseDepth_) return;
    const RenderPass& window = *open_.front();
    const PixelMapping mapping(window.getProjection(), window.getViewport(), boxOf(window.getViewport()));
    std::vector<Box> covers;
    size_t index = 0;
    for (const auto& pass : frame_) {
        for (RenderPass::Command& command : pass->queue.commands) {
            const size_t at = index++;
            if (command.custom) continue;
            covers.clear();
            for (size_t later = at + 1; later < commandCovers_.size(); ++later) {
                if (commandCovers_[later].intersectedWith(commandBoxes_[at]).area() >= kLeastHidden) {
                    covers.push_back(commandCovers_[later]);
                }
            }
            if (!covers.empty()) leaveOutHidden(pass->queue, command, covers, mapping);
        }
    }
}

std::optional<size_t> Renderer::lastCoverOf(const Box& box) const {
    if (mayUseDepth_) return std::nullopt;
    std::optional<size_t> last;
    for (size_t index = 0; index < commandCovers_.size(); ++index) {
        if (commandCovers_[index].contains(box)) last = index;
    }
    return last;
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
    // What lies under an opaque rectangle that fills the box is never seen.
    const std::optional<size_t> cover = lastCoverOf(box);
    if (!cover) clearWindow(mayUseDepth_);
    const size_t firstSeen = cover.value_or(0);
    size_t first = 0;
    for (const auto& pass : frame_) {
        run(*pass, [&](size_t index) {
            return first + index >= firstSeen && (whole || commandBoxes_[first + index].meets(box));
        });
        first += pass->queue.commands.size();
    }
    glDisable(GL_SCISSOR_TEST);
    executing_.pop_back();
    restoreBinding();
}

}  // namespace engine
