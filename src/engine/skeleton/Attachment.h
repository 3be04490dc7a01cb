#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/skeleton/Affine.h"
#include "engine/skeleton/Atlas.h"

namespace engine {

/// What a slot can show: triangles textured from one atlas region.
struct Attachment {
    enum class Kind { Region, Mesh, WeightedMesh };

    /// One bone's pull on one vertex of a weighted mesh.
    struct Influence {
        int vertex = 0;
        int bone = 0;
        float weight = 0;
        /// The vertex in that bone's space.
        Vec2 position;
    };

    /// The region's unstripped picture, stretched over a box of `size` whose centre lies at `placement`.
    static Attachment makeRegion(std::string name, const AtlasRegion& region, const Placement& placement, Size size);

    std::string name;
    Kind kind = Kind::Region;
    AtlasRegion region;
    /// These two describe the box of a region.
    Placement placement;
    Size size;

    /// In the space of the slot's bone; a weighted mesh is placed by its influences instead.
    std::vector<Vec2> vertices;
    std::vector<Influence> influences;
    std::vector<Vec2> texCoords;
    std::vector<std::uint16_t> triangles;
};

}  // namespace engine
