#pragma once

#include "core/Job.h"
#include "svg/Document.h"

namespace bake {

/// The bitmap font, description and page, of a `<text>` element's characters in that element's style.
Outputs bakeFont(const Cursor& text);

}  // namespace bake
