#pragma once

#include "svg/Document.h"

namespace bake {

/// The property list of the bodies inside an element: physics shapes and hit areas.
std::string shapeFile(const Cursor& group);

/// The property list of the curves inside an element.
std::string pathFile(const Cursor& group);

}  // namespace bake
