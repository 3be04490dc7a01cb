/*
 * Bends progress by a chosen easing. The switch picks one "in" curve and either calls it directly
 * or hands it to a helper that mirrors it, so a new family needs just one new function and its
 * cases. The curves keep no state, so calls may come in any order.
 */
#include "engine/actions/Easing.h"

#include <cmath>

#include "engine/core/Geometry.h"

namespace engine {
namespace {

// Each family is defined by its "in" curve; "out" and "in-out" mirror that.
using Curve = float (*)(float);

float sine(float t) { return 1 - std::cos(t * kPi / 2); }
float quad(float t) { return t * t; }
float cubic(float t) { return t * t * t; }
float quart(float t) { return quad(quad(t)); }
float quint(float t) { return quart(t) * t; }
// The power is still about 0.001 just above t = 0 and would never reach 0, so the start is a case
// of its own.
float expo(float t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }
// fmax keeps the root real if t strays past 1.
float circle(float t) { return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t)); }

// Dips below 0 before it rises: at t = 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088.
float back(float t) {
    constexpr float kOvershoot = 1.70158f;  // Ten per cent.
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float elastic(float t) {
    constexpr float kPeriod = 0.3f;
    // The cosine is 1 at t = 1, so the swing ends at full height, while expo damps it towards the
    // start.
    return expo(t) * std::cos((t - 1) * 2 * kPi / kPeriod);
}

// Four parabolas under one gravity, each hop a quarter as high as the next.
float bounce(float t) {
    struct Hop {
        float peakAt;
        float halfWidth;
    };
    constexpr float kLength = 2.75f;
    constexpr Hop kHops[] = {{0.125f, 0.125f}, {0.5f, 0.25f}, {1.25f, 0.5f}, {kLength, 1}};
    for (const Hop& hop : kHops) {
        const float fromPeak = t * kLength - hop.peakAt;
        // Hops adjoin and are tried from left to right, so testing the right edge is enough. For t
        // = 0.5 the place is 1.375, 0.125 past the third peak: 0.25 - 0.015625 = 0.234.
        if (fromPeak <= hop.halfWidth) return quad(hop.halfWidth) - quad(fromPeak);
    }
    return 1;
}

float out(Curve in, float t) { return 1 - in(1 - t); }
// With quad, 0.25 gives 0.25 / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875; the halves meet at 0.5.
float inOut(Curve in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

Easing easingFromNumber(int number) {
    // The range is checked before the cast, so 28 and above give Linear even where the enum has
    // such a value.
    return number > 0 && number <= static_cast<int>(Easing::BounceInOut) ? static_cast<Easing>(number) : Easing::Linear;
}

float applyEasing(Easing easing, float t) {
    // Rounding can leave a curve a hair off its ends, so both ends bypass the curves.
    if (t == 0 || t == 1) return t;
    switch (easing) {
        case Easing::Linear: break;
        case Easing::SineIn: return sine(t);
        case Easing::SineOut: return out(sine, t);
        case Easing::SineInOut: return inOut(sine, t);
        case Easing::QuadIn: return quad(t);
        case Easing::QuadOut: return out(quad, t);
        case Easing::QuadInOut: return inOut(quad, t);
        case Easing::CubicIn: return cubic(t);
        case Easing::CubicOut: return out(cubic, t);
        case Easing::CubicInOut: return inOut(cubic, t);
        case Easing::QuartIn: return quart(t);
        case Easing::QuartOut: return out(quart, t);
        case Easing::QuartInOut: return inOut(quart, t);
        case Easing::QuintIn: return quint(t);
        case Easing::QuintOut: return out(quint, t);
        case Easing::QuintInOut: return inOut(quint, t);
        case Easing::ExpoIn: return expo(t);
        case Easing::ExpoOut: return out(expo, t);
        case Easing::ExpoInOut: return inOut(expo, t);
        case Easing::CircleIn: return circle(t);
        case Easing::CircleOut: return out(circle, t);
        case Easing::CircleInOut: return inOut(circle, t);
        case Easing::BackIn: return back(t);
        case Easing::BackOut: return out(back, t);
        case Easing::BackInOut: return inOut(back, t);
        case Easing::BounceIn: return bounce(t);
        case Easing::BounceOut: return out(bounce, t);
        case Easing::BounceInOut: return inOut(bounce, t);
        case Easing::ElasticIn: return elastic(t);
        case Easing::ElasticOut: return out(elastic, t);
        case Easing::ElasticInOut: return inOut(elastic, t);
    }
    return t;
}

}  // namespace engine
