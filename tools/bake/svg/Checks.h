#pragma once

#include "svg/Element.h"

namespace bake {

/// Throws `Error` for a shape whose geometry the renderer would drop, or cut short, without a word.
void checkShape(const Element& element);

}  // namespace bake
