// The picture: its targets, its size, its copies and its undo snapshots.

#include "framework/node/paint/KXCanvas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/node/Notify.h"
#include "framework/node/paint/PaintTarget.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

// Pen layers lie above the temporary stroke and below the pen itself, which stays on top of
// everything painted.
enum ZOrder { kPictureZ = 0, kTemporaryZ = 10, kFirstPenLayerZ = 98, kSecondPenLayerZ = 99, kPenZ = 100 };

template <class Child>
void discard(Child*& child) {
    // The pointer is cleared before the child is removed, so no member is left pointing at a node
    // that the removal may have freed.
    if (child) std::exchange(child, nullptr)->removeFromParent();
}

void logUndo(const char* function, const char* message, int count) {
    logDebug("KXUtils", "%s: %s %d", function, message, count);
}

}  // namespace

KXCanvas* KXCanvas::create(float width, float height) {
    auto* canvas = engine::create<KXCanvas>();
    canvas->setCanvasSize(static_cast<int>(width), static_cast<int>(height));
    // A refused size leaves the picture null. So does 0 x 0, which equals the starting size and
    // makes `setCanvasSize` return early.
    return canvas->picture_ ? canvas : nullptr;
}

bool KXCanvas::init() {
    if (!KXLayer::init()) return false;
    KXUtils::randomize();
    return true;
}

void KXCanvas::setPen(KXPen* pen) {
    // Without this test, setting the same pen again would remove it, and perhaps free it, before
    // adding it back.
    if (pen == pen_) return;
    discard(pen_);
    pen_ = pen;
    if (pen) addChild(pen, kPenZ);
}

// ---- Targets ----

void KXCanvas::setCanvasSize(int width, int height) {
    if (width == width_ && height == height_) return;
    // The new size must be in place before `recreateRender`, which reads it from the members; the
    // former one is kept to be put back on failure.
    const int formerWidth = std::exchange(width_, width);
    const int formerHeight = std::exchange(height_, height);
    if (!recreateRender(true)) {
        logError("A canvas can't be %d x %d pixels", width, height);
        width_ = formerWidth;
        height_ = formerHeight;
        return;
    }
    // A new size resets the start area to the whole picture, so a custom touch rectangle has to be
    // set after the size.
    settings_.startRect = {{}, getCanvasSize()};
    setContentSize(getCanvasSize());
    if (isUndoAble()) clearUndo(true);
}

RenderTexture* KXCanvas::_createRender() const {
    RenderTexture* target = RenderTexture::create(width_, height_);
    if (target) target->setPosition(middle());
    return target;
}

RenderTexture* KXCanvas::addHiddenRender(int z) {
    RenderTexture* target = _createRender();
    target->setVisible(false);
    addChild(target, z);
    return target;
}

bool KXCanvas::recreateRender(bool flip) {
    // Made before anything is discarded, so a failure leaves the old picture and its layers as
    // they were.
    RenderTexture* fresh = _createRender();
    if (!fresh) return false;
    // Holds the texture beyond the removal of its render target, until it has been drawn into the
    // new one.
    const RefPtr<Texture> formerPicture = picture_ ? picture_->getTexture() : nullptr;
    discard(picture_);
    picture_ = fresh;
    addChild(picture_, kPictureZ);
    if (formerPicture) drawTexture(formerPicture, flip);
    recreateTempRender();
    // Pen layers are made on demand, so they are only replaced if they already exist.
    if (firstPenLayer_) recreatePenRender();
    return true;
}

void KXCanvas::createTempRender() {
    if (!temporary_) temporary_ = addHiddenRender(kTemporaryZ);
}

void KXCanvas::recreateTempRender() {
    discard(temporary_);
    createTempRender();
}

void KXCanvas::createPenRender() {
    // Both layers are made and discarded together, so the first one stands for the pair.
    if (firstPenLayer_) return;
    firstPenLayer_ = addHiddenRender(kFirstPenLayerZ);
    secondPenLayer_ = addHiddenRender(kSecondPenLayerZ);
}

void KXCanvas::recreatePenRender() {
    // Both pointers have to be null before `createPenRender`, which otherwise returns early and
    // keeps layers of the old size.
    discard(firstPenLayer_);
    discard(secondPenLayer_);
    createPenRender();
}

// ---- The picture ----

void KXCanvas::clear(float r, float g, float b, float a) {
    if (!picture_) return;
    if (!s_useRenderQueueMode) renderNow();
    wipe(*picture_, {r, g, b, a});
}

void KXCanvas::clearWithRandomColor() {
    const int choices = static_cast<int>(canvasColors_.size());
    const Color4F color = choices > 0 ? Color4F(Color4B(canvasColors_[KXUtils::randomInt(choices)]))
                                      : Color4F{Random::cUnit(), Random::cUnit(), Random::cUnit(), 1};
    // Alpha is fixed at 1 here, whichever way the colour was chosen.
    clear(color.r, color.g, color.b, 1);
}

void KXCanvas::beginRenderVisit() {
    if (picture_) picture_->begin();
}

void KXCanvas::endRenderVisit(bool) {
    if (picture_) picture_->end();
}

