#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "framework/Prelude.h"

/// The pictures and lettering that the overlay is built of. Each is added to `parent`, centred on `position`.
namespace tavvy::pieces {

/// One of the host's own pictures, by its bare name. A missing one gives an empty sprite.
Sprite* addPicture(Node* parent, const std::string& name, Vec2 position = {});
/// Wraps to the box's width, and takes smaller letters if it is still too high.
void addText(Node* parent, const std::string& text, float fontSize, Color3B color, Vec2 position, Size box);

}  // namespace tavvy::pieces
