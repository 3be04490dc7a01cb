#include "engine/render/ImageHeader.h"

#include <cstdint>
#include <cstdlib>

namespace engine {
namespace {

uint32_t bigEndian(std::string_view bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

int32_t littleEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return static_cast<int32_t>(value);
}

// Whether the chunks, each its length, type, data and checksum, follow one another within the file up to the closing
// one. The decoder reads and sums as many bytes as a chunk claims, the missing ones too, so that a file of a hundred
// bytes whose chunk claims two gigabytes would hold it up for seconds.
bool chunksEndInFile(std::string_view bytes) {
    constexpr size_t kFirstChunkAt = 8;
    constexpr size_t kHeadBytes = 8;
    constexpr size_t kTailBytes = 4;
    for (size_t at = kFirstChunkAt; at + kHeadBytes <= bytes.size();) {
        const size_t end = at + kHeadBytes + bigEndian(bytes, at, 4) + kTailBytes;
        if (end > bytes.size()) return false;
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at = end;
    }
    return false;
}

// The signature, then the first chunk, which must be IHDR: length, type, width, height.
std::optional<ImageHeader> readPng(std::string_view bytes) {
    constexpr size_t kWidthAt = 16;
    constexpr size_t kHeightAt = 20;
    if (bytes.size() < kHeightAt + 4 || bytes.substr(12, 4) != "IHDR" || !chunksEndInFile(bytes)) return std::nullopt;
    return ImageHeader{bigEndian(bytes, kWidthAt, 4), bigEndian(bytes, kHeightAt, 4), "PNG"};
}

// Segments follow one another, each a marker and a length, up to the frame header that holds the size.
std::optional<ImageHeader> readJpeg(std::string_view bytes) {
    constexpr uint8_t kMarker = 0xFF;
    for (size_t at = 2; at + 4 <= bytes.size();) {
        if (static_cast<uint8_t>(bytes[at]) != kMarker) return std::nullopt;
        const uint8_t kind = static_cast<uint8_t>(bytes[at + 1]);
        if (kind == kMarker) {  // Padding.
            ++at;
            continue;
        }
        const bool isFrameHeader = kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
        if (isFrameHeader) {
            if (at + 9 > bytes.size()) return std::nullopt;
            return ImageHeader{bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2), "JPG"};
        }
        at += 2 + bigEndian(bytes, at + 2, 2);
    }
    return std::nullopt;
}

// Rows may be stored from the bottom or, with a negative height, from the top.
std::optional<ImageHeader> readBmp(std::string_view bytes) {
    constexpr size_t kWidthAt = 18;
    constexpr size_t kHeightAt = 22;
    if (bytes.size() < kHeightAt + 4) return std::nullopt;
    return ImageHeader{std::abs(int64_t{littleEndian32(bytes, kWidthAt)}),
                       std::abs(int64_t{littleEndian32(bytes, kHeightAt)}), "BMP"};
}

}  // namespace

std::optional<ImageHeader> ImageHeader::read(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return readPng(bytes);
    if (bytes.starts_with("\xFF\xD8")) return readJpeg(bytes);
    if (bytes.starts_with("BM")) return readBmp(bytes);
    return std::nullopt;
}

}  // namespace engine
