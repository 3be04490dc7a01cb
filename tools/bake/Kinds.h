#pragma once

#include "core/Job.h"

namespace bake {

/// Every kind of source that the baker knows.
std::vector<SourceKind> allKinds();

}  // namespace bake
