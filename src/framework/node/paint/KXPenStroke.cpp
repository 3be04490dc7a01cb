// Turning lines and curves into stamps.

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "framework/node/paint/KXCanvas.h"
#include "framework/node/paint/PaintTarget.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

// Stands in `lastStamp_` until `stampTowards` gives the new line its start.
constexpr Vec2 kNowhere{-99999, -99999};
/// A curve is drawn as chords of about this length.
constexpr int kChordLength = 4;
/// A tap's only stamp turns towards a point less than this far off on each axis.
constexpr int kTapDirectionRange = 10;

constexpr float kSharpCornerDegrees = 15;
constexpr float kStraightDegrees = 135;
constexpr float kDegreesPerFullTension = 90;
constexpr float kFullTension = 1.0f / 3;

/// The control points on either side of a point of a smooth curve.
struct Handles {
    Vec2 before;
    Vec2 after;
};

float tensionAt(Vec2 previous, Vec2 point, Vec2 next) {
    // The angle between the ways to the two neighbours: small at a sharp corner, large where the
    // line runs nearly straight on. At 60 degrees the tension is (60 - 15) / 90 / 3, one sixth.
    const float corner =
        KXUtils::subDegree(KXUtils::twoPointDegreeNormal(previous, point), KXUtils::twoPointDegreeNormal(next, point));
    if (corner <= kSharpCornerDegrees) return 0;
    if (corner >= kStraightDegrees) return kFullTension;
    return (corner - kSharpCornerDegrees) / kDegreesPerFullTension * kFullTension;
}

Handles handlesAt(Vec2 previous, Vec2 point, Vec2 next, float tension) {
    const float path = point.distance(previous) + point.distance(next);
    // Both neighbours lie on the point itself; the division below would be by zero.
    if (path == 0) return {point, point};
    // Tension 0 asks for one that suits the corner. At a sharp corner that is 0 again, both
    // handles fall onto the point and the corner stays.
    if (tension == 0) tension = tensionAt(previous, point, next);
    // The nearer neighbour gets the shorter handle. With points at x = 0, 30 and 100 and a tension
    // of 0.4, the handles lie 12 before and 28 after the middle one, at 18 and 58.
    const float backwards = tension * point.distance(previous) / path;
    return {point + backwards * (previous - next), point - (tension - backwards) * (previous - next)};
}

bool coincide(Vec2 a, Vec2 b) {
    constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
    return std::abs(a.x - b.x) < kEpsilon && std::abs(a.y - b.y) < kEpsilon;
}

}  // namespace

// ---- Brackets ----

void KXPen::setDrawContinuousLineRender(RenderTexture* target) { lineRender_ = target; }

void KXPen::beginDrawStep() {
    // A continuous line holds the outermost bracket itself, so the drawing calls within it don't
    // reset the last stamp and go on from there.
    if (drawDepth_++ > 0) return;
    atFirstPoint_ = true;
    lastStamp_ = kNowhere;
}

void KXPen::endDrawStep() {
    // A surplus end leaves the depth at 0; below that, a later nested bracket would count as
    // outermost and restart the line.
    if (drawDepth_ > 0) --drawDepth_;
}

void KXPen::beginDraw() {
    if (lineRender_ && continuous_) beginPainting(*lineRender_);
    beginDrawStep();
}

void KXPen::endDraw() {
    if (lineRender_ && continuous_) endPainting(*lineRender_);
    endDrawStep();
}

void KXPen::beginDrawContinuousLine() {
    firstStampPending_ = autoRotate_;
    continuous_ = true;
    // Drops brackets left open earlier, which would keep this line from starting afresh.
    drawDepth_ = 0;
    beginDrawStep();
}

void KXPen::endDrawContinuousLine() {
    if (std::exchange(firstStampPending_, false)) {
        beginDraw();
        // No stamp gave the line a direction, as after a tap, so a random one is taken.
        const Vec2 direction{KXUtils::randomInt(kTapDirectionRange), KXUtils::randomInt(kTapDirectionRange)};
        _visitSprite(lastStamp_, lastStamp_, lastStamp_ + direction);
        endDraw();
    }
    // Has to follow `endDraw`, which ends the brush's own target only while the line is
    // continuous.
    continuous_ = false;
    endDrawStep();
}

// ---- Lines and curves ----

void KXPen::drawLine(Vec2 from, Vec2 to) {
    beginDraw();
    stampTowards(from, to);
    endDraw();
}

void KXPen::drawBezier(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3) {
    beginDraw();
    _drawBezier(p0, c1, c2, p3);
    endDraw();
}

void KXPen::drawQuadraticBezier(Vec2 p0, Vec2 c, Vec2 p2) {
    beginDraw();
    _drawQuadraticBezier(p0, c, p2);
    endDraw();
}

void KXPen::_drawBezier(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3) {
    // The path over the control points is at least as long as the curve, so the chords come out no
    // longer than planned on average: a path of 41.5 gives 10 samples.
    const int samples = static_cast<int>(p0.distance(c1) + c1.distance(c2) + c2.distance(p3)) / kChordLength;
    for (int i = 0; i < samples; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(samples);
        const float v = 1 - u;
        stampTowards(p0, v * v * v * p0 + 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u * p3);
    }
    // The end is added exactly, free of rounding, and is all there is when the curve is too short
    // for samples.
    stampTowards(p0, p3);
}

