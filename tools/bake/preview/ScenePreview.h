#pragma once

#include "preview/Preview.h"

namespace bake {

/// A baked layout as it is placed, before any timeline plays; one of stage size is shown as on the widest screen.
Image previewScene(const BakedFiles& files, const std::string& path, const PreviewOptions& options);

}  // namespace bake