void KXCanvas::drawNode(Node& node) {
    if (!picture_) return;
    beginRenderVisit();
    node.visit();
    endRenderVisit();
    // Rendering at once means the node, and any texture it shows, is no longer needed by the queue
    // on return. `recreateRender` relies on this when it lets go of the former texture.
    renderNow();
}

void KXCanvas::drawSprite(Node* sprite, Vec2 position) {
    // Moves the caller's node and leaves it there; the position is in the picture's pixels.
    sprite->setPosition(position);
    drawNode(*sprite);
}

/// Centred. The texture of a render target needs `flip` to stand upright.
void KXCanvas::drawTexture(Texture* texture, bool flip) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    if (flip) sprite->setScaleY(-1);
    drawSprite(sprite, middle());
}

Sprite* KXCanvas::getCanvasSprite() const { return picture_ ? picture_->getSprite() : nullptr; }

/// Reading or replacing pixels takes effect at once, and must not overtake a clear or a visit that is still queued.
RenderTexture* KXCanvas::finishedPicture() const {
    renderNow();
    return picture_;
}

RefPtr<Image> KXCanvas::getCanvasImageNew() const { return picture_ ? finishedPicture()->newImage(true) : nullptr; }

void KXCanvas::readCanvasImage(Image* image) const {
    if (picture_) finishedPicture()->readImage(image);
}

// ---- Undo ----

void KXCanvas::setEnableUndo(bool on, std::int64_t depth, RefVector<Image> snapshots) {
    // Even when switching on, the former snapshots go first, without an event.
    releaseUndoTextures();
    if (!on) return;
    // A depth of 0 would read as switched off, so 0 or -3 becomes 1.
    undoDepth_ = std::max<std::int64_t>(depth, 1);
    snapshots_ = std::move(snapshots);
}

void KXCanvas::pushUndo() {
    if (!isEnableUndo()) return;
    // Read before the oldest snapshot is dropped, so a failed read loses no history. The rows are
    // left bottom first, the order in which `undo` puts them back.
    const RefPtr<Image> snapshot = picture_ ? finishedPicture()->newImage(false) : nullptr;
    if (!snapshot) {
        logDebug("KXUtils", "%s: %s", "pushUndo", "get render image failed.");
        return;
    }
    // Decided before the erase, because the event below still needs it. With a depth of 3 and 3
    // held, the oldest goes, the count falls to 2 and returns to 3, and listeners hear
    // `PushedDroppingOldest`.
    const bool full = getUndoSize() >= undoDepth_;
    if (full) {
        snapshots_.erase(snapshots_.begin());
        logUndo("pushUndo", "pop first:", getUndoSize());
    }
    snapshots_.push_back(snapshot);
    doEventUndoChanged(full ? CanvasUndoType::PushedDroppingOldest : CanvasUndoType::Pushed);
    logUndo("pushUndo", "push undo:", getUndoSize());
}

bool KXCanvas::undo() {
    if (!isUndoAble() || !picture_) return false;
    logUndo("undo", "undo:", getUndoSize());
    finishedPicture()->replaceWithImage(snapshots_.back());
    snapshots_.pop_back();
    // Announced after the pop, so a listener that asks for the undo size sees the new count.
    doEventUndoChanged(CanvasUndoType::Undone);
    return true;
}

void KXCanvas::clearUndo(bool announce) {
    if (!isEnableUndo()) return;
    snapshots_.clear();
    if (announce) doEventUndoChanged(CanvasUndoType::Cleared);
}

void KXCanvas::releaseUndoTextures() {
    // Has to come before the depth is zeroed, since `clearUndo` does nothing once undo is off and
    // the snapshots would stay.
    clearUndo(false);
    undoDepth_ = 0;
}

void KXCanvas::doEventUndoChanged(CanvasUndoType type) { notify(onUndoChanged_, this, type); }

// ---- Copies ----

void KXCanvas::cloneTo(KXCanvas* canvas) const {
    // Wiped first, or the other canvas's former picture would remain around the new one. The other
    // canvas keeps its size, and the copy is drawn centred in it.
    canvas->clear(0, 0, 0, 0);
    if (picture_) canvas->drawTexture(picture_->getTexture(), true);
    canvas->setPen(pen_ ? pen_->clone() : nullptr);
}

KXBase* KXCanvas::clone(bool copyTouch, bool deep) {
    // Made without `create`, which gives null for a canvas that has no picture; such a canvas can
    // still be copied.
    auto* copy = engine::create<KXCanvas>();
    copy->setCanvasSize(width_, height_);
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copyProperties(this, copy, copyTouch);
    cloneTo(copy);
    // Comes after `setCanvasSize`, which would overwrite the copied start area with the whole
    // picture.
    copy->settings_ = settings_;
    copy->settings_.offsetInNodeSpace = true;
    // The copy takes over the depth but starts with no snapshots. While undo is off this passes a
    // depth of 0, which is ignored.
    copy->setEnableUndo(isEnableUndo(), undoDepth_);
    if (copyTouch) {
        copy->strokeCallbacks_ = strokeCallbacks_;
        copy->onUndoChanged_ = onUndoChanged_;
    }
    cloneSubNodes(this, copy, copyTouch, deep);
    return copy;
}

}  // namespace tavvy
