#pragma once

#include "core/Workspace.h"

namespace bake {

/// Has the speech recogniser transcribe every baked line and prints, for each voice and over all, the share of words
/// it gets wrong, with the voice's pitch, its spread, its pace and its brightness. With `eachLine`, also what was heard
/// of each line. Throws `Error` if a line is missing among the assets or the recogniser fails.
void runVoiceReport(const Workspace& workspace, bool eachLine);

}  // namespace bake
