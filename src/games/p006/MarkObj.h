#pragma once

#include <string>

namespace tavvy {

class KXSprite;

/// Ties a body of the candy catch to the sprite that shows it.
struct MarkObj {
    static constexpr int kBox = -1;
    static constexpr int kBoxBottom = 0;
    static constexpr int kBadFish = 13;
    /// Caught, or lost: the next step takes its body away.
    static constexpr int kRemoved = -2;

    /// One of the marks above, or 1 to 13, the kind of a falling item.
    int markType = kBox;
    KXSprite* markNode = nullptr;
    /// The item's picture; empty for the box and its bottom.
    std::string imageFile;
    /// The kind as it was spawned, never changed; -1 for the box and its bottom.
    int itemKind = -1;
};

}  // namespace tavvy
