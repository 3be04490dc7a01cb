#pragma once

#include "core/Job.h"
#include "core/Text.h"

namespace bake {

struct BakeReport {
    size_t jobsRun = 0;  ///< Those that were neither in place nor in the cache.
    size_t files = 0;
    Strings errors;
};

/// Brings the asset folder in step with the sources. A broken source is reported, and the others are still baked.
BakeReport bakeAll(const Workspace& workspace, const std::vector<SourceKind>& kinds);

/// What one source becomes, without touching the asset folder. Throws `Error`.
Outputs bakeSource(const fs::path& source, const Workspace& workspace, const std::vector<SourceKind>& kinds);

}  // namespace bake
