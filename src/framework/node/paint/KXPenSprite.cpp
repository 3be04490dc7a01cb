/*
 * Creates a brush's stamps and draws them either through the renderer's queue or at once, as the
 * canvases' mode says. The mode is asked for at creation, to choose the program, and again at
 * every draw.
 */
#include "framework/node/paint/KXPenSprite.h"

#include "engine/render/ProgramState.h"
#include "framework/node/paint/KXCanvas.h"

namespace tavvy {
namespace {

KXPenSprite* blankStamp() {
    auto* stamp = engine::create<KXPenSprite>();
    if (!KXCanvas::isUseRenderQueueMode()) stamp->setProgramState(ProgramState::create(Program::BuiltIn::LocalSprite));
    return stamp;
}

}  // namespace

KXPenSprite* KXPenSprite::create(const std::string& file) {
    KXPenSprite* stamp = blankStamp();
    return stamp->initWithFile(file) ? stamp : nullptr;
}

KXPenSprite* KXPenSprite::createWithTexture(Texture* texture) {
    KXPenSprite* stamp = blankStamp();
    // Null for a missing texture, which is tested before it is used.
    return texture && stamp->initWithTexture(texture) ? stamp : nullptr;
}

void KXPenSprite::draw(Renderer& renderer, const Mat4& transform) {
    if (KXCanvas::isUseRenderQueueMode()) {
        Sprite::draw(renderer, transform);
    } else {
        drawNow(renderer, transform);
    }
}

}  // namespace tavvy
