/*
 * Encodes a picture as a PNG that stores repeated and blank areas sparingly. The picture is cut
 * into bands of rows and each band into runs of columns: blank runs are dropped, plain ones share
 * a block, and drawn ones are stored as they are. The stored parts are packed on a page, and an
 * extra chunk in the file lists the pieces that rebuild the picture from it. Several page widths
 * are tried, and if the best saves too little, the result is the ordinary PNG of the whole
 * picture.
 */
#include "scene/Pieces.h"

#include "core/Error.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace bake {
namespace {

/// The rows of a band are cut alike.
constexpr int kBand = 24;
/// Fewer blank or plain columns than this between two drawn ones are drawn too.
constexpr int kShortestGap = 24;
/// The widest block of one band's plain rows; a longer run shows it again.
constexpr int kWidestBlock = 256;
/// Around every stored part, for the texels that filtering reaches.
constexpr int kBorder = 1;
/// The page must save at least this share of the picture's pixels to be worth its pieces.
constexpr double kLeastSaving = 0.2;
// Numbers in the chunk take two bytes each, so neither the picture nor the page may be larger than
// this.
constexpr int kLargestNumber = 0xFFFF;
// The lower-case first letter marks a chunk as ancillary in PNG, so a reader that does not know it
// can skip it and still show the page.
constexpr char kChunkName[] = "piEc";

struct Span {
    int from;
    int to;
};

/// Columns `from` to `to` of rows `top` to `bottom`; plain ones stand for the band's colour of each row.
struct Part {
    Span columns;
    int top;
    int bottom;
    bool plain;
    int pageX = 0;
    int pageY = 0;
};

// A place in the picture and the index of the part that fills it. An index is used because the
// vector of parts still grows during cutting, which would invalidate pointers.
struct Piece {
    int x, y, width, height;
    size_t part;
};

class Cutter {
public:
    explicit Cutter(const Image& picture)
        : pixels_(picture.pixels()), width_(picture.width()), height_(picture.height()), rowColor_(height_) {
        for (int row = 0; row < height_; ++row) {
            std::unordered_map<uint32_t, int> counts;
            for (int x = 0; x < width_; ++x) ++counts[at(x, row)];
            // The colour that occurs most often in the row is what a plain column has to match.
            rowColor_[row] = std::ranges::max_element(counts, {}, &std::pair<const uint32_t, int>::second)->first;
        }
    }

    void cut() {
        for (int top = 0; top < height_; top += kBand) cutBand(top, std::min(height_, top + kBand));
    }

    std::vector<Part> parts;
    std::vector<Piece> pieces;

    // Coordinates beyond the picture give the nearest edge pixel, which is what the borders of
    // parts at the edge are filled with.
    uint32_t at(int x, int row) const {
        return pixels_[static_cast<size_t>(std::clamp(row, 0, height_ - 1)) * width_ + std::clamp(x, 0, width_ - 1)];
    }
    uint32_t rowColor(int row) const { return rowColor_[std::clamp(row, 0, height_ - 1)]; }

private:
    enum class Column { Blank, Plain, Drawn };

    /// Over the band and a row either side, and a column either side, which filtering reaches.
    std::vector<Column> columnsOf(int top, int bottom) const {
        std::vector<bool> blank(width_, true), plain(width_, true);
        for (int x = 0; x < width_; ++x) {
            // The neighbouring rows count too. If the row just above a band has a drawn pixel at
            // some column, that column is not blank here, since filtering would blend the pixel
            // in.
            for (int row = std::max(0, top - kBorder); row < std::min(height_, bottom + kBorder); ++row) {
                blank[x] = blank[x] && at(x, row) == 0;
                plain[x] = plain[x] && at(x, row) == rowColor_[row];
            }
        }
        std::vector<Column> columns(width_);
        for (int x = 0; x < width_; ++x) {
            const int left = std::max(0, x - kBorder), right = std::min(width_ - 1, x + kBorder);
            const auto all = [&](const std::vector<bool>& flags) {
                return std::all_of(flags.begin() + left, flags.begin() + right + 1, std::identity());
            };
            // Blank is asked first: where the commonest colour of the rows is full transparency, a
            // blank column is plain as well, and would needlessly get a piece.
            columns[x] = all(blank) ? Column::Blank : all(plain) ? Column::Plain : Column::Drawn;
        }
        return columns;
    }

