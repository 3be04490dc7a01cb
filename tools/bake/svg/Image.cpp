/*
 * Keeps pictures as cairo surfaces and reads, writes, measures, crops, tints and draws them. Each
 * pixel is one 32-bit word with alpha in the top byte and colours already multiplied by it, which
 * toPng has to undo. Because copies share a surface, code that changes pixels must first make a
 * new one, as tinted does through cropped. Canvas does the drawing, both for cropped and for
 * callers.
 */
#include "svg/Image.h"

#include "core/Error.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace bake {
namespace {

constexpr int kLargestSide = 16384;
constexpr uint32_t kOpaque = 255;

uint32_t alphaOf(uint32_t pixel) { return pixel >> 24; }

}  // namespace

Image::Image(int width, int height) {
    // The smaller side catches zero and negative sizes, the larger one those above the limit;
    // 16384 itself is allowed.
    if (std::min(width, height) < 1 || std::max(width, height) > kLargestSide) {
        throw Error("a picture would be " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    }
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
}

Image Image::fromPng(const std::string& bytes) {
    std::string_view rest = bytes;
    const auto read = [](void* closure, unsigned char* data, unsigned length) {
        auto& unread = *static_cast<std::string_view*>(closure);
        // cairo wants exactly `length` bytes, so a shorter rest means the file was cut off.
        // Removing the prefix moves the caller's view on to the next read.
        if (length > unread.size()) {
            return CAIRO_STATUS_READ_ERROR;
        }
        std::memcpy(data, unread.data(), length);
        unread.remove_prefix(length);
        return CAIRO_STATUS_SUCCESS;
    };
    Image image;
    image.surface_.reset(cairo_image_surface_create_from_png_stream(read, &rest), cairo_surface_destroy);
    // cairo reports a failed read through the status of the surface it returns, not through a null
    // pointer.
    if (cairo_surface_status(image.surface()) != CAIRO_STATUS_SUCCESS) {
        throw Error("not a PNG file");
    }
    return image;
}

std::string Image::toPng() const {
    std::vector<uint8_t> straight;
    straight.reserve(pixels().size_bytes());
    for (const uint32_t pixel : pixels()) {
        const uint32_t alpha = alphaOf(pixel);
        for (const int shift : {16, 8, 0}) {
            const uint32_t part = (pixel >> shift) & kOpaque;
            // Divides the alpha out again, rounding to nearest: a part of 64 at alpha 128 gives
            // (64 * 255 + 64) / 128 = 128. Alpha 0 would divide by zero, and the minimum holds a
            // part larger than its alpha at 255.
            straight.push_back(
                static_cast<uint8_t>(alpha == 0 ? 0 : std::min(kOpaque, (part * kOpaque + alpha / 2) / alpha)));
        }
        straight.push_back(static_cast<uint8_t>(alpha));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width());
    png.height = static_cast<png_uint_32>(height());
    png.format = PNG_FORMAT_RGBA;
    png.flags = PNG_IMAGE_FLAG_FAST;
    // This is an upper bound for the buffer. The write call replaces it with the real size, to
    // which the result is cut below.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, straight.data(), 0, nullptr)) {
        throw Error(std::string("can't encode a picture: ") + png.message);
    }
    return bytes.substr(0, size);
}

std::string Image::toBmp() const {
    // The 54 bytes are "BM" and 13 integers of 4 bytes. The last constant packs two 16-bit fields
    // into one integer, 1 in the low half and 32 in the high half.
    constexpr int32_t kHeaderBytes = 54, kInfoBytes = 40, kOnePlaneOf32Bits = 1 | 32 << 16;
    const auto size = static_cast<int32_t>(pixels().size_bytes());
    // A negative height puts the top row first. The fields left at zero may be.
    const int32_t header[13] = {kHeaderBytes + size, 0, kHeaderBytes, kInfoBytes, width(), -height(),
                                kOnePlaneOf32Bits};
    // Header and pixels are copied as they lie in memory, and BMP wants the low byte first.
    static_assert(std::endian::native == std::endian::little);
    return std::string("BM")
        .append(reinterpret_cast<const char*>(header), sizeof header)
        .append(reinterpret_cast<const char*>(pixels().data()), pixels().size_bytes());
}

std::span<uint32_t> Image::pixels() const {
    // One span can cover all rows because a row of 32-bit pixels has no padding in cairo. Whoever
    // writes through it must then mark the surface dirty, as tinted does.
    return {reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface())),
            static_cast<size_t>(width() * height())};
}

int Image::alphaAt(int x, int y) const {
    return static_cast<int>(alphaOf(pixels()[static_cast<size_t>(y * width() + x)]));
}

