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

/// The vertex at `fraction` of a parallelogram's width and height, from its bottom left and in that corner's colour.
Vertex pointOnQuad(const Quad& quad, Vec2 fraction);
/// The part of a parallelogram between two such points.
Quad partOfQuad(const Quad& quad, Vec2 from, Vec2 to);

/// The product of two values for which 255 means 1, rounded.
constexpr uint8_t multiplyBytes(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

Color4B multiplyColors(Color4B a, Color4B b);
/// `from` at 0, `to` at 1.
Color4B mixColors(Color4B from, Color4B to, float t);

/// The vertex colour that tints and fades a texture; a premultiplied one needs its colour scaled by the opacity too.
Color4B vertexColor(Color3B color, uint8_t opacity, bool premultiplied);

}  // namespace engine
