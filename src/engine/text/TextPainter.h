#pragma once

#include "engine/render/Image.h"
#include "engine/text/OutlineFont.h"

namespace engine {

/// The text with its outline and shadow, premultiplied. Ink that leaves the layout's box widens the picture on both
/// sides, so the box always lies in its centre.
RefPtr<Image> paintText(const TextLayout& layout, const OutlineFont& font, const TextPaint& paint);

}  // namespace engine
