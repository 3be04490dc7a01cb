#pragma once

#include <span>

#include "engine/render/Grid.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Cuts world-space triangles along the grid's lines, moves the pieces with their cells and appends them to `mesh`.
/// What lies outside the grid moves with the nearest edge.
void appendWarped(Mesh& mesh, const Grid& grid, std::span<const Vertex> vertices, std::span<const uint16_t> indices);

}  // namespace engine
