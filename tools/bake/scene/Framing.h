#pragma once

#include "svg/Document.h"

namespace bake {

/// Throws `Error` for a thing in a backdrop that the side of a window cuts across, at any width from the narrowest view
/// to the widest: a group or `<use>` lies wholly within what shows or wholly beyond it, unless it has `data-bleed`.
/// A single shape is ground, and so is anything as wide as the narrowest view, though a group that wide is looked into,
/// as is one that draws at most one shape of its own besides other groups and uses.
/// Nodes for which `isPart` holds are the scene's own business, except a picture as wide as that, which is a backdrop.
void checkFraming(const Cursor& backdrop, const std::function<bool(const Element&)>& isPart);

}  // namespace bake
