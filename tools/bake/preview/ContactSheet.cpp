/*
 * Lays labelled images out in rows and paints them onto one sheet. `add` fixes a cell's place at
 * once, moving the pen right and growing the extent, and `compose` sizes the sheet by that extent,
 * so it shows just what was added before it.
 */
#include "preview/ContactSheet.h"

#include <algorithm>

namespace bake {
namespace {

constexpr double kSheetWidth = 2000;
constexpr double kGap = 6;
constexpr double kFontSize = 12;
constexpr double kLetterWidth = 6.6;

}  // namespace

void drawLabel(const Canvas& canvas, const std::string& text, Point at) {
    canvas.setTransform({});
    cairo_set_font_size(canvas, kFontSize);
    cairo_move_to(canvas, at.x, at.y);
    cairo_text_path(canvas, text.c_str());
    // The white outline goes under the black fill, which keeps the text legible on dark pictures.
    cairo_set_source_rgb(canvas, 1, 1, 1);
    cairo_set_line_width(canvas, 3);
    cairo_set_line_join(canvas, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(canvas);
    cairo_set_source_rgb(canvas, 0, 0, 0);
    cairo_fill(canvas);
}

void ContactSheet::add(const std::string& label, const Image& image, int largest) {
    // A 600x300 image with `largest` 300 is drawn at 300x150; smaller ones aren't enlarged.
    const double scale = largest > 0 ? std::min(1.0, 1.0 * largest / std::max(image.width(), image.height())) : 1;
    Rect rect{0, 0, std::ceil(image.width() * scale), std::ceil(image.height() * scale)};
    const double room = std::max(rect.width, std::ceil(kLetterWidth * static_cast<double>(label.size()))) + kGap;
    // A cell wider than the sheet still gets placed, and widens it.
    if (pen_.x + room > kSheetWidth) {
        endRow();
    }
    rect.x = pen_.x + kGap;
    rect.y = pen_.y + kGap + kFontSize + kGap / 2;
    cells_.push_back({label, image, rect});
    pen_.x += room;
    extent_ = {std::max(extent_.x, pen_.x), std::max(extent_.y, rect.bottom())};
}

void ContactSheet::endRow() { pen_ = {0, extent_.y}; }

Image ContactSheet::compose() const {
    Image sheet(static_cast<int>(extent_.x + kGap), static_cast<int>(extent_.y + kGap));
    const Canvas canvas(sheet);
    cairo_set_source_rgb(canvas, 1, 1, 1);
    cairo_paint(canvas);
    for (const auto& [label, image, rect] : cells_) {
        cairo_set_source_rgb(canvas, 0.72, 0.78, 0.82);
        cairo_rectangle(canvas, rect.x, rect.y, rect.width, rect.height);
        cairo_fill(canvas);
        canvas.draw(image, {rect.width / image.width(), 0, 0, rect.height / image.height(), rect.x, rect.y});
        drawLabel(canvas, label, {rect.x, rect.y - kGap / 2});
    }
    return sheet;
}

}  // namespace bake
