#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/ProgramState.h"
#include "framework/node/shader/KXSpriteBlendEquation.h"

namespace tavvy {

/// A sprite drawn through a fragment shader of its own. Make one with `KXSprite::createAs<Effect>(file)`.
class KXSpriteShader : public KXSpriteBlendEquation {
public:
    /// The program cached under `name`, built from the source only if there is none. It lasts as long as the process.
    static Program* addShader(const std::string& name, const char* fragmentSource);
    /// Null if it was never added.
    static Program* getShader(const std::string& name);

    /// The second picture of the effects that blend two, sampled like the sprite's own.
    void setMaskTexture(Texture* texture) { mask_ = texture; }

    using Sprite::initWithTexture;
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated = false) override;
    void draw(Renderer& renderer, const Mat4& transform) override;

protected:
    virtual const char* getShaderName() const = 0;
    virtual const char* getShaderFrag() const = 0;
    /// Hook: the sprite has been given its texture, and not yet its program.
    virtual void onInit() {}
    /// Hook: the sprite has been given its program.
    virtual void onInitShaderEnded() {}
    /// Hook: sets the effect's uniforms, just before each draw.
    virtual void onDrawBindParameters(ProgramState& state) {}
    virtual void onDraw();

    /// In pixels; 1 × 1 without a texture.
    Size getTextureSize() const;
    /// One pixel as a fraction of the texture.
    Vec2 getTexelSize() const;

private:
    using ProgramCache = std::unordered_map<std::string, RefPtr<Program>>;
    static inline ProgramCache s_glProgramCache;

    RefPtr<Texture> mask_;
};

}  // namespace tavvy
