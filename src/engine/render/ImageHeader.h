#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// The size in pixels that an image file declares, read from its header alone, so that an absurd one can be refused
/// before it is decoded. Knows PNG, JPEG and BMP; null for anything else, for a header that is cut short, and for a PNG
/// whose chunks run past the end of the file or stop before the closing one.
struct ImageHeader {
    int64_t width = 0;
    int64_t height = 0;
    /// The decoder's name for the format: "PNG", "JPG" or "BMP".
    const char* format = "";

    static std::optional<ImageHeader> read(std::string_view bytes);
};

}  // namespace engine
