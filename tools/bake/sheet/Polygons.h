#pragma once

#include "core/Geometry.h"

namespace bake {

using Polygon = std::vector<Point>;

/// The most corners that the game's polygons can have.
constexpr size_t kMostCorners = 8;

/// Positive if the corners run from +x towards +y.
double signedArea(const Polygon& polygon);

/// Convex pieces of positive area and at most `kMostCorners` that tile an outline. Throws `Error` if it crosses itself.
std::vector<Polygon> splitConvex(Polygon outline);

/// The convex hull, less the corners that matter least until `kMostCorners` are left.
Polygon roughHull(std::vector<Point> points);

}  // namespace bake
