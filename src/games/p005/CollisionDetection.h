#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Program.h"
#include "framework/Prelude.h"

namespace tavvy {

/// Tells whether two sprites of one parent overlap, by their boxes or pixel for pixel.
class CollisionDetection {
public:
    static CollisionDetection* GetInstance();

    /// The pixel test draws into `scratch`, and sees only the part of the parent's space that this covers.
    /// It leaves both sprites with the default program and blending.
    bool areTheSpritesColliding(Sprite* a, Sprite* b, bool byPixels, RenderTexture* scratch);

private:
    CollisionDetection();
    /// Adds the sprite's shape to the target in one flat colour.
    void stamp(Sprite& sprite, RenderTexture& target, int red, int blue);

    RefPtr<Program> program_;
};

}  // namespace tavvy
