/*
 * Collects triangles and custom commands into a queue for one surface, joining neighbours that can
 * be drawn together. setSurface comes first, since culling and pixel alignment depend on what it
 * stores. addTriangles moves vertices to world space in worldVertices_, drops them if out of
 * sight, may shift a quad onto whole pixels, appends them, bent by the grid if there is one, and
 * has claimIndicesFrom give the new indices to a command. Sorting belongs after all adding,
 * because joining looks at the last command.
 */
#include "engine/render/RenderPass.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/render/GridWarp.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Places in a column-major matrix.
constexpr int kScaleX = 0, kScaleY = 5, kShiftX = 12, kShiftY = 13, kConstantW = 15;
constexpr size_t kQuadCorners = 4;
constexpr size_t kQuadIndices = 6;
/// Of a pixel, for rounding in the vertices.
constexpr float kPixelTolerance = 1.0f / 256;
/// Things that meet at a half pixel move the same way, however the rounding in their vertices fell.
constexpr float kHalfPixelBias = 1.0f / 64;

// A tie at 10.5 that rounding left at 10.496 still gives 11, as 10.496 + 0.5 + 1/64 is just above
// 11.
float snapped(float pixel) { return std::floor(pixel + 0.5f + kHalfPixelBias); }

bool isUnit(float value) { return std::abs(std::abs(value) - 1) <= kPixelTolerance; }

bool isNil(float value) { return std::abs(value) <= kPixelTolerance; }

bool isTinted(std::span<const Vertex> vertices) {
    return std::ranges::any_of(vertices, [](const Vertex& vertex) { return vertex.color != Color4B(kWhite); });
}

}  // namespace

// Commands point into pieces and the mesh, and pieces into unbent, by position, so all are emptied
// together.
void RenderPass::Queue::clear() {
    commands.clear();
    pieces.clear();
    unbent.clear();
    mesh.vertices.clear();
    mesh.indices.clear();
}

// Sorting on the visiting order as well is stable without the buffer that a stable sort allocates.
void RenderPass::Queue::sort() {
    const auto runsEarlier = [](const Command& a, const Command& b) {
        return std::tie(a.globalZ, a.order) < std::tie(b.globalZ, b.order);
    };
    if (!std::is_sorted(commands.begin(), commands.end(), runsEarlier)) {
        std::sort(commands.begin(), commands.end(), runsEarlier);
    }
}

void RenderPass::setSurface(FrameBuffer* target, const Rect& viewport, const Mat4& projection) {
    target_ = target;
    viewport_ = viewport;

    // The same mapping with w = 1 on the plane z = 0, where nearly everything lies.
    projection_ = projection;
    for (float& entry : projection_.m) entry /= projection.m[kConstantW];

    const float* m = projection_.m;
    // Solves -1 = scale * x + shift for the left edge, taking for granted a projection without
    // rotation or skew. With a scale of 0.0025 and a shift of -1 the left edge is 0 and the width
    // 2 / 0.0025 = 800.
    visibleRect_ = Rect((-1 - m[kShiftX]) / m[kScaleX], (-1 - m[kShiftY]) / m[kScaleY], 2 / m[kScaleX], 2 / m[kScaleY]);
}

