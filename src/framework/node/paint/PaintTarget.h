#pragma once

#include "engine/render/RenderTexture.h"
#include "framework/Prelude.h"

namespace tavvy {

/// These three use a target in the style that the canvases' render-queue switch asks for, and leave it queued.
void beginPainting(RenderTexture& target);
void endPainting(RenderTexture& target);
void wipe(RenderTexture& target, Color4F color = {});

/// Carries out whatever is queued.
void renderNow();

}  // namespace tavvy
