#pragma once

#include <vector>

namespace tavvy {

/// Notes which water particles have just come to touch another, by index, since the water was last drawn.
class MyContactListener {
public:
    /// Both indices, in that order.
    void BeginContact(int indexA, int indexB);
    /// Parting particles change nothing.
    void EndContact(int indexA, int indexB) {}

    /// An index appears once for each contact it began.
    const std::vector<int>& getIndices() const { return indices_; }
    void clear() { indices_.clear(); }

private:
    std::vector<int> indices_;
};

}  // namespace tavvy
