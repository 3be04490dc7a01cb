#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

/// A rectangle of a picture and where it lies on the page that stores it, in pixels with rows counted from the top.
struct Piece {
    Rect picture;
    Vec2 page;
};

/// A large picture kept as the parts of it that matter, on a page smaller than itself: what is blank is left out, and
/// a run of rows that are each of one colour is stored once and shown as often as it is needed. Each stored part keeps
/// a border of the texels around it, so that it filters as the whole picture would.
struct Pieces {
    int width = 0;
    int height = 0;
    std::vector<Piece> list;

    /// The pieces that a PNG file names for its page, or nothing if it names none. A list that leaves the picture or
    /// the page is damage: it is logged, and comes back empty.
    static std::optional<Pieces> read(std::string_view png, int pageWidth, int pageHeight, std::string_view path);
    /// The name of the PNG chunk that holds them.
    static constexpr std::string_view kChunk = "piEc";
};

}  // namespace engine
