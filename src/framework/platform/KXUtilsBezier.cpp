/*
 * Turns a property-list file of bezier elements into curves, either as sampled points or as
 * actions that move a node. The readers share readPathFile, which parses the "points" first
 * because the "curves" are lists of indices into them. From there readBezierPonitsFromPlist joins
 * elements in the order a curve lists them and samples each piece with getPointVector.
 * readBezierActionPlist instead places the node on the first anchor and adds one timed move per
 * further index. A damaged file yields no curves, so callers must accept an empty result.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/io/Plist.h"
#include "framework/platform/BridgeText.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

/// No path of the game strays this far from the stage; a point beyond it, or one that is no number, is damage, and
/// would make a curve too long to sample.
constexpr float kFarthest = 100'000;

struct PathFile {
    std::vector<BezierPathElement> elements;
    /// Indices into `elements`, all valid.
    std::vector<std::vector<int>> curves;
};

Vec2 parsePoint(const std::string& text) {
    Vec2 point;
    KXUtils::parsePositionString(text, point.x, point.y);
    return point;
}

/// From "{anchor}|{in-handle}|{out-handle}"; a handle that is missing lies on the anchor.
BezierPathElement parseElement(const std::string& text) {
    std::vector<std::string> points = bridge::fieldsOf(text, bridge::kBar);
    // This both fills up and cuts off: "{10,20}" alone becomes three equal points, and fields
    // after the third are dropped. Between two elements without handles the control points fall on
    // the anchors, which makes the piece a straight line.
    points.resize(3, std::string(points.front()));
    return {parsePoint(points[0]), parsePoint(points[1]), parsePoint(points[2])};
}

bool isNearTheStage(const BezierPathElement& element) {
    // A NaN coordinate fails too, because comparing it with the limit is false.
    return std::ranges::all_of(
        std::initializer_list<Vec2>{element.anchor, element.inHandle, element.outHandle},
        [](Vec2 point) { return std::abs(point.x) <= kFarthest && std::abs(point.y) <= kFarthest; });
}

PathFile readPathFile(const std::string& file) {
    const Plist root = Plist::load(file);
    PathFile path;
    for (const Plist& element : root["points"]) path.elements.push_back(parseElement(element.asString()));
    // One bad point rejects the whole file, since curves refer to points by position and leaving
    // one out would shift the indices after it.
    if (!std::ranges::all_of(path.elements, isNearTheStage)) {
        logError("Damaged path file %s: a point lies far off the stage, or is no number", file.c_str());
        return {};
    }
    for (const Plist& curve : root["curves"]) {
        std::vector<int>& indices = path.curves.emplace_back();
        KXUtils::parseIntString(curve.asString(), indices);
        // Only the bad index goes, and the curve keeps its place in the list even if it ends up
        // empty. Later code can therefore index `elements` without checks, and curve numbers still
        // match the file.
        if (std::erase_if(indices, [&](int index) { return index < 0 || index >= std::ssize(path.elements); }) > 0) {
            logError("%s: a curve names a point that isn't there", file.c_str());
        }
    }
    return path;
}

/// The move to an element from the one before it in the file; the first follows the last.
ActionPtr moveToElement(const std::vector<BezierPathElement>& elements, int index, float duration) {
    // A valid index means the list isn't empty, so back() is allowed. For index 0 of four elements
    // the out-handle comes from element 3.
    const BezierPathElement& from = index > 0 ? elements[index - 1] : elements.back();
    const BezierPathElement& to = elements[index];
    return bezierTo(duration, {.control1 = from.outHandle, .control2 = to.inHandle, .end = to.anchor});
}

}  // namespace

std::vector<std::vector<BezierPathElement>> KXUtils::preReadBezierPlist(const std::string& file) {
    const PathFile path = readPathFile(file);
    std::vector<std::vector<BezierPathElement>> curves;
    for (const std::vector<int>& indices : path.curves) {
        std::vector<BezierPathElement>& curve = curves.emplace_back();
        for (const int index : indices) curve.push_back(path.elements[index]);
    }
    return curves;
}

std::vector<KXUtils::PointArray> KXUtils::readBezierPonitsFromPlist(const std::string& file, float step, int samples) {
    std::vector<PointArray> curves;
    for (const std::vector<BezierPathElement>& elements : preReadBezierPlist(file)) {
        PointArray& points = curves.emplace_back();
        for (size_t i = 1; i < elements.size(); ++i) {
            const BezierPathElement& from = elements[i - 1];
            const BezierPathElement& to = elements[i];
            // Leaves out the end anchor of the piece, because the next piece starts with that same
            // point and would double it.
            getPointVector(points, from.anchor, from.outHandle, to.inHandle, to.anchor, step, samples);
        }
        // The last piece has no successor, so its end is added here. A curve of fewer than two
        // elements gives no points at all.
        if (elements.size() > 1) points.push_back(elements.back().anchor);
    }
    return curves;
}

std::vector<std::vector<ActionPtr>> KXUtils::readBezierActionPlist(const std::string& file, float duration,
                                                                   bool closed) {
    const PathFile path = readPathFile(file);
    std::vector<std::vector<ActionPtr>> curves;
    for (const std::vector<int>& indices : path.curves) {
        std::vector<ActionPtr>& actions = curves.emplace_back();
        if (!indices.empty()) actions.push_back(place(path.elements[indices.front()].anchor));
        for (size_t i = 1; i < indices.size(); ++i) {
            // With `closed`, the last index listed only marks the closing move: its value is not
            // used, and the move goes to element 0 with the out-handle of the file's last element.
            const bool closesLoop = closed && i + 1 == indices.size();
            // The out-handle belongs to the element before it in the file, not in the curve. For a
            // curve "0,2" the move to 2 leaves with the handle of element 1, while the sampled
            // points would use that of element 0.
            actions.push_back(moveToElement(path.elements, closesLoop ? 0 : indices[i], duration));
        }
    }
    return curves;
}

void KXUtils::getPointVector(PointArray& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float step, int samples) {
    const auto pointAt = [&](int index, int count) {
        const float t = static_cast<float>(index) / static_cast<float>(count);
        const float u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    };
    samples = std::max(samples, 2);
    float length = 0;
    for (int i = 1; i < samples; ++i) length += pointAt(i - 1, samples).distance(pointAt(i, samples));
    // The length is a sum of chords, and points are spread evenly over t, not over distance. A
    // length of 90 with step 4 gives 22 points, at t = 0, 1/22 and so on to 21/22. A piece shorter
    // than the step gives none, and then nothing is divided by the zero count. Points are added to
    // `out`, which isn't cleared.
    const int count = static_cast<int>(length / (step > 0 ? step : 1));
    for (int i = 0; i < count; ++i) out.push_back(pointAt(i, count));
}

}  // namespace tavvy
