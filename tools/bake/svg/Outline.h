#pragma once

#include "svg/Element.h"

namespace bake {

/// One subpath, as a chain of cubic curves.
struct Outline {
    struct Knot {
        Point anchor, in, out;
    };

    /// The subpaths of any basic shape or path, transformed. A closed one ends on its first point.
    static std::vector<Outline> of(const Element& shape, const Matrix& transform);
    /// A polyline that strays no further than `tolerance`.
    std::vector<Point> flattened(double tolerance) const;

    std::vector<Knot> knots;
};

}  // namespace bake
