#pragma once

#include "svg/Document.h"
#include "svg/Render.h"

namespace bake {

/// Throws `Error` for a thing in a backdrop that the side of a window cuts across, at any width from the narrowest view
/// to the widest: a group or `<use>` lies wholly within what shows or wholly beyond it, unless it has `data-bleed`.
/// A single shape is ground, and so is anything as wide as the narrowest view, though a group that wide is looked into,
/// as is one that draws at most one shape of its own besides other groups and uses.
/// Nodes for which `isPart` holds are the scene's own business, except a picture as wide as that, which is a backdrop.
void checkFraming(const Cursor& backdrop, const std::function<bool(const Element&)>& isPart);

/// A picture as a scene shows it at rest: its frame maps the document to its pixels.
struct ShownPicture {
    Frame frame;
    const Image* image = nullptr;
};

/// A layout whose pictures cover the narrowest view from top to bottom somewhere is a whole screen, with nothing behind
/// it. Throws `Error` at
/// `place` if the opaque pixels of such a layout `name` leave part of a window uncovered, at 4:3, 16:9 or 21:9, and
/// names each window and the band that would show nothing.
void checkCover(const std::string& place, const std::string& name, const std::vector<ShownPicture>& pictures);

}  // namespace bake
