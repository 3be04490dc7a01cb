/*
 * Gives each sprite a program that is built once per name and shared through a static cache.
 * initWithTexture attaches a new ProgramState for it, and `draw` queues a command ahead of the
 * sprite's own drawing, which sets the mask and the effect's uniforms.
 */
#include "framework/node/shader/KXSpriteShader.h"

#include "engine/render/Renderer.h"

namespace tavvy {

Program* KXSpriteShader::addShader(const std::string& name, const char* fragmentSource) {
    // The brackets add a null entry for a new name. The first source given under a name stays; a
    // different one passed later is ignored.
    RefPtr<Program>& program = s_glProgramCache[name];
    if (!program) program = Program::create(Program::kSpriteVertexSource, fragmentSource);
    return program;
}

Program* KXSpriteShader::getShader(const std::string& name) {
    const auto found = s_glProgramCache.find(name);
    return found == s_glProgramCache.end() ? nullptr : found->second.get();
}

bool KXSpriteShader::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!KXSpriteBlendEquation::initWithTexture(texture, rect, rotated)) return false;
    onInit();
    setProgramState(ProgramState::create(addShader(getShaderName(), getShaderFrag())));
    onInitShaderEnded();
    return true;
}

void KXSpriteShader::draw(Renderer& renderer, const Mat4& transform) {
    renderer.addCommand(getGlobalZOrder(), [self = RefPtr(this)] { self->onDraw(); });
    KXSpriteBlendEquation::draw(renderer, transform);
}

void KXSpriteShader::onDraw() {
    ProgramState* state = getProgramState();
    if (!state) return;
    if (mask_) state->setUniform("u_mask", mask_);
    onDrawBindParameters(*state);
}

Size KXSpriteShader::getTextureSize() const { return getTexture() ? getTexture()->getContentSize() : Size{1, 1}; }

Vec2 KXSpriteShader::getTexelSize() const { return {1 / getTextureSize().width, 1 / getTextureSize().height}; }

}  // namespace tavvy
