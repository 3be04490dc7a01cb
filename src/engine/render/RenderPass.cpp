#include "engine/render/RenderPass.h"

#include <algorithm>
#include <tuple>

#include "engine/render/GridWarp.h"

namespace engine {
namespace {

// Places in a column-major matrix.
constexpr int kScaleX = 0, kScaleY = 5, kShiftX = 12, kShiftY = 13, kConstantW = 15;

}  // namespace

void RenderPass::Queue::clear() {
    commands.clear();
    pieces.clear();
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
    visibleRect_ = Rect((-1 - m[kShiftX]) / m[kScaleX], (-1 - m[kShiftY]) / m[kScaleY], 2 / m[kScaleX], 2 / m[kScaleY]);
}

void RenderPass::addTriangles(const Material& material, std::span<const Vertex> vertices,
                              std::span<const uint16_t> indices, const Mat4& transform, float globalZ,
                              uint32_t drawing) {
    worldVertices_.assign(vertices.begin(), vertices.end());
    for (Vertex& vertex : worldVertices_) vertex.position = transform.transformPoint(vertex.position);
    if (isOutOfSight(worldVertices_)) return;

    Mesh& mesh = queue.mesh;
    const size_t firstIndex = mesh.indices.size();
    if (grid) {
        appendWarped(mesh, *grid, worldVertices_, indices);
    } else {
        const auto base = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), worldVertices_.begin(), worldVertices_.end());
        for (const uint16_t index : indices) mesh.indices.push_back(base + index);
    }
    claimIndicesFrom(firstIndex, material, globalZ, drawing);
}

void RenderPass::addCustom(float globalZ, std::function<void()> command, std::optional<uint64_t> digest) {
    Command& custom = newCommand(globalZ);
    custom.custom = std::move(command);
    custom.customDigest = digest;
}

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

RenderPass::Command& RenderPass::newCommand(float globalZ) {
    Command& command = queue.commands.emplace_back();
    command.globalZ = globalZ;
    command.order = static_cast<uint32_t>(queue.commands.size());
    return command;
}

void RenderPass::claimIndicesFrom(size_t firstIndex, const Material& material, float globalZ, uint32_t drawing) {
    const auto count = static_cast<uint32_t>(queue.mesh.indices.size() - firstIndex);
    if (count == 0) return;
    queue.pieces.push_back({static_cast<uint32_t>(firstIndex), count, drawing});
    if (!queue.commands.empty()) {
        Command& last = queue.commands.back();
        if (last.indexCount > 0 && last.globalZ == globalZ && last.material == material) {
            last.indexCount += count;
            ++last.pieceCount;
            return;
        }
    }
    Command& command = newCommand(globalZ);
    command.firstIndex = static_cast<uint32_t>(firstIndex);
    command.indexCount = count;
    command.firstPiece = static_cast<uint32_t>(queue.pieces.size() - 1);
    command.pieceCount = 1;
    command.material = material;
    command.keptTexture = material.texture;
    command.keptProgramState = material.programState;
}

}  // namespace engine
