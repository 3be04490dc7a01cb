#pragma once

#include "preview/ContactSheet.h"
#include "preview/Preview.h"

namespace bake {

/// Adds every skin and outfit at rest, then each animation as a strip of poses.
void previewRig(ContactSheet& sheet, const BakedFiles& files, const std::string& path, const PreviewOptions& options);

}  // namespace bake