    /// Runs of one kind, a short run between two drawn ones drawn too: a piece costs more than a few texels.
    static std::vector<std::pair<Column, Span>> runsOf(const std::vector<Column>& columns) {
        std::vector<std::pair<Column, Span>> runs;
        for (int x = 0; x < static_cast<int>(columns.size());) {
            int end = x;
            while (end < static_cast<int>(columns.size()) && columns[end] == columns[x]) ++end;
            runs.push_back({columns[x], {x, end}});
            x = end;
        }
        std::vector<std::pair<Column, Span>> merged;
        for (size_t i = 0; i < runs.size(); ++i) {
            auto [kind, span] = runs[i];
            // Looks at the original runs, so just a single run with a drawn one on either side is
            // swallowed. A gap of 23 columns is drawn, while one of 24 stays as it is.
            const bool between = i > 0 && i + 1 < runs.size() && runs[i - 1].first == Column::Drawn &&
                                 runs[i + 1].first == Column::Drawn;
            if (between && span.to - span.from < kShortestGap) kind = Column::Drawn;
            if (!merged.empty() && merged.back().first == kind && kind == Column::Drawn) {
                merged.back().second.to = span.to;
            } else {
                merged.push_back({kind, span});
            }
        }
        return merged;
    }

    void cutBand(int top, int bottom) {
        std::optional<size_t> block;
        for (const auto& [kind, columns] : runsOf(columnsOf(top, bottom))) {
            if (kind == Column::Drawn) {
                parts.push_back({columns, top, bottom, false});
                pieces.push_back({columns.from, top, columns.to - columns.from, bottom - top, parts.size() - 1});
            } else if (kind == Column::Plain) {
                // All plain runs of a band share one block, since their rows have the same
                // colours. It grows to the longest run, but to no more than kWidestBlock: a run of
                // 600 columns makes pieces of 256, 256 and 88 from a block 256 wide.
                if (!block) {
                    block = parts.size();
                    parts.push_back({{0, 0}, top, bottom, true});
                }
                Span& blockColumns = parts[*block].columns;
                blockColumns.to = std::max(blockColumns.to, std::min(kWidestBlock, columns.to - columns.from));
                for (int x = columns.from; x < columns.to; x += kWidestBlock) {
                    pieces.push_back({x, top, std::min(kWidestBlock, columns.to - x), bottom - top, *block});
                }
            }
        }
    }

    std::span<const uint32_t> pixels_;
    int width_;
    int height_;
    std::vector<uint32_t> rowColor_;
};

int outerWidth(const Part& part) { return part.columns.to - part.columns.from + 2 * kBorder; }
int outerHeight(const Part& part) { return part.bottom - part.top + 2 * kBorder; }

/// Shelves of parts on a page of the given width, the tallest and then the widest first, each in the first shelf that
/// has room for it; gives the page's height.
int shelve(std::vector<Part>& parts, int pageWidth) {
    std::vector<Part*> order;
    for (Part& part : parts) order.push_back(&part);
    // With the tallest first, a shelf takes its height from its first part and later ones fit
    // under it. The last band can be shorter: a picture 100 rows high has bands of 24 rows, which
    // take 26 with borders, and one of 4, which takes 6.
    std::ranges::sort(order, std::greater(),
                      [](const Part* part) { return std::pair(outerHeight(*part), outerWidth(*part)); });
    struct Shelf {
        int y, height, used;
    };
    std::vector<Shelf> shelves;
    int pageHeight = 0;
    for (Part* part : order) {
        auto shelf = std::ranges::find_if(shelves, [&](const Shelf& shelf) {
            return shelf.height >= outerHeight(*part) && shelf.used + outerWidth(*part) <= pageWidth;
        });
        if (shelf == shelves.end()) {
            shelves.push_back({pageHeight, outerHeight(*part), 0});
            pageHeight += outerHeight(*part);
            shelf = shelves.end() - 1;
        }
        // The stored position is that of the part's own first pixel, inside its border; drawPage
        // writes the border around it.
        part->pageX = shelf->used + kBorder;
        part->pageY = shelf->y + kBorder;
        shelf->used += outerWidth(*part);
    }
    return pageHeight;
}

Image drawPage(const Cutter& cutter, const std::vector<Part>& parts, int width, int height) {
    Image page(width, height);
    const std::span<uint32_t> pixels = page.pixels();
    for (const Part& part : parts) {
        // The border of a drawn part repeats what surrounds it in the picture, so filtering at its
        // edge blends the same colours as in the whole. For a plain block the row's colour simply
        // continues sideways.
        for (int row = part.top - kBorder; row < part.bottom + kBorder; ++row) {
            for (int x = part.columns.from - kBorder; x < part.columns.to + kBorder; ++x) {
                const uint32_t pixel = part.plain ? cutter.rowColor(row) : cutter.at(x, row);
                pixels[static_cast<size_t>(part.pageY + row - part.top) * width + part.pageX + x - part.columns.from] =
                    pixel;
            }
        }
    }
    cairo_surface_mark_dirty(page.surface());
    return page;
}

// The CRC-32 that PNG uses, computed byte by byte from a table that is built on the first call.
uint32_t crcOf(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < entries.size(); ++n) {
            uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) c = c & 1 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) crc = table[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFF;
}

