#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

class Plist;

/// A value that each particle draws evenly from mean ± variance.
struct Spread {
    float mean = 0;
    float variance = 0;

    float pick() const;
};

/// What a particle file describes. Distances are in points, times in seconds and angles in degrees.
struct ParticleConfig {
    /// As an end size or radius.
    static constexpr float kSameAsStart = -1;

    enum class Mode { Gravity, Radius };
    struct ColorSpread {
        Spread r, g, b, a;
    };

    static ParticleConfig fromPlist(const Plist& plist);

    int maxParticles = 0;
    /// Negative is for ever.
    float duration = 0;
    /// Particles a second.
    float emissionRate = 0;
    Spread life;
    /// Counter-clockwise from the x axis.
    Spread angle;
    Vec2 positionVariance;
    Spread startSize, endSize;
    /// Clockwise.
    Spread startSpin, endSpin;
    ColorSpread startColor, endColor;
    BlendFunc blend;
    Mode mode = Mode::Gravity;

    // Gravity mode: particles fly off at the angle.
    Vec2 gravity;
    Spread speed, radialAcceleration, tangentialAcceleration;
    bool rotationIsDirection = false;

    // Radius mode: particles circle the emitter.
    Spread startRadius, endRadius, rotatePerSecond;
};

}  // namespace engine
