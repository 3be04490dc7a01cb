/*
 * Finds the chunk that lists a picture's pieces in a PNG and turns its 16-bit numbers into
 * rectangles. Pieces::read gets the chunk from findChunk, reads numbers out of it with bigEndian
 * and tests each piece with contains. No chunk gives nullopt, while a damaged list gives a Pieces
 * with an empty list, so a caller can tell the two apart.
 */
#include "engine/render/Pieces.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr size_t kSignatureBytes = 8;
/// A chunk's length and name before its data, and its checksum after.
constexpr size_t kChunkHeadBytes = 8;
constexpr size_t kChunkTailBytes = 4;
/// The picture's width and height, then six numbers a piece: its rectangle and its place on the page.
constexpr size_t kNumberBytes = 2;
constexpr size_t kNumbersPerPiece = 6;

// The caller keeps at + count within bytes. The cast to uint8_t stops a char above 127 from being
// sign-extended over the higher bytes; 0x01 0x2C gives 300.
uint32_t bigEndian(std::string_view bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

std::optional<std::string_view> findChunk(std::string_view png) {
    for (size_t at = kSignatureBytes; at + kChunkHeadBytes <= png.size();) {
        const size_t length = bigEndian(png, at, 4);
        // Checked before substr, which would otherwise quietly hand back a shorter chunk.
        if (at + kChunkHeadBytes + length > png.size()) return std::nullopt;
        if (png.substr(at + 4, 4) == Pieces::kChunk) return png.substr(at + kChunkHeadBytes, length);
        at += kChunkHeadBytes + length + kChunkTailBytes;
    }
    return std::nullopt;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.getMinX() >= outer.getMinX() && inner.getMinY() >= outer.getMinY() &&
           inner.getMaxX() <= outer.getMaxX() && inner.getMaxY() <= outer.getMaxY();
}

}  // namespace

std::optional<Pieces> Pieces::read(std::string_view png, int pageWidth, int pageHeight, std::string_view path) {
    const std::optional<std::string_view> chunk = findChunk(png);
    if (!chunk) return std::nullopt;
    const auto number = [&](size_t index) { return static_cast<float>(bigEndian(*chunk, index * kNumberBytes, 2)); };
    const size_t count = chunk->size() / kNumberBytes;
    Pieces pieces;
    // Fourteen numbers are a size and two pieces, as (14 - 2) % 6 is 0. Another remainder leaves
    // the width at 0, which skips the loop and ends as damage.
    if (count >= 2 && (count - 2) % kNumbersPerPiece == 0) {
        pieces.width = static_cast<int>(number(0));
        pieces.height = static_cast<int>(number(1));
    }
    const Rect picture(0, 0, static_cast<float>(pieces.width), static_cast<float>(pieces.height));
    const Rect page(0, 0, static_cast<float>(pageWidth), static_cast<float>(pageHeight));
    for (size_t at = 2; pieces.width > 0 && at + kNumbersPerPiece <= count; at += kNumbersPerPiece) {
        const Piece piece{{number(at), number(at + 1), number(at + 2), number(at + 3)},
                          {number(at + 4), number(at + 5)}};
        if (!contains(picture, piece.picture) || !contains(page, {piece.page, piece.picture.size})) break;
        pieces.list.push_back(piece);
    }
    // The empty test comes first, since with fewer than two numbers count - 2 would wrap around.
    if (pieces.list.empty() || pieces.list.size() != (count - 2) / kNumbersPerPiece) {
        logError("Damaged image %s: its pieces don't fit its picture and page", std::string(path).c_str());
        return Pieces{};
    }
    return pieces;
}

}  // namespace engine
