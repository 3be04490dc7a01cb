#pragma once

#include "rig/RigDrawing.h"

namespace bake {

/// The "animations" array of a skeleton file.
std::string animationsJson(const RigDrawing& rig, const std::vector<Document::Motions>& sources);

}  // namespace bake
