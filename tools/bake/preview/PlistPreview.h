#pragma once

#include "preview/ContactSheet.h"
#include "preview/Preview.h"

namespace bake {

/// Adds a moment in the life of an emitter, each body of a shape file, or the curves of a path file.
void previewPlist(ContactSheet& sheet, const BakedFiles& files, const std::string& path, const PreviewOptions& options);

}  // namespace bake
