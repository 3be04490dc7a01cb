/*
 * Reads the command line from left to right into a plain struct and stops at the first mistake.
 * Nothing is printed or acted on here: a mistake is left as text in `error`, and the caller must
 * look at that before using the other fields, which may be half filled. An option given twice
 * keeps its last value.
 */
#include "host/desktop/Options.h"

#include <charconv>
#include <string_view>

namespace tavvy {
namespace {

constexpr int kMinSide = 160;
constexpr int kMaxSide = 8192;

// The whole text must be a number: "800px" stops at the "p" and is refused. A minus sign is read,
// but the range then rules the number out.
bool parseSide(std::string_view text, int& side) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, side);
    return error == std::errc() && stop == end && side >= kMinSide && side <= kMaxSide;
}

// Splits at the first "x", so "800x600x2" fails on its second half, "600x2".
bool parseSize(std::string_view text, int& width, int& height) {
    const size_t cross = text.find('x');
    return cross != std::string_view::npos && parseSide(text.substr(0, cross), width) &&
           parseSide(text.substr(cross + 1), height);
}

}  // namespace

const char* const Options::kUsage = R"(Usage: tavvy [options]

  --size WxH      the window's size in pixels (as large as fits the screen, up to 1363x768)
  --fullscreen    fill the screen, as the game does when no window of 800x600 fits
  --data-dir DIR  keep saves and photos in DIR, not in $XDG_DATA_HOME/tavvy and Pictures
  --help          show this text

The mouse is a finger; hold Ctrl and drag for a second one. Esc goes back, and F1 offers to quit.
)";

Options Options::parse(std::span<const char* const> arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size() && options.error.empty(); ++i) {
        const std::string_view name = arguments[i];
        // Steps the loop's own index past the value, so that it isn't read as an option next. At
        // the end of the line it gives an empty text, which both callers refuse.
        const auto takeValue = [&] { return ++i < arguments.size() ? arguments[i] : ""; };
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--fullscreen") {
            options.fullscreen = true;
        } else if (name == "--size") {
            if (!parseSize(takeValue(), options.width, options.height)) {
                options.error =
                    "--size needs WxH, each from " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide);
            }
        } else if (name == "--data-dir") {
            options.dataFolder = takeValue();
            if (options.dataFolder.empty()) options.error = "--data-dir needs a folder";
        } else {
            options.error = "unknown option " + std::string(name);
        }
    }
    return options;
}

}  // namespace tavvy
