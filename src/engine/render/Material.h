#pragma once

#include "engine/core/Color.h"

namespace engine {

class ProgramState;
class Texture;

/// How triangles are drawn. Neighbours in the queue with equal materials share one draw call.
struct Material {
    /// Null draws the vertex colours alone.
    Texture* texture = nullptr;
    BlendFunc blend;
    /// Null is the default program.
    ProgramState* programState = nullptr;
    /// A promise that every fragment replaces what lies under it, so that blending can be skipped.
    bool opaque = false;
    /// Keeps a picture of opaque white vertices apart from tinted neighbours, whose batch would be drawn with the tint:
    /// for a large one, skipping it is worth a draw call of its own. Any batch without a tint skips it.
    bool untinted = false;
    bool depthTest = false;
    /// Set by the renderer where each pixel's centre falls on a texel's centre, so that the nearest texel will do.
    bool texelsOnPixels = false;

    bool operator==(const Material&) const = default;
};

/// Whether a texel with nothing in it leaves the pixel under it as it was, when blended by `blend` with addition.
inline bool blankTexelsChangeNothing(const BlendFunc& blend) {
    return blend.dst == BlendFunc::kOneMinusSrcAlpha || blend.dst == BlendFunc::kOne;
}

}  // namespace engine
