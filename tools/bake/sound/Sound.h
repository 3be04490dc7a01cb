#pragma once

#include "core/Job.h"

namespace bake {

/// Sounds and the movie.
std::vector<SourceKind> soundKinds();

/// Where the sound of a row of that name is baked, below the assets.
std::string assetPathOfSound(const std::string& name);

/// Prints the length, loudness and peak of every baked sound. Returns 1 if any is clipped or silent, else 0.
int runSoundReport(const fs::path& assetDir);

}  // namespace bake