Rect Image::inkRect() const {
    const auto shows = [](uint32_t pixel) { return alphaOf(pixel) > 0; };
    Rect ink;
    for (int y = 0; y < height(); ++y) {
        const auto row = pixels().subspan(static_cast<size_t>(y * width()), static_cast<size_t>(width()));
        const auto first = std::find_if(row.begin(), row.end(), shows);
        // Searches backwards from the row's end, and base() turns the hit into one past the last
        // visible pixel. With pixels 2 and 4 visible, first is 2, last is 5 and the width 3. In a
        // row without any, both are the end and the width is 0.
        const auto last = std::find_if(row.rbegin(), std::reverse_iterator(first), shows).base();
        ink = ink.united(
            {static_cast<double>(first - row.begin()), static_cast<double>(y), static_cast<double>(last - first), 1});
    }
    return ink;
}

bool Image::isOpaque() const {
    return std::ranges::all_of(pixels(), [](uint32_t pixel) { return alphaOf(pixel) == kOpaque; });
}

Rect Image::opaqueRect() const {
    Rect best;
    // How many opaque pixels stand in each column down to this row; one more column closes every run.
    std::vector<int> columns(static_cast<size_t>(width()) + 1);
    for (int y = 0; y < height(); ++y) {
        const auto row = pixels().subspan(static_cast<size_t>(y * width()), static_cast<size_t>(width()));
        std::ranges::transform(row, columns, columns.begin(),
                               [](uint32_t pixel, int above) { return alphaOf(pixel) == kOpaque ? above + 1 : 0; });
        std::vector<Rect> open;  // Each is taller than the one before.
        for (double x = 0; const double tall : columns) {
            double left = x;
            // A column that is no taller ends the runs before it, and the new run starts where the
            // leftmost of them did. For heights 2, 3, 1 and the closing 0, column 2 closes 3 x 1
            // and then 2 x 2, and opens a run of height 1 from column 0. The 2 x 2 stays best,
            // since the last run has an area of 3.
            for (; !open.empty() && open.back().height >= tall; open.pop_back()) {
                Rect& closed = open.back();
                left = closed.x;
                closed.width = x - left;
                best = closed.width * closed.height > best.width * best.height ? closed : best;
            }
            open.push_back({left, y + 1 - tall, 0, tall});
            ++x;
        }
    }
    return best;
}

Image Image::cropped(const Rect& part) const {
    // What lies outside the source stays transparent. Fractions of the size are cut off, and a
    // part less than one pixel wide or high makes the constructor throw.
    Image result(static_cast<int>(part.width), static_cast<int>(part.height));
    Canvas(result).draw(*this, Matrix::translation({-part.x, -part.y}));
    return result;
}

bool Image::operator==(const Image& other) const {
    // Equal widths and equally many pixels imply equal heights, so height needs no test.
    return surface_ == other.surface_ || (width() == other.width() && std::ranges::equal(pixels(), other.pixels()));
}

Image tinted(const Image& image, const Color& color) {
    if (std::min({color.r, color.g, color.b}) >= 1) {
        return image;
    }
    // A full crop is a copy with its own pixels; writing into `image` would change every copy that
    // shares them.
    Image result = image.cropped(image.rect());
    for (uint32_t& pixel : result.pixels()) {
        const auto part = [&](int shift, double factor) {
            return static_cast<uint32_t>(((pixel >> shift) & kOpaque) * std::clamp(factor, 0.0, 1.0)) << shift;
        };
        // Alpha keeps its value. Scaling the colours by at most 1 keeps them no larger than alpha,
        // as premultiplied pixels need.
        pixel = part(24, 1) | part(16, color.r) | part(8, color.g) | part(0, color.b);
    }
    cairo_surface_mark_dirty(result.surface());
    return result;
}

void Canvas::setTransform(const Matrix& m) const {
    const cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.e, m.f};
    cairo_set_matrix(*this, &matrix);
}

void Canvas::draw(const Image& image, const Matrix& placement, double alpha) const {
    constexpr double kVanishing = 1e-8;
    // A matrix without an inverse would put the cairo context into an error state that lasts, and
    // later drawing would be lost too. An image squeezed to nothing is skipped instead.
    if (std::abs(placement.determinant()) > kVanishing) {
        cairo_save(*this);
        // Replaces the context's transform and doesn't add to it; the restore below brings the
        // former one back.
        setTransform(placement);
        cairo_set_source_surface(*this, image.surface(), 0, 0);
        cairo_paint_with_alpha(*this, alpha);
        cairo_restore(*this);
    }
}

}  // namespace bake
