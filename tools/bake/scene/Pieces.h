#pragma once

#include "svg/Image.h"

#include <string>

namespace bake {

/// A large picture as a PNG of the parts that matter, on a smaller page: square tiles that are blank, border and all,
/// are left out, and the tiles of a band whose rows are each one colour share one stored block. A chunk lists each
/// piece of the picture and its place on the page; each stored part keeps a texel of border, so that it filters as the
/// whole picture would. A picture that this would not make a good deal smaller is written plain.
std::string piecedPng(const Image& picture);

}  // namespace bake
