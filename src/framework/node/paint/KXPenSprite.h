#pragma once

#include "engine/nodes/Sprite.h"
#include "framework/Prelude.h"

namespace tavvy {

/// A brush's stamp. While the canvases' render queue is switched off, it draws the moment it is visited.
class KXPenSprite : public Sprite {
public:
    static KXPenSprite* create(const std::string& file);
    static KXPenSprite* createWithTexture(Texture* texture);

    void draw(Renderer& renderer, const Mat4& transform) override;
};

}  // namespace tavvy
