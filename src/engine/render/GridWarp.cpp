#include "engine/render/GridWarp.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Axis = float Vec3::*;

/// A convex piece of a triangle. Four cuts leave at most seven corners; the rest is room for rounding.
struct Piece {
    void add(const Vertex& vertex) {
        if (count < corners.size()) corners[count++] = vertex;
    }

    std::array<Vertex, 10> corners;
    size_t count = 0;
};

/// Neighbouring triangles must get the very same point on their shared edge, so callers pass the lower end first.
Vertex crossing(const Vertex& low, const Vertex& high, Axis axis, float line) {
    const float t = (line - low.position.*axis) / (high.position.*axis - low.position.*axis);
    Vertex vertex{low.position + (high.position - low.position) * t, mixColors(low.color, high.color, t),
                  low.texCoord + (high.texCoord - low.texCoord) * t};
    vertex.position.*axis = line;
    return vertex;
}

/// Returns the part of `piece` below the line and leaves the part above it.
Piece cutOff(Piece& piece, Axis axis, float line) {
    Piece below, above;
    for (size_t i = 0; i < piece.count; ++i) {
        const Vertex& from = piece.corners[i];
        const Vertex& to = piece.corners[(i + 1) % piece.count];
        const float start = from.position.*axis, end = to.position.*axis;
        if (start <= line) below.add(from);
        if (start >= line) above.add(from);
        if (std::min(start, end) < line && line < std::max(start, end)) {
            const Vertex cut = start < end ? crossing(from, to, axis, line) : crossing(to, from, axis, line);
            below.add(cut);
            above.add(cut);
        }
    }
    piece = above;
    return below;
}

/// Hands `take` the slices of `piece` between the lines at 0, step, ... cells × step.
template <class Take>
void slice(Piece piece, Axis axis, float step, int cells, Take take) {
    float low = INFINITY, high = -INFINITY;
    for (size_t i = 0; i < piece.count; ++i) {
        low = std::min(low, piece.corners[i].position.*axis);
        high = std::max(high, piece.corners[i].position.*axis);
    }
    for (int index = 0; index <= cells && index * step < high; ++index) {
        if (index * step > low) take(cutOff(piece, axis, index * step));
    }
    take(piece);
}

void appendMoved(Mesh& mesh, const Grid& grid, const Piece& piece) {
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (uint32_t i = 0; i < piece.count; ++i) {
        Vec3& position = mesh.vertices.emplace_back(piece.corners[i]).position;
        position = position + grid.getDisplacementAt({position.x, position.y});
        if (i >= 2) mesh.indices.insert(mesh.indices.end(), {first, first + i - 1, first + i});
    }
}

}  // namespace

void appendWarped(Mesh& mesh, const Grid& grid, std::span<const Vertex> vertices, std::span<const uint16_t> indices) {
    const Size cell = grid.getCellSize();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Piece triangle{{vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]}, 3};
        slice(triangle, &Vec3::y, cell.height, grid.getRows(), [&](const Piece& row) {
            slice(row, &Vec3::x, cell.width, grid.getColumns(),
                  [&](const Piece& piece) { appendMoved(mesh, grid, piece); });
        });
    }
}

}  // namespace engine
