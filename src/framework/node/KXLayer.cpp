/*
 * Clips a layer by putting two renderer commands round its visit: the first sets the GL scissor
 * box, the second puts back what was there before. The clip rectangle goes from node space to
 * world space and then to frame pixels, or on to capture pixels while the screen is being
 * captured. The remaining methods gather the children's rectangles and pass picture loading down
 * to the framework children.
 */
#include "framework/node/KXLayer.h"

#include <algorithm>

#include "engine/core/Digest.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

/// Beyond any real edge.
constexpr float kFarEdge = 99999;
/// Ending a clip restores the one outside, so it always does the same.
constexpr uint64_t kEndOfClipDigest = 0x636c6970;

// No value means that the test is off, which differs from an empty box: that one would cut
// everything away.
std::optional<Rect> readScissor() {
    if (!glIsEnabled(GL_SCISSOR_TEST)) return std::nullopt;
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    return Rect{box[0], box[1], box[2], box[3]};
}

void applyScissor(const std::optional<Rect>& box) {
    if (!box) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // The casts drop fractions, so an edge at 10.7 becomes 10.
    glScissor(static_cast<GLint>(box->origin.x), static_cast<GLint>(box->origin.y),
              static_cast<GLsizei>(box->size.width), static_cast<GLsizei>(box->size.height));
}

Rect scaled(const Rect& rect, float x, float y) {
    return {rect.origin.x * x, rect.origin.y * y, rect.size.width * x, rect.size.height * y};
}

}  // namespace

KXLayer* KXLayer::create() { return engine::create<KXLayer>(); }

// ---- Clipping ----

void KXLayer::setClipArea(const Rect& rect, bool inParentSpace) {
    // Setting an area also turns clipping on. setClipEnabled(false) turns it off and keeps the
    // rectangle.
    clipEnabled_ = true;
    clipRect_ = rect;
    clipInParentSpace_ = inParentSpace;
}

void KXLayer::visit(Renderer& renderer, const Mat4& parentTransform) {
    if (!clipEnabled_) {
        KXDecoratedCarrier::visit(renderer, parentTransform);
        return;
    }
    // The commands hold the layer, so it lives until the renderer has let go of them.
    const RefPtr<KXLayer> self = this;
    renderer.addCommand(
        getGlobalZOrder(), [self] { self->onBeforeVisitScissor(); }, clipDigest(), Renderer::CommandReach::StateOnly);
    KXDecoratedCarrier::visit(renderer, parentTransform);
    renderer.addCommand(
        getGlobalZOrder(), [self] { self->onAfterVisitScissor(); }, kEndOfClipDigest,
        Renderer::CommandReach::UndoesState);
}

uint64_t KXLayer::clipDigest() const {
    // Takes in the box and the capture settings, so the digest changes when the layer moves or a
    // capture starts, though the command itself looks the same.
    const Rect box = clipInFrame();
    Digest digest;
    digest.add(box.origin.x).add(box.origin.y).add(box.size.width).add(box.size.height);
    digest.add(KXUtils::s_isCaptureScreen).add(KXUtils::s_isCaptureScreenFrameSize);
    digest.add(KXUtils::s_isCaptureScreenOffset.x).add(KXUtils::s_isCaptureScreenOffset.y);
    return digest.get();
}

void KXLayer::onBeforeVisitScissor() {
    // Read before applyScissor overwrites it; onAfterVisitScissor needs it.
    outerScissorBox_ = readScissor();
    if (KXUtils::s_isCaptureScreen) {
        // Built from the box of the last draw on screen, which already includes the outer clip.
        // scissorBox_ is left alone here.
        applyScissor(clipInCapture());
        return;
    }
    // A nested clip can only narrow the outer one: 50 to 150 inside 0 to 100 leaves 50 to 100.
    scissorBox_ = outerScissorBox_ ? clipInFrame().intersection(*outerScissorBox_) : clipInFrame();
    applyScissor(scissorBox_);
}

