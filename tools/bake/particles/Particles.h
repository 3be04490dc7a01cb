/*
 * Plans the jobs that bake a YAML file's particle emitters.
 */
#pragma once

#include "core/Job.h"

namespace bake {

std::vector<Job> planParticles(const fs::path& file, const Workspace& workspace);

}  // namespace bake
