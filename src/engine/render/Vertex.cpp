/*
 * Builds quads, cuts parts out of them and does the byte arithmetic of vertex colours.
 * `partOfQuad` gets its corners from `pointOnQuad`, so the part has the bottom-left colour
 * throughout.
 */
#include "engine/render/Vertex.h"

namespace engine {

Quad makeQuad(const Rect& area, Vec2 bottomLeftTexCoord, Vec2 topRightTexCoord, Color4B color) {
    return {{
        {{area.getMinX(), area.getMinY(), 0}, color, bottomLeftTexCoord},
        {{area.getMaxX(), area.getMinY(), 0}, color, {topRightTexCoord.x, bottomLeftTexCoord.y}},
        {{area.getMinX(), area.getMaxY(), 0}, color, {bottomLeftTexCoord.x, topRightTexCoord.y}},
        {{area.getMaxX(), area.getMaxY(), 0}, color, topRightTexCoord},
    }};
}

// Interpolates along the two edges that leave the bottom-left corner. The top-right vertex is
// never read, which is why the quad must be a parallelogram.
Vertex pointOnQuad(const Quad& quad, Vec2 fraction) {
    const Vertex& origin = quad[kBottomLeft];
    const Vertex& right = quad[kBottomRight];
    const Vertex& up = quad[kTopLeft];
    return {
        origin.position + (right.position - origin.position) * fraction.x +
            (up.position - origin.position) * fraction.y,
        origin.color,
        origin.texCoord + (right.texCoord - origin.texCoord) * fraction.x +
            (up.texCoord - origin.texCoord) * fraction.y,
    };
}

Quad partOfQuad(const Quad& quad, Vec2 from, Vec2 to) {
    return {pointOnQuad(quad, from), pointOnQuad(quad, {to.x, from.y}), pointOnQuad(quad, {from.x, to.y}),
            pointOnQuad(quad, to)};
}

Color4B multiplyColors(Color4B a, Color4B b) {
    return {multiplyBytes(a.r, b.r), multiplyBytes(a.g, b.g), multiplyBytes(a.b, b.b), multiplyBytes(a.a, b.a)};
}

Color4B mixColors(Color4B from, Color4B to, float t) {
    if (from == to) return from;
    // Adding 0.5 before the cast rounds to the nearest: halfway from 0 to 255 is 127.5, which
    // gives 128.
    const auto mix = [t](uint8_t a, uint8_t b) { return static_cast<int>(a + (b - a) * t + 0.5f); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

Color4B vertexColor(Color3B color, uint8_t opacity, bool premultiplied) {
    if (!premultiplied) return Color4B(color, opacity);
    // At opacity 128 a red of 200 becomes (200 * 128 + 127) / 255 = 100.
    return multiplyColors(Color4B(color), {opacity, opacity, opacity, opacity});
}

}  // namespace engine
