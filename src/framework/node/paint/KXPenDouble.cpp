/*
 * Runs two brushes as one: the inherited brush draws each line or curve first, and the one in
 * `second_` repeats it. Size, step and the start and end of a line go to both, which keeps their
 * stamps in step, while colour and opacity can differ. During a continuous line each paints into
 * its own target, set beforehand through `setPenRender`.
 */
#include "framework/node/paint/KXPenDouble.h"

namespace tavvy {
namespace {

constexpr int kSecondPenZ = 1;

}  // namespace

KXPenDouble* KXPenDouble::create(const std::string& file, std::uint8_t opacity, const std::string& secondFile) {
    return engine::create<KXPenDouble>(file, opacity, secondFile);
}

bool KXPenDouble::init(const std::string& file, std::uint8_t opacity, const std::string& secondFile) {
    second_ = KXPen::create(secondFile);
    if (!second_ || !KXPen::init(file)) return false;
    setPenOpacity(opacity);
    // As a child the second brush is kept alive by this node; `second_` merely points to it.
    addChild(second_, kSecondPenZ);
    return true;
}

void KXPenDouble::setPenRender(RenderTexture* first, RenderTexture* second) {
    setDrawContinuousLineRender(first);
    second_->setDrawContinuousLineRender(second);
}

void KXPenDouble::setPenSize(float size) {
    KXPen::setPenSize(size);
    second_->setPenSize(size);
}

void KXPenDouble::setDrawStep(int step) {
    KXPen::setDrawStep(step);
    second_->setDrawStep(step);
}

void KXPenDouble::beginDrawContinuousLine() {
    KXPen::beginDrawContinuousLine();
    second_->beginDrawContinuousLine();
}

void KXPenDouble::endDrawContinuousLine() {
    KXPen::endDrawContinuousLine();
    second_->endDrawContinuousLine();
}

void KXPenDouble::drawLine(Vec2 from, Vec2 to) {
    KXPen::drawLine(from, to);
    second_->drawLine(from, to);
}

void KXPenDouble::drawBezier(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3) {
    KXPen::drawBezier(p0, c1, c2, p3);
    second_->drawBezier(p0, c1, c2, p3);
}

// `drawSmoothLine` needs no override, as it is made up of calls to the virtual drawing methods,
// which reach both brushes.
void KXPenDouble::drawQuadraticBezier(Vec2 p0, Vec2 c, Vec2 p2) {
    KXPen::drawQuadraticBezier(p0, c, p2);
    second_->drawQuadraticBezier(p0, c, p2);
}

void KXPenDouble::resetBatchIndex() {
    KXPen::resetBatchIndex();
    second_->resetBatchIndex();
}

}  // namespace tavvy
