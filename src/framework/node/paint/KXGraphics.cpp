/*
 * Reads and writes single pixels, multiplies or divides a whole image's colours by their alpha,
 * and floods areas up to boundary colours. The flood works through a stack of seeds instead of
 * recursion: each seed paints one run of its row, then `searchNewSeed` looks along that run in the
 * rows above and below for more. Nothing is kept between calls; what has been painted is known by
 * its colour in the image itself.
 */
#include "framework/node/paint/KXGraphics.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/Image.h"

namespace tavvy {
namespace {

constexpr int kAlphaChannel = 3;

/// Replaces every colour channel with `change(channel, alpha)`, alpha going from 0 to 1.
template <class Change>
void changeColors(Image& image, Change change) {
    std::uint8_t* const end = image.getData() + image.getDataLength();
    for (std::uint8_t* pixel = image.getData(); pixel != end; pixel += Image::kBytesPerPixel) {
        const float alpha = pixel[kAlphaChannel] / float{kOpaque};
        // The cast cuts off fractions, so going there and back can lose a little: 200 at alpha 128
        // becomes 100, and then 199.
        for (int i = 0; i < kAlphaChannel; ++i) pixel[i] = static_cast<std::uint8_t>(change(pixel[i], alpha));
    }
}

bool isBoundary(Color4B color, const std::vector<Color4B>& boundaries, int tolerance) {
    return std::ranges::any_of(boundaries, [&](Color4B boundary) {
        // The differences of all four channels are added up: with a tolerance of 30, being off by
        // 10 in red, green and blue still counts as boundary, and one more doesn't.
        return std::abs(color.r - boundary.r) + std::abs(color.g - boundary.g) + std::abs(color.b - boundary.b) +
                   std::abs(color.a - boundary.a) <=
               tolerance;
    });
}

}  // namespace

Color4B KXGraphics::getImagePointColor(const Image* image, int x, int y) { return image->getPixel(x, y); }

void KXGraphics::getImagePointColor(const Image* image, int x, int y, Color4B& color) { color = image->getPixel(x, y); }

void KXGraphics::setImagePointColor(Image* image, int x, int y, Color4B color) { image->setPixel(x, y, color); }

void KXGraphics::blendAlpha(Image* image) {
    changeColors(*image, [](float channel, float alpha) { return channel * alpha; });
}

void KXGraphics::unblendAlpha(Image* image) {
    changeColors(*image, [](float channel, float alpha) {
        // The test for 0 avoids 0 / 0 in transparent pixels; any other channel over alpha 0 gives
        // infinity, which `min` brings down to the maximum.
        return channel == 0 ? 0 : std::min(channel / alpha, float{kOpaque});
    });
}

void KXGraphics::fillColor(Image* image, Vec2 seed, Color4B fill, Color4B boundary, int tolerance) {
    fillColor(image, seed, fill, std::vector{boundary}, tolerance);
}

void KXGraphics::fillColor(Image* image, Vec2 seed, Color4B fill, const std::vector<Color4B>& boundaries,
                           int tolerance) {
    const Vec2 last{image->getWidth() - 1, image->getHeight() - 1};
    // A seed outside the image is moved to the nearest pixel within: in an image 100 wide, x = 130
    // becomes 99.
    std::vector<Vec2> seeds{{std::max(0.0f, std::min(seed.x, last.x)), std::max(0.0f, std::min(seed.y, last.y))}};
    while (!seeds.empty()) {
        const int x = static_cast<int>(seeds.back().x);
        const int y = static_cast<int>(seeds.back().y);
        seeds.pop_back();

        const auto isOpen = [&](int column) { return !isBoundary(image->getPixel(column, y), boundaries, tolerance); };
        int left = x;
        // Starts one short of the seed so that the rightward loop tests the seed's own pixel too.
        // If that is a boundary just past a run, only the leftward loop paints.
        int right = x - 1;
        while (left > 1 && isOpen(left - 1)) image->setPixel(--left, y, fill);
        while (right < image->getWidth() - 2 && isOpen(right + 1)) image->setPixel(++right, y, fill);
        searchNewSeed(image, seeds, left, right, y - 1, fill, boundaries, tolerance);
        searchNewSeed(image, seeds, left, right, y + 1, fill, boundaries, tolerance);
    }
}

void KXGraphics::searchNewSeed(const Image* image, std::vector<Vec2>& seeds, int left, int right, int y, Color4B fill,
                               const std::vector<Color4B>& boundaries, int tolerance) {
    if (y <= 0 || y >= image->getHeight() - 1) return;
    bool inRun = false;
    for (int x = left; x <= right; ++x) {
        const Color4B color = image->getPixel(x, y);
        // Without the test against `fill`, two neighbouring rows would go on seeding each other
        // for ever.
        const bool fillable = color != fill && !isBoundary(color, boundaries, tolerance);
        // A seed just past the run fills it leftwards.
        if (inRun && !fillable) seeds.emplace_back(x, y);
        inRun = fillable;
    }
    // A run that reaches `right` has no pixel past it, so its last one is the seed. Searching 10
    // to 20 with 12–14 and 18–20 fillable gives seeds at 15 and 20.
    if (inRun) seeds.emplace_back(right, y);
}

}  // namespace tavvy
