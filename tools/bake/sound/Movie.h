#pragma once

#include "core/Job.h"

namespace bake::sound {

/// An SVG that is drawn once a frame, with the time as `$t`, and its soundtrack become an MP4 file.
std::vector<Job> planMovie(const fs::path& file, const Workspace& workspace);

}  // namespace bake::sound
