#pragma once

#include "svg/Document.h"

namespace bake {

/// Rewrites `at`, `blur` and gradient paints such as `ball(#f00)` as plain SVG.
void expandShorthands(Element& element, Document& document);

/// The content of a `<clipPath>` that clips to `shape`. Such content may hold no groups.
std::string clipContent(const Element& shape, const Matrix& transform);

/// Drops the attributes that mean nothing to a group, such as the parameters of a `<use>`.
void makeGroup(Element& element);

}  // namespace bake
