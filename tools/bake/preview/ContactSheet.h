#pragma once

#include "svg/Image.h"

namespace bake {

/// Labelled pictures in rows, each on a ground that shows its extent.
class ContactSheet {
public:
    /// Shrinks the image if a side is longer than `largest`.
    void add(const std::string& label, const Image& image, int largest = 0);
    void endRow();
    Image compose() const;

private:
    struct Cell {
        std::string label;
        Image image;
        Rect rect;
    };

    std::vector<Cell> cells_;
    Point pen_;
    Point extent_;
};

/// Writes a small label with its baseline starting at a pixel.
void drawLabel(const Canvas& canvas, const std::string& text, Point at);

}  // namespace bake
