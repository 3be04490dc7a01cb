#pragma once

#include <string>
#include <string_view>

namespace bake {

/// Straight alpha, each part 0 to 1.
struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    /// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or "white".
    static Color parse(std::string_view text);
    std::string toHex() const;

    Color mixed(const Color& other, double share) const;
    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Color hueTurned(double degrees) const;
    /// Towards white for a positive amount. A negative one darkens and saturates, so that shades don't turn grey.
    Color lit(double amount) const;
};

/// A colour part as 0 to 255.
int toByte(double part);

}  // namespace bake
