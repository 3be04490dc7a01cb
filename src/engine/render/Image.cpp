/*
 * Turns picture files into RGBA pixels in memory, edits and shrinks those pixels, and encodes them
 * again. Loading first weighs the header and the file's length, then decodes, converts to four
 * bytes a pixel, looks for a list of pieces and finally multiplies the colours by alpha. The
 * pixels stay in the surface that SDL made, which the image keeps alive through its shared
 * pointer. Loading and saving both start the codecs first; the premultiply switch belongs to each
 * thread and is read only while loading.
 */
#include "engine/render/Image.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/Vertex.h"

namespace engine {
namespace {

constexpr int kBitsPerPixel = 32;
constexpr int kJpegQuality = 92;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

thread_local bool premultiplyOnLoad = true;

// Null may be passed, since `unique_ptr` calls no deleter for it.
Surface own(SDL_Surface* surface) { return {surface, SDL_FreeSurface}; }

// SDL frees its per-thread error text only for threads that it started itself.
struct ThreadCleanup {
    ~ThreadCleanup() { SDL_TLSCleanup(); }
};

// The codecs set themselves up on first use, which is not safe from two threads.
void startCodecs() {
    // Built once in each thread that gets here, so its destructor runs as that thread ends, while
    // the codecs below are set up once for the whole process.
    thread_local const ThreadCleanup cleanup;
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Transparency can come from an alpha channel, a colour key or a palette entry that isn't opaque.
// Ask before converting to RGBA32, as that format has an alpha mask whatever the source was.
bool carriesAlpha(SDL_Surface& surface) {
    if (surface.format->Amask != 0 || SDL_HasColorKey(&surface)) return true;
    const SDL_Palette* palette = surface.format->palette;
    return palette && std::any_of(palette->colors, palette->colors + palette->ncolors,
                                  [](const SDL_Color& color) { return color.a != SDL_ALPHA_OPAQUE; });
}

// Takes the surface over and frees it once a converted one is made. Null passes through, and a
// failed conversion gives null too, so callers need to test only the result.
Surface convert(Surface surface, Uint32 format) {
    if (!surface || surface->format->format == format) return surface;
    return own(SDL_ConvertSurfaceFormat(surface.get(), format, 0));
}

/// The header of a picture that `Image::load` takes, read into `bytes` with as little else as can be; null and a log
/// line for a file that is no such picture, or that is larger or longer than one can be.
std::optional<ImageHeader> weigh(FileReader& file, std::string& bytes, std::string_view path) {
    // A `string_view` need not end in a zero, which `%s` requires.
    const std::string name(path);
    // A PNG's or a BMP's header lies at its start, and a JPEG's nearly always does; the rest is read for no other.
    constexpr uint64_t kUsualHeaderReach = uint64_t{64} << 10;
    std::optional<ImageHeader> header;
    for (const uint64_t reach : {kUsualHeaderReach, Image::kLargestExtra}) {
        if (!file.readUpTo(bytes, reach)) {
            logError("Damaged image %s: it can't be read", name.c_str());
            return std::nullopt;
        }
        header = ImageHeader::read(bytes);
        if (header || bytes.size() == file.getLength()) break;
    }
    // A picture of another kind could claim any size unseen, and its decoder would believe it.
    if (!header) {
        logError("Refused the image %s: it is no PNG, JPEG or BMP picture, or its header is cut short", name.c_str());
        return std::nullopt;
    }
    // This comes before the length check because it also bounds the product in `largestFileOf`:
    // sides taken straight from a PNG header could overflow 64 bits there.
    if (header->width > Image::kLargestSide || header->height > Image::kLargestSide) {
        logError("Refused the image %s: at %lld x %lld pixels it is larger than %d on a side", name.c_str(),
                 static_cast<long long>(header->width), static_cast<long long>(header->height), Image::kLargestSide);
        return std::nullopt;
    }
    // For 100 x 50 pixels the limit is 100 × 50 × 8 + 4,194,304 = 4,234,304 bytes.
    if (file.getLength() > Image::largestFileOf(header->width, header->height)) {
        logError("Refused the image %s: at %llu bytes it is longer than any picture of %lld x %lld pixels",
                 name.c_str(), static_cast<unsigned long long>(file.getLength()), static_cast<long long>(header->width),
                 static_cast<long long>(header->height));
        return std::nullopt;
    }
    return header;
}

}  // namespace

// `data` must hold width × height × 4 bytes. `hasAlpha_` starts out true, so a caller with an
// opaque picture has to clear it.
Image::Image(int width, int height, std::shared_ptr<uint8_t[]> data)
    : width_(width), height_(height), data_(std::move(data)) {}

// Negative sides count as 0, which gives an empty image. The `()` after the array is what zeroes
// it.
RefPtr<Image> Image::blank(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::shared_ptr<uint8_t[]> data(new uint8_t[static_cast<size_t>(width) * height * kBytesPerPixel]());
    return RefPtr<Image>::adopt(new Image(width, height, std::move(data)));
}

RefPtr<Image> Image::load(std::string_view path) {
    FileReader file(path);
    if (!file.isOpen()) {
        FileSystem::reportMissing(path);
        return nullptr;
    }
    std::string bytes;
    const std::optional<ImageHeader> header = weigh(file, bytes, path);
    if (!header) return nullptr;
    if (!file.readUpTo(bytes, file.getLength())) {
        logError("Damaged image %s: it can't be read", std::string(path).c_str());
        return nullptr;
    }

    startCodecs();
    // The stream reads from `bytes` without copying, so the string must stay unchanged until
    // decoding is done. The length fits an int, as `weigh` lets through at most 138,412,032 bytes.
    // SDL_TRUE has the decoder close the stream, even when it fails.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface decoded = own(IMG_LoadTyped_RW(stream, SDL_TRUE, header->format));
    const bool hasAlpha = decoded && carriesAlpha(*decoded);
    // Shared ownership lets `data_` point at the surface's pixels and still free the whole surface
    // with the last owner. The deleter moves over from the unique pointer.
    const std::shared_ptr<SDL_Surface> rgba = convert(std::move(decoded), SDL_PIXELFORMAT_RGBA32);
    if (!rgba) {
        logError("Damaged image %s: %s", std::string(path).c_str(), IMG_GetError());
        return nullptr;
    }

    // Rows of four-byte pixels have no padding.
    auto image = RefPtr<Image>::adopt(new Image(rgba->w, rgba->h, {rgba, static_cast<uint8_t*>(rgba->pixels)}));
    image->hasAlpha_ = hasAlpha;
    // No value means a plain picture, an empty list makes the load fail, and any other list turns
    // the image into a page of pieces.
    if (std::optional<Pieces> pieces = Pieces::read(bytes, image->width_, image->height_, path)) {
        if (pieces->list.empty()) return nullptr;
        image->pieces_ = std::make_shared<const Pieces>(std::move(*pieces));
    }
    if (hasAlpha && premultiplyOnLoad) image->premultiply();
    return image;
}

void Image::setPremultiplyAlphaOff() { premultiplyOnLoad = false; }

void Image::setPremultiplyAlphaOn() { premultiplyOnLoad = true; }

bool Image::isPremultiplyAlphaOn() { return premultiplyOnLoad; }

// Works in place and must run just once per image, since a second pass would darken translucent
// pixels again. Opaque pixels are skipped as they wouldn't change; fully transparent ones lose
// whatever colour was stored beneath them.
void Image::premultiply() {
    uint8_t* const end = getData() + getDataLength();
    for (uint8_t* pixel = getData(); pixel != end; pixel += kBytesPerPixel) {
        const uint8_t alpha = pixel[3];
        if (alpha == SDL_ALPHA_OPAQUE) continue;
        if (alpha == SDL_ALPHA_TRANSPARENT) {
            std::memset(pixel, 0, kBytesPerPixel);
            continue;
        }
        pixel[0] = multiplyBytes(pixel[0], alpha);
        pixel[1] = multiplyBytes(pixel[1], alpha);
        pixel[2] = multiplyBytes(pixel[2], alpha);
    }
}

Color4B Image::getPixel(int x, int row) const {
    if (!contains(x, row)) return {0, 0, 0, 0};
    const uint8_t* pixel = &data_[offsetOf(x, row)];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// The copy relies on `Color4B` being four bytes in the order red, green, blue, alpha. The colour
// is stored as given, without multiplying by its alpha, and `hasAlpha_` stays as it was.
void Image::setPixel(int x, int row, Color4B color) {
    if (contains(x, row)) std::memcpy(&data_[offsetOf(x, row)], &color, kBytesPerPixel);
}

// Swaps rows from the outside in through one spare row. Of 5 rows, 0 trades with 4 and 1 with 3,
// while row 2 stays; an empty image never enters the loop.
void Image::flipVertically() {
    std::vector<uint8_t> spare(offsetOf(0, 1));
    for (int upper = 0, lower = height_ - 1; upper < lower; ++upper, --lower) {
        std::copy_n(getData() + offsetOf(0, upper), spare.size(), spare.data());
        std::copy_n(getData() + offsetOf(0, lower), spare.size(), getData() + offsetOf(0, upper));
        std::copy_n(spare.data(), spare.size(), getData() + offsetOf(0, lower));
    }
}

RefPtr<Image> Image::shrunk(int factor) const {
    factor = std::max(factor, 1);
    // Rounds up so that leftover pixels get a place: a side of 10 shrunk by 4 gives 3 pixels,
    // standing for 4, 4 and 2.
    const auto smaller = [factor](int side) { return (side + factor - 1) / factor; };
    RefPtr<Image> image = blank(smaller(width_), smaller(height_));
    image->hasAlpha_ = hasAlpha_;
    // One total per channel for a single target row, cleared before each next one. Even a block of
    // 4096 x 4096 pixels at 255 adds up to 4,278,190,080, which still fits 32 bits.
    std::vector<uint32_t> sums(image->offsetOf(0, 1));
    for (int row = 0; row < image->height_; ++row) {
        std::ranges::fill(sums, 0);
        const int firstRow = row * factor;
        const int rows = std::min(factor, height_ - firstRow);
        for (int y = firstRow; y < firstRow + rows; ++y) {
            const uint8_t* source = getData() + offsetOf(0, y);
            for (int x = 0; x < width_; ++x) {
                for (int channel = 0; channel < kBytesPerPixel; ++channel) {
                    sums[(x / factor) * kBytesPerPixel + channel] += source[x * kBytesPerPixel + channel];
                }
            }
        }
        uint8_t* target = image->getData() + image->offsetOf(0, row);
        for (int x = 0; x < image->width_; ++x) {
            // Counts the source pixels really summed, so edge pixels aren't darkened: at width 10
            // and factor 4, the last column has 2 × `rows` of them.
            const auto count = static_cast<uint32_t>(rows * std::min(factor, width_ - x * factor));
            for (int channel = 0; channel < kBytesPerPixel; ++channel) {
                const size_t at = static_cast<size_t>(x) * kBytesPerPixel + channel;
                // Adding half the count rounds to the nearest: a sum of 10 over 4 pixels gives (10
                // + 2) / 4 = 3.
                target[at] = static_cast<uint8_t>((sums[at] + count / 2) / count);
            }
        }
    }
    return image;
}

bool Image::saveToFile(const std::string& path, bool dropAlpha) const {
    const std::string extension = extensionOf(path);
    const bool jpeg = extension == ".jpg" || extension == ".jpeg";
    if (!jpeg && extension != ".png") {
        logError("Can't save %s: neither PNG nor JPEG", path.c_str());
        return false;
    }

    startCodecs();
    // The surface only borrows the image's pixels, so freeing it leaves them alone. The cast is
    // needed because SDL takes no const pointer; the pixels are only read here.
    Surface surface =
        own(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(getData()), width_, height_, kBitsPerPixel,
                                               width_ * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32));
    // Dropping alpha keeps the stored colours, so premultiplied translucent pixels come out as if
    // drawn over black.
    if (jpeg || dropAlpha) surface = convert(std::move(surface), SDL_PIXELFORMAT_RGB24);

    // Encoding into memory lets the file be replaced whole or not at all.
    std::string bytes;
    // A stream with only the two calls set below. It has no close function, which is why the
    // encoders get SDL_FALSE and leave it open.
    SDL_RWops sink{};
    sink.hidden.unknown.data1 = &bytes;
    sink.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
    sink.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // The encoders return 0 on success. A null surface, from a failed creation or conversion,
    // counts as a failure without calling them.
    const bool encoded = surface && (jpeg ? IMG_SaveJPG_RW(surface.get(), &sink, SDL_FALSE, kJpegQuality)
                                          : IMG_SavePNG_RW(surface.get(), &sink, SDL_FALSE)) == 0;
    if (!encoded) logError("Can't save %s: %s", path.c_str(), IMG_GetError());
    return encoded && FileSystem::write(path, bytes);
}

}  // namespace engine
