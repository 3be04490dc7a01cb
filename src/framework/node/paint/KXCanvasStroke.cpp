// From a finger to a stroke, and from a stroke into the picture.

#include "framework/node/Notify.h"
#include "framework/node/paint/KXCanvas.h"
#include "framework/node/paint/KXPenDouble.h"
#include "framework/node/paint/PaintTarget.h"

namespace tavvy {
namespace {

/// A stroke that will be smoothed takes no point nearer than this to the last.
constexpr float kSmoothPointDistance = 5;

}  // namespace

void KXCanvas::setTouchDrawEnabled(bool enabled, bool temporaryOnly, bool smoothLine, bool noMoveDraw) {
    settings_.enabled = enabled;
    settings_.temporaryOnly = temporaryOnly;
    settings_.smoothLine = smoothLine;
    settings_.noMoveDraw = noMoveDraw;
}

void KXCanvas::setTouchDrawOffset(Vec2 offset, bool inNodeSpace) {
    settings_.offset = offset;
    settings_.offsetInNodeSpace = inNodeSpace;
}

// With `offsetInNodeSpace` the offset is added after the conversion, so it counts in the canvas's
// own units; otherwise it shifts the touch's location first and is converted along with it.
// `flipY` then mirrors the result: on a canvas 600 high, y = 100 becomes 500.
Vec2 KXCanvas::touchPoint(const Touch* touch) const {
    const Vec2 point = settings_.offsetInNodeSpace ? convertTouchToNodeSpace(touch) + settings_.offset
                                                   : convertToNodeSpace(touch->getLocation() + settings_.offset);
    return settings_.flipY ? Vec2{point.x, getCanvasSize().height - point.y} : point;
}

// ---- The canvas's own touches ----

void KXCanvas::onEnter() {
    KXLayer::onEnter();
    addTouchEventListener(true, false);
}

void KXCanvas::onExit() {
    removeTouchEventListener();
    abandonOwnStroke();
    KXLayer::onExit();
}

bool KXCanvas::touchBegan(Touch* touch, Event* event) {
    // An open stroke turns every further touch away, so a second finger can't mix its points into
    // the first one's line.
    if (!settings_.enabled || !isEnabled() || drawing_) return false;
    // The start is tested with the offset and the flip already applied, so `startRect` is in the
    // same coordinates as the stroke's points.
    if (!settings_.startsOutside && !settings_.startRect.containsPoint(touchPoint(touch))) return false;
    KXLayer::touchBegan(touch, event);
    ownStroke_ = true;
    doTouchBegan(touch);
    return true;
}

void KXCanvas::touchMoved(Touch* touch, Event* event) {
    if (!settings_.enabled || !ownStroke_) return;
    KXLayer::touchMoved(touch, event);
    doTouchMoved(touch);
}

void KXCanvas::touchEnded(Touch* touch, Event* event) {
    // If drawing was switched off in mid-stroke, the line is closed through `abandonOwnStroke` and
    // the `ended` callback stays out.
    if (!ownStroke_) return;
    if (settings_.enabled) {
        ownStroke_ = false;
        KXLayer::touchEnded(touch, event);
        doTouchEnded(touch);
    } else {
        cancelThisTouch(touch);
        abandonOwnStroke();
    }
}

/// Closes, without any callback, a stroke that would otherwise stay open and keep every later one out.
void KXCanvas::abandonOwnStroke() {
    // The order of the two tests counts: `drawing_` is left alone when the open stroke didn't come
    // from the canvas's own touches, since whoever called `doTouchBegan` has to end it.
    if (std::exchange(ownStroke_, false) && std::exchange(drawing_, false)) endContinuousLine(true);
}

// ---- Strokes ----

void KXCanvas::doTouchBegan(Touch* touch) {
    if (!canPaint()) return;
    // A callback may release the canvas; this reference holds it until the method returns.
    const RefPtr<KXCanvas> keepAlive = this;
    drawing_ = true;
    const Vec2 point = touchPoint(touch);
    // The listener runs before the undo step and before the first stamp, so a brush or mode that
    // it sets already holds for this stroke. The first point is computed by then and no longer
    // changes.
    notify(strokeCallbacks_.began, this, touch);
    pushUndo();

    lastPoint_ = point;
    // A smoothed stroke is painted twice, roughly under the finger and again in `redrawSmoothly`.
    // The second pass needs all the points and the brush's colour state as it was before the first
    // stamp.
    if (settings_.smoothLine && pen_) {
        strokePoints_ = {point};
        keyPoints_.clear();
        pen_->backupPenColor();
    }
    beginContinuousLine(true);
    beginDraw();
    drawPoint(point);
    endDraw();
    notify(strokeCallbacks_.beganAfter, this, touch);
}

void KXCanvas::doTouchMoved(Touch* touch) {
    if (!canPaint() || settings_.noMoveDraw) return;
    const Vec2 point = touchPoint(touch);
    if (settings_.smoothLine) {
        // The distance is measured from the last point taken, so small moves add up: after two
        // moves of 3 in one direction it is 6, and the second one is taken.
        if (point.distance(lastPoint_) < kSmoothPointDistance) return;
        strokePoints_.push_back(point);
    }
    beginDraw();
    drawLine(lastPoint_, point);
    endDraw();
    lastPoint_ = point;
    notify(strokeCallbacks_.drawing, this, touch);
}

void KXCanvas::doTouchEnded(Touch* touch) {
    const RefPtr<KXCanvas> keepAlive = this;
    if (canPaint()) {
        // The line is closed first, so that the listener finds the finished result; `drawing_` is
        // still set meanwhile and keeps new touches out.
        endContinuousLine(true);
        notify(strokeCallbacks_.ended, this, touch);
    }
    // Reset even when painting isn't possible, or `touchBegan` would refuse every later touch.
    drawing_ = false;
}

// ---- Drawing steps ----

/// Null for a double brush's line, which goes into the pen layers.
RenderTexture* KXCanvas::strokeTarget() const {
    if (!pen_->isDrawContinuousLine()) return picture_;
    if (pen_->isDoublePen() && firstPenLayer_) return nullptr;
    // These two modes may still drop or replace the whole line at its end, which wouldn't be
    // possible once it had gone into the picture.
    return settings_.temporaryOnly || settings_.smoothLine ? temporary_ : picture_;
}

void KXCanvas::beginDraw() {
    if (!canPaint()) return;
    // The target is remembered so that `endDraw` closes the very one begun here, even if the
    // brush's state has changed in between. With a null target nothing is begun: the two brushes
    // begin their own layers in each drawing call.
    drawTarget_ = strokeTarget();
    if (drawTarget_) beginPainting(*drawTarget_);
}

void KXCanvas::beginDrawWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    beginDraw();
}

