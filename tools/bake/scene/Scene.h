/*
 * Turns a scene drawing into jobs that bake it.
 */
#pragma once

#include "core/Job.h"

namespace bake {

std::vector<Job> planScene(const fs::path& file, const Workspace& workspace);

}  // namespace bake
