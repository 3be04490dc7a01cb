#pragma once

#include <vector>

#include "engine/render/Vertex.h"

namespace engine {

/// Indexed triangles.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

}  // namespace engine
