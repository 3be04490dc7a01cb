#pragma once

#include "rig/RigDrawing.h"

namespace bake {

/// The members of a skeleton file's weighted mesh: a grid over the picture that bends along the attachment's chain of
/// bones.
Members meshMembers(const RigDrawing& rig, const RigDrawing::Attachment& attachment, const Picture& picture);

}  // namespace bake