void RenderPass::addTriangles(const Material& material, std::span<const Vertex> vertices,
                              std::span<const uint16_t> indices, const Mat4& transform, float globalZ, uint32_t drawing,
                              bool snapToPixels) {
    worldVertices_.assign(vertices.begin(), vertices.end());
    for (Vertex& vertex : worldVertices_) vertex.position = transform.transformPoint(vertex.position);
    if (isOutOfSight(worldVertices_)) return;

    Material drawn = material;
    // Runs before the vertices are appended, because it may move worldVertices_.
    drawn.texelsOnPixels = !grid && indices.size() == kQuadIndices && placeTexelsOnPixels(material, snapToPixels);

    Mesh& mesh = queue.mesh;
    const size_t firstIndex = mesh.indices.size();
    if (grid) {
        appendWarped(mesh, *grid, worldVertices_, indices);
    } else {
        const auto base = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), worldVertices_.begin(), worldVertices_.end());
        for (const uint16_t index : indices) mesh.indices.push_back(base + index);
    }
    const size_t pieces = queue.pieces.size();
    claimIndicesFrom(firstIndex, drawn, isTinted(vertices), globalZ, drawing);
    // claimIndicesFrom adds no piece when no index was appended, and back() could then be another
    // drawing's piece. The corners kept here are those from before the bending.
    if (grid && queue.pieces.size() > pieces && worldVertices_.size() == kQuadCorners &&
        indices.size() == kQuadIndices) {
        Unbent& unbent = queue.unbent.emplace_back();
        std::copy(worldVertices_.begin(), worldVertices_.end(), unbent.vertices.begin());
        std::copy(indices.begin(), indices.end(), unbent.indices.begin());
        unbent.reach = grid->getReach();
        queue.pieces.back().unbent = static_cast<uint32_t>(queue.unbent.size() - 1);
    }
}

// A program of a node's own may sample between texels on purpose, so only the default ones take the nearest texel.
bool RenderPass::placeTexelsOnPixels(const Material& material, bool snap) {
    if (!material.texture || material.programState || worldVertices_.size() != kQuadCorners) return false;
    const std::optional<Vec2> corner = texelCornerOnPixels(worldVertices_, *material.texture);
    if (!corner) return false;
    const Vec2 shift(snapped(corner->x) - corner->x, snapped(corner->y) - corner->y);
    if (isNil(shift.x) && isNil(shift.y)) return true;
    if (!snap) return false;
    // Pixels become world units: where 800 units fill 1600 pixels, a shift of -0.25 pixels, from
    // 10.25 to 10, moves the quad by -0.125 units.
    const Vec3 step(shift.x * visibleRect_.size.width / viewport_.size.width,
                    shift.y * visibleRect_.size.height / viewport_.size.height, 0);
    for (Vertex& vertex : worldVertices_) vertex.position = vertex.position + step;
    return true;
}

// The texels map onto the pixels by a shift, each axis perhaps mirrored, if three corners say so and the fourth agrees.
std::optional<Vec2> RenderPass::texelCornerOnPixels(std::span<const Vertex> worldQuad, const Texture& texture) const {
    const float* m = projection_.m;
    const auto pixelOf = [&](const Vertex& vertex) {
        const Vec3& p = vertex.position;
        const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        return Vec2(viewport_.origin.x + (x / w + 1) / 2 * viewport_.size.width,
                    viewport_.origin.y + (y / w + 1) / 2 * viewport_.size.height);
    };
    const Size texels = texture.getPageSize();
    const auto texelOf = [&](const Vertex& vertex) {
        return Vec2(vertex.texCoord.x * texels.width, vertex.texCoord.y * texels.height);
    };
    const Vec2 origin = pixelOf(worldQuad[0]), start = texelOf(worldQuad[0]);
    const Vec2 across = texelOf(worldQuad[1]) - start, up = texelOf(worldQuad[2]) - start;
    const Vec2 acrossPixels = pixelOf(worldQuad[1]) - origin, upPixels = pixelOf(worldQuad[2]) - origin;
    // Zero when the three corners span no area on the page; the divisions below need it to be
    // otherwise.
    const float determinant = across.cross(up);
    if (isNil(determinant)) return std::nullopt;
    // The matrix that takes texel steps to pixel steps, which must be a mirror or none on each axis.
    const float a = (acrossPixels.x * up.y - upPixels.x * across.y) / determinant;
    const float b = (upPixels.x * across.x - acrossPixels.x * up.x) / determinant;
    const float c = (acrossPixels.y * up.y - upPixels.y * across.y) / determinant;
    const float d = (upPixels.y * across.x - acrossPixels.y * up.x) / determinant;
    // A picture of 64 by 32 texels shown on as many pixels, its rows counted downwards, has across
    // (64, 0) and up (0, -32), so a is 1 and d is -1. At double size they would be 2 and -2, and
    // it is refused.
    if (!isUnit(a) || !isNil(b) || !isNil(c) || !isUnit(d)) return std::nullopt;
    // Rounded to exactly 1 or -1, as an error of 1/256 would grow to 4 pixels over 1024 texels.
    const Vec2 mirror(std::round(a), std::round(d));
    const auto mapped = [&](const Vertex& vertex) {
        const Vec2 texel = texelOf(vertex) - start;
        return origin + Vec2(mirror.x * texel.x, mirror.y * texel.y);
    };
    const Vec2 last = pixelOf(worldQuad[3]) - mapped(worldQuad[3]);
    if (!isNil(last.x) || !isNil(last.y)) return std::nullopt;
    // Where the page's texel corner (0, 0) lands. The other texel corners lie whole pixels away
    // from it, so it alone tells whether they fall on pixel edges. With origin 10.25 and start 16
    // it is -5.75, or 26.25 if mirrored.
    return origin - Vec2(mirror.x * start.x, mirror.y * start.y);
}

