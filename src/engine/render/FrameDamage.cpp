/*
 * Works out which boxes of the window have to be drawn again by comparing the items of this frame
 * with those of the last. A frame is one call of `begin`, an `add` for each item in drawing order,
 * and then `finish`, which returns the boxes and keeps the items for the next comparison. Items
 * are matched by digest alone; boxes only say where an unmatched item changes the picture.
 * Whenever the comparison is impossible or would not pay off, the answer is the whole window.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <unordered_map>

namespace engine {
namespace {

/// Above this share of the window, drawing it whole costs no more.
constexpr long kWholePercent = 60;
constexpr long kPercent = 100;

using Counts = std::unordered_map<uint64_t, int>;

Counts countDigests(const auto& items) {
    Counts counts;
    for (const auto& item : items) ++counts[item.digest];
    return counts;
}

/// Marks the items that the other frame also drew, as many times as it did.
// NOLINTNEXTLINE(performance-unnecessary-value-param): it counts down its own copy
std::vector<bool> findShared(const auto& items, Counts others) {
    // Counting matters for repeated digests: if one was drawn twice before and three times now,
    // the first two are marked as shared and the third counts as new.
    std::vector<bool> shared(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        int& count = others[items[i].digest];
        shared[i] = count > 0;
        if (shared[i]) --count;
    }
    return shared;
}

std::vector<uint64_t> sharedInOrder(const auto& items, const std::vector<bool>& shared) {
    std::vector<uint64_t> digests;
    for (size_t i = 0; i < items.size(); ++i) {
        if (shared[i]) digests.push_back(items[i].digest);
    }
    return digests;
}

/// When their union adds no more pixels than they share, drawing it costs no more than drawing both.
bool isWorthMerging(const FrameDamage::Box& a, const FrameDamage::Box& b) {
    // Two 10 by 10 boxes side by side have a union of 200 pixels, equal to their sum, and are
    // merged. Touching only at a corner, their union would be 400 against 200, so they stay apart.
    return a.unitedWith(b).area() <= a.area() + b.area();
}

// Passes repeat until one merges nothing, because a grown box may now meet one that it was
// compared with earlier.
void mergeMeeting(std::vector<FrameDamage::Box>& boxes) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                if (!boxes[i].meets(boxes[j]) || !isWorthMerging(boxes[i], boxes[j])) continue;
                boxes[i] = boxes[i].unitedWith(boxes[j]);
                // The last box fills the gap, which is cheap as the order of boxes doesn't matter.
                // Setting `j` back to `i` then compares the grown box with all those after it
                // again.
                boxes[j] = boxes.back();
                boxes.pop_back();
                merged = true;
                j = i;
            }
        }
    }
}

/// Merges the two boxes whose union adds the fewest pixels.
void mergeCheapestPair(std::vector<FrameDamage::Box>& boxes) {
    // At least two boxes are needed, as the pair (0, 1) is assumed until a better one is found.
    size_t first = 0, second = 1;
    long leastAdded = std::numeric_limits<long>::max();
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            // This can be negative when the boxes overlap, since their shared pixels are counted
            // twice in the sum.
            const long added = boxes[i].unitedWith(boxes[j]).area() - boxes[i].area() - boxes[j].area();
            if (added < leastAdded) std::tie(leastAdded, first, second) = std::tuple(added, i, j);
        }
    }
    boxes[first] = boxes[first].unitedWith(boxes[second]);
    boxes.erase(boxes.begin() + static_cast<long>(second));
}

}  // namespace

// The comparisons include equality, so boxes that only share an edge or a corner meet.
bool FrameDamage::Box::meets(const Box& other) const {
    return left <= other.right && other.left <= right && bottom <= other.top && other.bottom <= top;
}

FrameDamage::Box FrameDamage::Box::unitedWith(const Box& other) const {
    // An empty box must not take part in the minimum and maximum, or its coordinates would stretch
    // the result.
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
            std::max(top, other.top)};
}

FrameDamage::Box FrameDamage::Box::intersectedWith(const Box& other) const {
    return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
            std::min(top, other.top)};
}

void FrameDamage::begin(const Box& window) {
    // Boxes recorded for another window can't be compared with this one's, so the next `finish`
    // returns the whole window.
    if (window != window_) remembers_ = false;
    window_ = window;
    current_.clear();
    unknown_ = false;
}

void FrameDamage::add(uint64_t digest, const Box& box) {
    const Box wider{box.left - kMargin, box.bottom - kMargin, box.right + kMargin, box.top + kMargin};
    // The margin is added before clipping, so the box never reaches outside the window. An item
    // with an empty box is still recorded, because its digest takes part in the comparison of the
    // order.
    current_.push_back({digest, box.isEmpty() ? Box() : wider.intersectedWith(window_)});
}

std::vector<FrameDamage::Box> FrameDamage::finish() {
    // The changes must be found before the swap, which makes this frame's items the last ones. A
    // frame marked unknown is drawn whole and is also not remembered, so the one after it is drawn
    // whole too.
    std::vector<Box> boxes = remembers_ && !unknown_ ? findChanges() : std::vector{window_};
    std::swap(last_, current_);
    remembers_ = !unknown_;
    if (boxes.empty()) return boxes;

    mergeMeeting(boxes);
    while (boxes.size() > kMostBoxes) mergeCheapestPair(boxes);
    long area = 0;
    for (const Box& box : boxes) area += box.area();
    // Multiplying both sides avoids fractions: in a window of 100,000 pixels, boxes of 61,000
    // pixels exceed the 60 percent and 60,000 do not. Pixels in overlapping boxes count more than
    // once.
    if (area * kPercent > window_.area() * kWholePercent) return {window_};
    return boxes;
}

// What only one of the two frames drew changed. If the rest was drawn in another order, all of it may have.
std::vector<FrameDamage::Box> FrameDamage::findChanges() const {
    const std::vector<bool> sharedNow = findShared(current_, countDigests(last_));
    const std::vector<bool> sharedBefore = findShared(last_, countDigests(current_));
    // If A, B, C becomes B, A, C, every digest is shared and no single box would show a change,
    // yet what overlaps may look different.
    if (sharedInOrder(current_, sharedNow) != sharedInOrder(last_, sharedBefore)) return {window_};

    std::vector<Box> boxes;
    const auto addUnshared = [&](const std::vector<Item>& items, const std::vector<bool>& shared) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (!shared[i] && !items[i].box.isEmpty()) boxes.push_back(items[i].box);
        }
    };
    // Both frames contribute: something that moved changes its digest, so its new place must be
    // drawn and its old place uncovered.
    addUnshared(current_, sharedNow);
    addUnshared(last_, sharedBefore);
    return boxes;
}

}  // namespace engine
