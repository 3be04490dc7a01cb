#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "framework/Prelude.h"

/// What the scenes that work through pickers have in common.
namespace tavvy {

class ScrollItem;
class ScrollLayer;

/// Adds a picker in front of the layout's nodes, outside the window until it is shown.
void parkPicker(Node& layout, ScrollLayer& picker);
/// Makes and parks a plain picker of this catalogue list.
ScrollLayer* addPicker(Node& layout, const std::string& keyPrefix);

/// Ends a good drop: the dragged object stays where it is and the icon that led it goes. Null outside a drag.
Node* takeDragObject(ScrollItem& cell);

}  // namespace tavvy