void KXLayer::onAfterVisitScissor() {
    Director::instance().getRenderer().setStandardViewport();
    // If no clip was in force before, this turns the test off again.
    applyScissor(outerScissorBox_);
}

Rect KXLayer::getClipAreaInWorld() const {
    const Node* space = clipInParentSpace_ ? getParent() : this;
    // Without a parent, a rectangle in parent space is taken as world coordinates.
    return space ? space->getNodeToWorldTransform().transformRect(clipRect_) : clipRect_;
}

Rect KXLayer::clipInFrame() const {
    const View& view = Director::instance().getView();
    // Scales first, because the viewport's origin is in frame pixels already. World x 100 at scale
    // 2 with the origin at 40 gives 240.
    Rect box = scaled(getClipAreaInWorld(), view.getScaleX(), view.getScaleY());
    box.origin += view.getViewport().origin;
    return box;
}

Rect KXLayer::clipInCapture() const {
    const View& view = Director::instance().getView();
    Rect box = scissorBox_;
    // Undoes clipInFrame in reverse order: 240 - 40 = 200, then 200 / 2 = 100, then the offset is
    // added. A capture at frame size skips the division and stays at 200.
    box.origin -= view.getViewport().origin;
    if (!KXUtils::s_isCaptureScreenFrameSize) box = scaled(box, 1 / view.getScaleX(), 1 / view.getScaleY());
    box.origin += KXUtils::s_isCaptureScreenOffset;
    return box;
}

// ---- Rectangles ----

Rect KXLayer::getSelfRectInWorld() const { return getNodeToWorldTransform().transformRect(getSelfRectInNode()); }

Rect KXLayer::getContentRectInWorld() const {
    if (getChildren().empty()) return getSelfRectInWorld();

    // The edges start inside out, so the first child replaces them. Children at x 10 to 30 and 25
    // to 60 give a left edge of 10 and a width of 50.
    Vec2 low{kFarEdge, kFarEdge};
    Vec2 high = -low;
    initContentRectInWorldEdge(&low.x, &low.y, &high.x, &high.y);
    for (const KXBase* child : getKXChildren()) {
        const Rect rect = child->getContentRectInWorld();
        low = {std::min(low.x, rect.getMinX()), std::min(low.y, rect.getMinY())};
        high = {std::max(high.x, rect.getMaxX()), std::max(high.y, rect.getMaxY())};
    }
    // An untouched left edge means that no framework child was found and the hook didn't move it;
    // plain engine nodes don't count.
    return low.x == kFarEdge ? getSelfRectInWorld() : Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// Takes upright bounds a second time, so for a rotated layer the result can be larger than what
// the children cover.
Rect KXLayer::getContentRectInNode() const { return getWorldToNodeTransform().transformRect(getContentRectInWorld()); }

// ---- The children's pictures ----

void KXLayer::spriteTexture(bool load, bool async) {
    setVisible(load);
    // The calls are virtual, so a child layer passes them on to its own children.
    for (KXBase* child : getKXChildren()) {
        if (load) {
            child->loadSpriteTexture(async);
        } else {
            child->unloadSpriteTexture();
        }
    }
}

void KXLayer::loadSpriteTextureAddSuffix(const std::string& separator, const std::string& suffix, bool async) {
    for (KXBase* child : getKXChildren()) child->loadSpriteTextureAddSuffix(separator, suffix, async);
}

void KXLayer::loadSpriteTextureRemoveSuffix(const std::string& separator, bool async) {
    for (KXBase* child : getKXChildren()) child->loadSpriteTextureRemoveSuffix(separator, async);
}

KXBase* KXLayer::clone(bool copyTouch, bool deep) {
    // Makes a plain KXLayer, so a subclass that wants copies of its own type has to override this.
    KXLayer* copy = create();
    copy->setContentSize(getContentSize());
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copyProperties(this, copy, copyTouch);
    cloneContentTo(*copy, copyTouch, deep);
    return copy;
}

}  // namespace tavvy
