/*
 * Draws laid-out text into a picture from coverage masks, byte grids saying how much ink each
 * pixel holds. `paintText` rasterizes the glyphs, moves the masks to their pens and thickens
 * copies of them for the outline. Three coats then share these masks, back to front: shadow,
 * outline, fill. The coats are walked twice, first to measure how far ink leaves the box, then to
 * blend it into an image enlarged by that much.
 */
#include "engine/text/TextPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Vertex.h"

namespace engine {
namespace {

template <class Visit>
void forEachInkedPixel(const Coverage& coverage, Visit visit) {
    // The pointer moves on for blank pixels too, so a mask has to hold its rows top to bottom
    // without padding, width times height bytes.
    const uint8_t* alpha = coverage.alpha.data();
    for (int y = coverage.top; y < coverage.top + coverage.height; ++y) {
        for (int x = coverage.left; x < coverage.left + coverage.width; ++x, ++alpha) {
            if (*alpha != 0) visit(x, y, *alpha);
        }
    }
}

/// Traces the ink with a round, soft-edged brush.
Coverage thicken(const Coverage& ink, int radius) {
    // Without a radius the outline masks equal the fills, so a shadow is still cast when there is
    // no outline.
    if (radius <= 0 || ink.alpha.empty()) return ink;
    Coverage brush{-radius, -radius, 2 * radius + 1, 2 * radius + 1};
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            // Full strength up to `radius` from the centre, nothing from `radius` + 1 on. With
            // radius 2, the pixel at (2, 1) is 2.24 away and gets 0.76 of full strength.
            brush.alpha.push_back(std::clamp(radius + 1 - Vec2(x, y).length(), 0.0f, 1.0f) * kOpaque);
        }
    }

    // Grown by the radius on all four sides, so that a dab at the edge of the ink still lands
    // inside the buffer.
    Coverage thick{ink.left - radius, ink.top - radius, ink.width + 2 * radius, ink.height + 2 * radius};
    thick.alpha.resize(static_cast<size_t>(thick.width) * thick.height);
    forEachInkedPixel(ink, [&](int x, int y, uint8_t alpha) {
        forEachInkedPixel(brush, [&](int dx, int dy, uint8_t strength) {
            uint8_t& pixel = thick.alpha[(y + dy - thick.top) * thick.width + x + dx - thick.left];
            // The strongest dab wins. Adding them up would overflow the byte and harden the soft
            // edge.
            pixel = std::max(pixel, multiplyBytes(alpha, strength));
        });
    });
    return thick;
}

/// Glyphs in one colour, shifted from their places in the box.
struct Coat {
    // Only borrowed: the masks must outlive the coat.
    const std::vector<Coverage>& glyphs;
    Color4B color;
    int shiftX = 0;
    int shiftY = 0;

    template <class Visit>
    void forEachPixel(Visit visit) const {
        // A transparent coat visits nothing, so it doesn't widen the margins either.
        if (color.a == 0) return;
        for (const Coverage& glyph : glyphs) {
            forEachInkedPixel(glyph, [&](int x, int y, uint8_t alpha) { visit(x + shiftX, y + shiftY, alpha); });
        }
    }
};

Color4B over(Color4B top, Color4B bottom) {
    const auto blend = [&](uint8_t upper, uint8_t lower) { return upper + multiplyBytes(lower, kOpaque - top.a); };
    return {blend(top.r, bottom.r), blend(top.g, bottom.g), blend(top.b, bottom.b), blend(top.a, bottom.a)};
}

}  // namespace

RefPtr<Image> paintText(const TextLayout& layout, const OutlineFont& font, const TextPaint& paint) {
    std::vector<Coverage> fills, outlines;
    for (const TextLayout::Glyph& glyph : layout.glyphs) {
        Coverage& fill = fills.emplace_back(font.rasterize(glyph.character));
        fill.left += static_cast<int>(glyph.pen.x);
        fill.top += static_cast<int>(glyph.pen.y);
        // Taken after the fill has moved, because the thickened mask derives its place from the
        // fill's.
        outlines.push_back(thicken(fill, paint.outlineSize));
    }
    // The order is the painting order. The shadow's y is negated because pixel rows count
    // downwards.
    const Coat coats[] = {
        {outlines, paint.shadowColor, static_cast<int>(paint.shadowOffset.x), -static_cast<int>(paint.shadowOffset.y)},
        {outlines, paint.outlineSize > 0 ? paint.outlineColor : Color4B()},
        {fills, paint.color},
    };

    const auto width = static_cast<int>(std::ceil(layout.size.width));
    const auto height = static_cast<int>(std::ceil(layout.size.height));
    int marginX = 0, marginY = 0;
    for (const Coat& coat : coats) {
        coat.forEachPixel([&](int x, int y, uint8_t) {
            // The larger overhang of the two sides counts. In a box 10 wide, ink at x = -2 asks
            // for 2 and ink at x = 12 for 3, so the margin is 3 and the image 16 wide.
            marginX = std::max({marginX, -x, x + 1 - width});
            marginY = std::max({marginY, -y, y + 1 - height});
        });
    }

    RefPtr<Image> image = Image::blank(width + 2 * marginX, height + 2 * marginY);
    for (const Coat& coat : coats) {
        coat.forEachPixel([&](int x, int y, uint8_t alpha) {
            const Color4B ink = vertexColor(coat.color.rgb(), multiplyBytes(coat.color.a, alpha), true);
            image->setPixel(x + marginX, y + marginY, over(ink, image->getPixel(x + marginX, y + marginY)));
        });
    }
    return image;
}

}  // namespace engine