// Writes the highest byte first, as PNG does: 258 in two bytes becomes 1, 2.
void appendNumber(std::string& bytes, uint32_t value, int count) {
    for (int shift = 8 * (count - 1); shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
}

/// The chunk goes just before the closing one, which is twelve bytes long.
std::string withChunk(const std::string& png, const std::string& data) {
    // The closing chunk has no data, just four bytes each for length, name and checksum. In the
    // new chunk the length counts the data alone, while the checksum covers the name as well.
    constexpr size_t kClosingChunk = 12;
    std::string chunk;
    appendNumber(chunk, static_cast<uint32_t>(data.size()), 4);
    const std::string named = kChunkName + data;
    chunk += named;
    appendNumber(chunk, crcOf(named), 4);
    return png.substr(0, png.size() - kClosingChunk) + chunk + png.substr(png.size() - kClosingChunk);
}

}  // namespace

std::string piecedPng(const Image& picture) {
    Cutter cutter(picture);
    cutter.cut();
    std::vector<Part>& parts = cutter.parts;
    int widest = 0;
    for (const Part& part : parts) widest = std::max(widest, outerWidth(part));
    int bestWidth = 0, bestHeight = 0;
    // The narrowest page tried is as wide as the widest part, so every part fits on an empty
    // shelf. On equal areas the narrower page stays.
    for (const double stretch : {1.0, 1.25, 1.5, 2.0}) {
        const int width = static_cast<int>(widest * stretch);
        const int height = shelve(parts, width);
        if (bestWidth == 0 || static_cast<long>(width) * height < static_cast<long>(bestWidth) * bestHeight) {
            bestWidth = width;
            bestHeight = height;
        }
    }
    // A page may take up to 0.8 of the picture's pixels: for 1000 by 500, that is 400000 of
    // 500000.
    const double whole = static_cast<double>(picture.width()) * picture.height();
    if (parts.empty() || bestWidth * static_cast<double>(bestHeight) > (1 - kLeastSaving) * whole ||
        std::max({picture.width(), picture.height(), bestWidth, bestHeight}) > kLargestNumber) {
        return picture.toPng();
    }
    // The trials overwrite the page positions, and the last one tried need not be the best, so the
    // parts are placed again.
    shelve(parts, bestWidth);

    std::string data;
    appendNumber(data, picture.width(), 2);
    appendNumber(data, picture.height(), 2);
    for (const Piece& piece : cutter.pieces) {
        const Part& part = parts[piece.part];
        // Each piece adds six numbers, or 12 bytes, after the 4 bytes of the picture's size. The
        // number of pieces is not stored but follows from the chunk's length: 10 pieces make 124
        // bytes.
        for (const int number : {piece.x, piece.y, piece.width, piece.height,
                                 part.pageX + (part.plain ? 0 : piece.x - part.columns.from), part.pageY}) {
            appendNumber(data, number, 2);
        }
    }
    return withChunk(drawPage(cutter, parts, bestWidth, bestHeight).toPng(), data);
}

}  // namespace bake
