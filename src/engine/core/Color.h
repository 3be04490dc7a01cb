/*
 * Value types for colours, in bytes or floats, and for blend factors, all usable in constant
 * expressions. Bytes widen to floats through division by 255, and `toBytes` rounds to the nearest
 * byte, so a byte colour survives the round trip. Gaining an alpha or changing to floats takes an
 * explicit constructor.
 */
#pragma once

#include <cstdint>

namespace engine {

inline constexpr std::uint8_t kOpaque = 255;

struct Color3B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr Color3B() = default;
    // Nothing is clamped: an int outside 0 to 255 keeps its low eight bits, so 256 becomes 0.
    constexpr Color3B(int r, int g, int b) : r(r), g(g), b(b) {}
    constexpr bool operator==(const Color3B&) const = default;
};

inline constexpr Color3B kWhite{255, 255, 255};
inline constexpr Color3B kBlack{0, 0, 0};

struct Color4B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    // Transparent black, whereas a colour made from a Color3B is opaque unless told otherwise.
    constexpr Color4B() = default;
    constexpr Color4B(int r, int g, int b, int a) : r(r), g(g), b(b), a(a) {}
    constexpr explicit Color4B(Color3B rgb, int a = kOpaque) : Color4B(rgb.r, rgb.g, rgb.b, a) {}
    constexpr bool operator==(const Color4B&) const = default;
    constexpr Color3B rgb() const { return {r, g, b}; }
};

/// Channels from 0 to 1.
struct Color4F {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color4F() = default;
    constexpr Color4F(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    constexpr explicit Color4F(Color4B c) : Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f) {}
    constexpr bool operator==(const Color4F&) const = default;
    constexpr Color4B toBytes() const { return {toByte(r), toByte(g), toByte(b), toByte(a)}; }

private:
    // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128. The order of the tests sends
    // negatives and NaN to 0, so the cast sees only numbers that fit.
    static constexpr int toByte(float v) { return v > 0 ? (v < 1 ? static_cast<int>(v * 255 + 0.5f) : 255) : 0; }
};

/// A pair of raw GL blend factors, applied to alpha too.
struct BlendFunc {
    static constexpr unsigned kZero = 0;
    static constexpr unsigned kOne = 1;
    static constexpr unsigned kSrcAlpha = 0x302;
    static constexpr unsigned kOneMinusSrcAlpha = 0x303;
    static constexpr unsigned kDstAlpha = 0x304;

    unsigned src = kOne;
    unsigned dst = kOneMinusSrcAlpha;

    constexpr bool operator==(const BlendFunc&) const = default;
};

inline constexpr BlendFunc kBlendDisabled{BlendFunc::kOne, BlendFunc::kZero};
inline constexpr BlendFunc kBlendPremultiplied{BlendFunc::kOne, BlendFunc::kOneMinusSrcAlpha};
// As alpha takes the same factors, a source of alpha 0.5 over an opaque target leaves 0.5 × 0.5 +
// 1 × 0.5 = 0.75.
inline constexpr BlendFunc kBlendStraightAlpha{BlendFunc::kSrcAlpha, BlendFunc::kOneMinusSrcAlpha};
inline constexpr BlendFunc kBlendAdditive{BlendFunc::kSrcAlpha, BlendFunc::kOne};
// The source's colour adds nothing; its alpha alone decides how much of the target goes, and an
// alpha of 1 clears it.
inline constexpr BlendFunc kBlendErase{BlendFunc::kZero, BlendFunc::kOneMinusSrcAlpha};

}  // namespace engine