void RenderPass::addCustom(float globalZ, std::function<void()> command, std::optional<uint64_t> digest,
                           bool setsStateOnly, bool undoesState) {
    Command& custom = newCommand(globalZ);
    custom.custom = std::move(command);
    custom.customDigest = digest;
    custom.setsStateOnly = setsStateOnly;
    custom.undoesState = undoesState;
}

// True if all vertices lie beyond the same edge, so a large shape that passes a corner of the view
// may be kept although nothing of it shows. The rectangle holds for z = 0 alone, so any other
// depth counts as in sight. An empty span counts as out of sight.
bool RenderPass::isOutOfSight(std::span<const Vertex> worldVertices) const {
    // A grid may pull in what lies just outside.
    const Size margin = grid ? grid->getCellSize() : Size();
    const float left = visibleRect_.getMinX() - margin.width, right = visibleRect_.getMaxX() + margin.width;
    const float bottom = visibleRect_.getMinY() - margin.height, top = visibleRect_.getMaxY() + margin.height;

    bool allLeft = true, allRight = true, allBelow = true, allAbove = true;
    for (const Vertex& vertex : worldVertices) {
        const Vec3& point = vertex.position;
        allLeft &= point.x < left;
        allRight &= point.x > right;
        allBelow &= point.y < bottom;
        allAbove &= point.y > top;
        if (point.z != 0 || !(allLeft || allRight || allBelow || allAbove)) return false;
    }
    return true;
}

// The reference is good until the next command is added, which may move them all. Orders are
// unique within a queue, so the sort has no ties.
RenderPass::Command& RenderPass::newCommand(float globalZ) {
    Command& command = queue.commands.emplace_back();
    command.globalZ = globalZ;
    command.order = static_cast<uint32_t>(queue.commands.size());
    return command;
}

void RenderPass::claimIndicesFrom(size_t firstIndex, const Material& material, bool tinted, float globalZ,
                                  uint32_t drawing) {
    const auto count = static_cast<uint32_t>(queue.mesh.indices.size() - firstIndex);
    if (count == 0) return;
    queue.pieces.push_back({static_cast<uint32_t>(firstIndex), count, drawing});
    if (!queue.commands.empty()) {
        Command& last = queue.commands.back();
        // The last command can grow because its indices end where the new ones begin. Depths 0, 1,
        // 0 make three commands, even though sorting later puts the two at 0 side by side.
        if (last.indexCount > 0 && last.globalZ == globalZ && last.material == material) {
            last.indexCount += count;
            ++last.pieceCount;
            last.tinted |= tinted;
            return;
        }
    }
    Command& command = newCommand(globalZ);
    command.firstIndex = static_cast<uint32_t>(firstIndex);
    command.indexCount = count;
    command.firstPiece = static_cast<uint32_t>(queue.pieces.size() - 1);
    command.pieceCount = 1;
    command.material = material;
    command.tinted = tinted;
    command.keptTexture = material.texture;
    command.keptProgramState = material.programState;
}

}  // namespace engine
