/*
 * Brackets drawing into a render texture, or clearing it, with the queue mode that KXCanvas asks
 * for, and leaves the texture in queued mode afterwards. Each beginPainting needs its endPainting,
 * which alone restores that mode.
 */
#include "framework/node/paint/PaintTarget.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/node/paint/KXCanvas.h"

namespace tavvy {

void beginPainting(RenderTexture& target) {
    target.setQueueRenderMode(KXCanvas::isUseRenderQueueMode());
    target.begin();
}

void endPainting(RenderTexture& target) {
    target.end();
    target.setQueueRenderMode(true);
}

void wipe(RenderTexture& target, Color4F color) {
    target.setQueueRenderMode(KXCanvas::isUseRenderQueueMode());
    target.clear(color.r, color.g, color.b, color.a);
    target.setQueueRenderMode(true);
}

void renderNow() { Director::instance().getRenderer().render(); }

}  // namespace tavvy
