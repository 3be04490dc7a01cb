#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Pieces.h"

namespace engine {

/// A writable RGBA8 picture in memory, without row padding. It needs no GL and no pool, so any thread may make one.
class Image : public Ref {
public:
    static constexpr int kBytesPerPixel = 4;

    /// No picture of the game comes near it; a larger file is refused before it is decoded.
    static constexpr int kLargestSide = 4096;
    /// All that a picture's file may hold besides its pixels: colour profiles, notes, the list of a page's pieces.
    /// Its header lies within it, too.
    static constexpr uint64_t kLargestExtra = uint64_t{4} << 20;
    /// As sixteen-bit RGBA stored without compression takes; JPEG, and BMP at its deepest, take less.
    static constexpr uint64_t kMostBytesPerPixel = 8;
    /// The longest that a file of a picture of this size can honestly be.
    static constexpr uint64_t largestFileOf(int64_t width, int64_t height) {
        return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * kMostBytesPerPixel + kLargestExtra;
    }
    /// The longest file of any picture that `load` takes.
    static constexpr uint64_t kLargestFile = uint64_t{kLargestSide} * kLargestSide * kMostBytesPerPixel + kLargestExtra;

    /// Decodes a PNG, JPEG or BMP file, top row first. A missing, damaged or oversized file gives null and a log line.
    /// The header and the file's length are weighed before the rest is read, so a file of any length is refused
    /// at little cost.
    static RefPtr<Image> load(std::string_view path);
    /// All zero, marked premultiplied.
    static RefPtr<Image> blank(int width, int height);

    /// While off, files decoded on the calling thread keep their stored colours, yet are still marked premultiplied.
    static void setPremultiplyAlphaOff();
    static void setPremultiplyAlphaOn();
    static bool isPremultiplyAlphaOn();

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    uint8_t* getData() { return data_.get(); }
    const uint8_t* getData() const { return data_.get(); }
    size_t getDataLength() const { return offsetOf(0, height_); }

    /// Transparent black outside the image.
    Color4B getPixel(int x, int row) const;
    /// Does nothing outside the image.
    void setPixel(int x, int row, Color4B color);

    /// False for a file without an alpha channel; its pixels have alpha 255.
    bool hasAlpha() const { return hasAlpha_; }
    /// Every image with alpha counts as premultiplied.
    bool hasPremultipliedAlpha() const { return hasAlpha_; }

    void flipVertically();
    /// A copy `factor` times smaller on each side, each pixel the mean of those it stands for; where a side doesn't
    /// divide, the last pixel stands for fewer. Of a page of pieces it is a plain picture of the page.
    RefPtr<Image> shrunk(int factor) const;

    /// Null for a plain picture; otherwise these pixels are the page that holds the picture's pieces.
    const Pieces* getPieces() const { return pieces_.get(); }

    /// Writes the pixels as they are, as PNG or JPEG by the extension. A failure is logged.
    bool saveToFile(const std::string& path, bool dropAlpha = false) const;

private:
    Image(int width, int height, std::shared_ptr<uint8_t[]> data);

    bool contains(int x, int row) const { return x >= 0 && x < width_ && row >= 0 && row < height_; }
    size_t offsetOf(int x, int row) const { return (static_cast<size_t>(row) * width_ + x) * kBytesPerPixel; }
    void premultiply();

    int width_;
    int height_;
    bool hasAlpha_ = true;
    /// Keeps whatever owns the pixels, so that a decoder's need not be copied.
    std::shared_ptr<uint8_t[]> data_;
    std::shared_ptr<const Pieces> pieces_;
};

}  // namespace engine
