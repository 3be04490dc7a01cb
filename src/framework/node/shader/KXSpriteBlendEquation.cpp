/*
 * Wraps a sprite's drawing in a change of the GL blend equation. `visit` only queues the work: a
 * command that sets the equation, the sprite's own commands, and one that returns to addition for
 * whatever is drawn later.
 */
#include "framework/node/shader/KXSpriteBlendEquation.h"

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

namespace tavvy {

KXSpriteBlendEquation* KXSpriteBlendEquation::create(const std::string& file) {
    auto* sprite = engine::create<KXSpriteBlendEquation>();
    sprite->initWithFile(file);
    return sprite;
}

void KXSpriteBlendEquation::visit(Renderer& renderer, const Mat4& parentTransform) {
    // The commands run after this method has returned, so they hold a reference to the sprite.
    const RefPtr<KXSpriteBlendEquation> self = this;
    renderer.addCommand(
        getGlobalZOrder(), [self] { self->onBeforeVisitScissor(); }, std::nullopt, Renderer::CommandReach::StateOnly);
    const bool shortcuts = renderer.hasFillShortcuts();
    renderer.setFillShortcuts(shortcuts && equation_ == Equation::Add);
    KXSprite::visit(renderer, parentTransform);
    // Restored once the subtree is queued, so later nodes keep the renderer's former setting.
    renderer.setFillShortcuts(shortcuts);
    renderer.addCommand(
        getGlobalZOrder(), [self] { self->onAfterVisitScissor(); }, std::nullopt, Renderer::CommandReach::UndoesState);
}

void KXSpriteBlendEquation::onBeforeVisitScissor() {
    if (equation_ == Equation::Subtract) glBlendEquation(GL_FUNC_SUBTRACT);
    if (equation_ == Equation::ReverseSubtract) glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
}

void KXSpriteBlendEquation::onAfterVisitScissor() {
    if (equation_ != Equation::Add) glBlendEquation(GL_FUNC_ADD);
}

}  // namespace tavvy
