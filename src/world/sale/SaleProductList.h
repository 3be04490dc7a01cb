#pragma once

#include "engine/core/RefVector.h"
#include "framework/node/KXSprite.h"

namespace tavvy {

/// The scene argument of the sale: what the child made, in counter order. Each product is a sprite with its trimmings
/// as children. The first one's user tag is the number of the scene that made them.
using SaleProductList = RefVector<KXSprite>;

}  // namespace tavvy
