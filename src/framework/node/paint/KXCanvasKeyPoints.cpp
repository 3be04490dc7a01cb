// Finding the corners of a hand-drawn stroke.

#include "framework/node/paint/KXCanvas.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

/// A run turns when it has strayed from its first direction by more than this, and is longer than this.
constexpr float kTurnDegrees = 5;
constexpr float kMinRunLength = 10;

float cornerAt(const KXCanvas::Points& points, size_t i) {
    return KXUtils::subDegree(KXUtils::twoPointDegreeNormal(points[i - 1], points[i]),
                              KXUtils::twoPointDegreeNormal(points[i + 1], points[i]));
}

/// The first of the sharpest corners strictly between two indices; `end` if there is nothing between them.
size_t sharpestBetween(const KXCanvas::Points& points, size_t start, size_t end) {
    size_t sharpest = start + 1;
    for (size_t i = sharpest + 1; i < end; ++i) {
        if (cornerAt(points, i) < cornerAt(points, sharpest)) sharpest = i;
    }
    return sharpest;
}

}  // namespace

void KXCanvas::computeBezierCurveKeyPoint(const Points& points, Points& keyPoints) {
    if (points.size() < 3) {
        keyPoints = points;
        return;
    }
    keyPoints = {points.front()};
    size_t anchor = 0;
    float length = 0;
    const auto headingTo = [&](size_t i) { return KXUtils::twoPointDegreeNormal(points[i], points[anchor]); };
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        length += points[i].distance(points[i - 1]);
        const size_t runStart = anchor + 1;
        if (length > kMinRunLength && KXUtils::subDegree(headingTo(i), headingTo(runStart)) > kTurnDegrees) {
            keyPoints.push_back(points[sharpestBetween(points, runStart, i)]);
            anchor = i;
            length = 0;
        }
    }
    keyPoints.push_back(points.back());
}

}  // namespace tavvy
