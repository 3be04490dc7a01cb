#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Tells which pixels of the window a frame must draw again, by comparing what it draws with what the last frame drew.
/// Each thing drawn is known by a digest of its look and the box of pixels it covers.
class FrameDamage {
public:
    /// Pixels in GL window coordinates, from the bottom left; right and top are just outside.
    struct Box {
        int left = 0;
        int bottom = 0;
        int right = 0;
        int top = 0;

        bool isEmpty() const { return right <= left || top <= bottom; }
        long area() const { return isEmpty() ? 0 : static_cast<long>(right - left) * (top - bottom); }
        bool meets(const Box& other) const;
        bool contains(const Box& other) const {
            return left <= other.left && bottom <= other.bottom && other.right <= right && other.top <= top;
        }
        Box unitedWith(const Box& other) const;
        Box intersectedWith(const Box& other) const;
        bool operator==(const Box&) const = default;
    };

    /// Filtering and rounding may reach a pixel beyond the box of the vertices.
    static constexpr int kMargin = 1;
    /// More boxes than this are merged, since each costs a pass over the frame's geometry.
    static constexpr size_t kMostBoxes = 12;

    /// Starts noting a frame for a window of this size. A new size makes it whole.
    void begin(const Box& window);
    /// Notes one thing, in drawing order.
    void add(uint64_t digest, const Box& box);
    /// Notes something whose look can't be told, which makes the frame whole.
    void addUnknown() { unknown_ = true; }
    /// Makes the next frame whole, as after the window lost its picture.
    void forget() { remembers_ = false; }

    /// Ends the frame: no boxes when nothing changed, or the whole window when much did or it can't be told.
    std::vector<Box> finish();

private:
    struct Item {
        uint64_t digest = 0;
        Box box;
    };

    std::vector<Box> findChanges() const;

    Box window_;
    std::vector<Item> last_;
    std::vector<Item> current_;
    bool remembers_ = false;
    bool unknown_ = false;
};

}  // namespace engine
