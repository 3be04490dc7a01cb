/*
 * Converts colours between text and parts, and derives new ones by mixing, turning the hue or
 * shading. Parts are computed as doubles and may leave 0 to 1 on the way; they are clamped when
 * they become bytes.
 */
#include "core/Color.h"

#include "core/Error.h"
#include "core/Geometry.h"

#include <algorithm>
#include <cstdio>

namespace bake {

int toByte(double part) { return static_cast<int>(std::lround(std::clamp(part, 0.0, 1.0) * 255)); }

Color Color::parse(std::string_view text) {
    if (text == "white") {
        return {};
    }
    // For an empty text this wraps round, but the test for '#' then fails first.
    const size_t digits = text.size() - 1;
    if (!text.starts_with('#') || text.find_first_not_of("0123456789abcdefABCDEF", 1) != text.npos ||
        (digits != 3 && digits != 4 && digits != 6 && digits != 8)) {
        throw Error("'" + std::string(text) + "' is not a colour such as #f5599b");
    }
    const size_t width = digits < 6 ? 1 : 2;
    const auto part = [&](size_t index) {
        // Without alpha digits, index 3 starts right at the end of the text, so `hex` is empty and
        // the colour opaque. In "#f59" the 5 gives 5 / 15, the same as 55 in "#ff5599", 85 / 255.
        const std::string hex(text.substr(1 + index * width, width));
        return hex.empty() ? 1.0 : std::stoi(hex, nullptr, 16) / (width == 1 ? 15.0 : 255.0);
    };
    return {part(0), part(1), part(2), part(3)};
}

std::string Color::toHex() const {
    char text[sizeof "#rrggbbaa"];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", toByte(r), toByte(g), toByte(b), toByte(a));
    // Alpha is compared after rounding, so 0.999 also counts as opaque and is left out.
    return toByte(a) == 255 ? std::string(text, sizeof "#rrggbb" - 1) : text;
}

Color Color::mixed(const Color& other, double share) const {
    return {std::lerp(r, other.r, share), std::lerp(g, other.g, share), std::lerp(b, other.b, share),
            std::lerp(a, other.a, share)};
}

Color Color::hueTurned(double degrees) const {
    // A rotation about the grey axis.
    const double cosine = std::cos(degrees * kRadiansPerDegree);
    // The axis has three equal parts of 1/√3, hence the factor. Turning red by 120 degrees makes
    // cosine -0.5, sine 0.5 and grey 0.5, which gives pure green.
    const double sine = std::sin(degrees * kRadiansPerDegree) * std::numbers::inv_sqrt3;
    const double grey = (r + g + b) / 3 * (1 - cosine);
    return {r * cosine + (b - g) * sine + grey, g * cosine + (r - b) * sine + grey, b * cosine + (g - r) * sine + grey,
            a};
}

Color Color::lit(double amount) const {
    if (amount >= 0) {
        return mixed({1, 1, 1, a}, amount);
    }
    constexpr double kSaturation = 1.6;
    constexpr double kCoolness = 0.9;  // Green fades fastest, which leans shades towards orange and violet.
    // The power lowers small parts more than large ones, which widens the gaps between them. At
    // -0.5 the exponent is 1.8 and the factor 0.65: 1 becomes 0.65, but 0.5 about 0.19. Green is
    // then multiplied by another 0.9.
    const auto shade = [&](double part) { return std::pow(part, 1 - amount * kSaturation) * (1 + amount * 0.7); };
    return {shade(r), shade(g) * std::lerp(1.0, kCoolness, -amount * 2), shade(b), a};
}

}  // namespace bake