void KXPen::_drawQuadraticBezier(Vec2 p0, Vec2 c, Vec2 p2) {
    // Raises the curve to a cubic of the same shape, whose control points lie two thirds of the
    // way from each end to `c`.
    const Vec2 c1 = p0.lerp(c, 2.0f / 3);
    _drawBezier(p0, c1, c1 + (p2 - p0) / 3, p2);
}

void KXPen::drawSmoothLine(const std::vector<Vec2>& points, float tension) {
    if (points.empty()) return;
    if (points.size() < 3) {
        // A single point is both front and back, which makes a line of no length and thus one
        // stamp.
        drawLine(points.front(), points.back());
    } else if (coincide(points.front(), points.back())) {
        drawClosedCurve(points, tension);
    } else {
        drawOpenCurve(points, tension);
    }
}

void KXPen::drawOpenCurve(const std::vector<Vec2>& points, float tension) {
    const auto handles = [&](size_t i) { return handlesAt(points[i - 1], points[i], points[i + 1], tension); };
    const size_t lastInner = points.size() - 2;
    // The end points have a neighbour on one side only and so no handles; the first and last
    // pieces make do with their inner point's handle.
    drawQuadraticBezier(points[0], handles(1).before, points[1]);
    for (size_t i = 1; i < lastInner; ++i)
        drawBezier(points[i], handles(i).after, handles(i + 1).before, points[i + 1]);
    drawQuadraticBezier(points[lastInner], handles(lastInner).after, points.back());
}

void KXPen::drawClosedCurve(const std::vector<Vec2>& points, float tension) {
    // The last point repeats the first and isn't counted as a corner. For A, B, C, A there are
    // three, and the one before A is C.
    const size_t corners = points.size() - 1;
    const auto corner = [&](size_t i) { return points[i % corners]; };
    const auto handles = [&](size_t i) {
        // Adding `corners` before taking 1 away keeps the unsigned index from wrapping below zero.
        return handlesAt(corner(i + corners - 1), corner(i), corner(i + 1), tension);
    };
    for (size_t i = 0; i < corners; ++i) drawBezier(points[i], handles(i).after, handles(i + 1).before, points[i + 1]);
}

// ---- Stamps ----

void KXPen::stampTowards(Vec2 start, Vec2 to) {
    const bool startsLine = std::exchange(atFirstPoint_, false);
    if (startsLine) lastStamp_ = start;
    // An auto-rotating brush has no direction yet at the start of a line.
    const bool stampsStart = startsLine && !autoRotate_;
    // Copied, because `lastStamp_` moves along with each stamp while the positions are measured
    // from here.
    const Vec2 from = lastStamp_;
    const float distance = from.distance(to);

    if (distance < static_cast<float>(drawStep_)) {
        if (stampsStart) _visitSprite(to, to, to);
        if (startsLine) lastStamp_ = to;
        // In a line under way `lastStamp_` stays put, so short pieces add up until a full step is
        // reached.
        return;
    }
    // With a step of 4 and a distance of 10, a new line gets stamps at 0, 4 and 8, one under way
    // at 4 and 8. The last 2 carry over, as the next call measures from the stamp at 8.
    for (int covered = stampsStart ? 0 : drawStep_; static_cast<float>(covered) <= distance; covered += drawStep_) {
        const Vec2 point = from.lerp(to, static_cast<float>(covered) / distance);
        // The line has a direction now, so the stamp owed at its start can be turned and drawn
        // before the next one.
        if (std::exchange(firstStampPending_, false)) _visitSprite(from, from, point);
        _visitSprite(point, lastStamp_, point);
        lastStamp_ = point;
    }
}

void KXPen::_visitSprite(Vec2 position, Vec2 from, Vec2 to) {
    KXPenSprite& stamp = nextStamp();
    stamp.setPosition(position);
    if (randomColor_) {
        stamp.setColor(getPenRandomColor());
    } else if (smoothColor_) {
        stamp.setColor(getNextSmoothPenColor());
    }
    if (randomRotation_) {
        stamp.setRotation(static_cast<float>(rotationRange_ - KXUtils::randomInt(2 * rotationRange_)));
    } else if (autoRotate_) {
        stamp.setRotation(-KXUtils::twoPointDegreeNormal(to, from));
    }
    // Equal limits leave the scale that `setPenSize` gave the stamp.
    if (minSize_ != maxSize_) stamp.setScale(Random::real(minSize_, maxSize_));
    stamp.visit();
}

KXPenSprite& KXPen::nextStamp() {
    // Here a stamp is drawn as soon as it is visited, so one sprite can serve them all.
    if (!KXCanvas::isUseRenderQueueMode()) return mainStamp();
    // The index starts at -1, so the first stamp of a batch is the main one. The list grows only
    // when a batch outruns it, and later batches use its sprites again.
    if (++batchIndex_ == std::ssize(stamps_)) {
        const KXPenSprite& model = mainStamp();
        KXPenSprite* stamp = stamps_.emplace_back(createStamp());
        stamp->setScale(model.getScale());
        stamp->setOpacity(model.getOpacity());
        stamp->setColor(model.getColor());
        stamp->setRotation(model.getRotation());
        stamp->setBlendFunc(model.getBlendFunc());
    }
    return *stamps_[batchIndex_];
}

KXPenSprite* KXPen::createStamp() const { return KXPenSprite::createWithTexture(mainStamp().getTexture()); }

}  // namespace tavvy