void KXCanvas::endDraw() {
    if (!canPaint()) return;
    if (drawTarget_) {
        endPainting(*std::exchange(drawTarget_, nullptr));
    } else if (firstPenLayer_) {
        composePenLayers();
    }
    // A sprite serves one queued stamp at a time, so the queue has to be drawn before the batch
    // starts over.
    if (s_useRenderQueueMode) {
        renderNow();
        pen_->resetBatchIndex();
    }
}

void KXCanvas::drawLine(Vec2 from, Vec2 to) {
    if (canPaint()) pen_->drawLine(from, to);
}

void KXCanvas::drawBezier(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3) {
    if (canPaint()) pen_->drawBezier(p0, c1, c2, p3);
}

void KXCanvas::drawSmoothLine(const Points& points, float tension) {
    if (canPaint()) pen_->drawSmoothLine(points, tension);
}

// Both layers must exist; `beginContinuousLine` calls `createPenRender` before this.
void KXCanvas::clearPenLayers() {
    wipe(*firstPenLayer_);
    wipe(*secondPenLayer_);
}

void KXCanvas::composePenLayers() {
    // The whole line is put together anew after each step. Without the wipe, its translucent edges
    // would grow denser with every move.
    wipe(*temporary_);
    beginPainting(*temporary_);
    for (RenderTexture* layer : {firstPenLayer_, secondPenLayer_}) {
        layer->setVisible(true);
        layer->visit();
        layer->setVisible(false);
    }
    endPainting(*temporary_);
}

// ---- Continuous lines ----

void KXCanvas::beginContinuousLine(bool onlyWhenNeeded) {
    if (!canPaint()) return;
    if (auto* doublePen = dynamic_cast<KXPenDouble*>(pen_)) {
        createPenRender();
        clearPenLayers();
        doublePen->setPenRender(firstPenLayer_, secondPenLayer_);
    }
    // A plain stroke goes straight into the picture and leaves `temporary_` as it is. Its
    // visibility later tells `endContinuousLine` whether there is a line to merge.
    if (!onlyWhenNeeded || pen_->isDoublePen() || settings_.temporaryOnly || settings_.smoothLine) {
        wipe(*temporary_);
        temporary_->setVisible(true);
    }
    pen_->beginDrawContinuousLine();
}

void KXCanvas::endContinuousLine(bool applyModes) {
    if (!canPaint()) return;
    // Comes before the merge, because a stamp still owed has to land in `temporary_` first.
    finishPenLine();
    if (temporary_->isVisible()) {
        // `temporaryOnly` outranks smoothing: the line is merely hidden. Without `applyModes` it
        // is merged just as it was drawn.
        const bool dropped = applyModes && settings_.temporaryOnly;
        if (!dropped && applyModes && settings_.smoothLine) redrawSmoothly();
        if (!dropped) drawNode(*temporary_);
        temporary_->setVisible(false);
    }
    // Comes last, since `redrawSmoothly` hands the layers to the brush once more.
    if (auto* doublePen = dynamic_cast<KXPenDouble*>(pen_)) doublePen->setPenRender(nullptr, nullptr);
}

/// An auto-rotating brush may still owe the line its first stamp.
void KXCanvas::finishPenLine() {
    // That stamp falls outside any drawing step, so a target has to be begun for it, and while the
    // line still counts as continuous, as `strokeTarget` asks for that.
    if (pen_->isPenAutoRotate()) {
        beginDraw();
        pen_->endDrawContinuousLine();
        endDraw();
    } else {
        pen_->endDrawContinuousLine();
    }
}

void KXCanvas::redrawSmoothly() {
    pen_->restorePenColor();
    computeBezierCurveKeyPoint(strokePoints_, keyPoints_);
    // Wipes `temporary_`, and a double brush's layers too, so the rough line is gone before the
    // smooth one is drawn.
    beginContinuousLine(false);
    beginDraw();
    // Tension 0 lets each key point take its own from its angle. After a tap there is a single key
    // point, which becomes a single stamp.
    drawSmoothLine(keyPoints_, 0);
    endDraw();
    finishPenLine();
}

}  // namespace tavvy
