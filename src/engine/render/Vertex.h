#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

/// The locations of "a_position", "a_color" and "a_texCoord" in every program.
enum VertexAttribute : unsigned { kAttributePosition = 0, kAttributeColor = 1, kAttributeTexCoord = 2 };

struct Vertex {
    Vec3 position;
    Color4B color;
    /// v = 0 is the texture's row 0: the top of a picture file, the bottom of a render target.
    Vec2 texCoord;
};

/// Corners in triangle-strip order.
using Quad = std::array<Vertex, 4>;
enum QuadCorner { kBottomLeft, kBottomRight, kTopLeft, kTopRight };

/// A quad over `area` whose bottom-left and top-right corners show the given texture coordinates.
Quad makeQuad(const Rect& area, Vec2 bottomLeftTexCoord, Vec2 topRightTexCoord, Color4B color);

/// The vertex colour that tints and fades a texture; a premultiplied one needs its colour scaled by the opacity too.
Color4B vertexColor(Color3B color, uint8_t opacity, bool premultiplied);

}  // namespace engine
