/*
 * Translates a particle property list into a `ParticleConfig` and draws random values from its
 * spreads. The fields of both emitter modes are read whatever the mode, so it is up to the user of
 * the config to look at `mode` and take the ones that apply.
 */
#include "engine/particles/ParticleConfig.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/io/Plist.h"

namespace engine {
namespace {

constexpr int kRadiusEmitterType = 1;
/// Far more than any effect needs; it keeps a damaged file from taking all memory.
constexpr int kMostParticles = 100'000;
constexpr float kShortestLife = 1.0f / 60;

// The variance key is normally the key plus "Variance", as in "speed" and "speedVariance". The
// third argument is for keys that don't follow this pattern, such as "radialAccelVariance".
Spread readSpread(const Plist& plist, const std::string& key, const std::string& varianceKey = {}) {
    return {plist[key].asFloat(), plist[varianceKey.empty() ? key + "Variance" : varianceKey].asFloat()};
}

// The channel name comes last in both keys: "startColor" gives "startColorRed" for the mean and
// "startColorVarianceRed" for the variance.
ParticleConfig::ColorSpread readColor(const Plist& plist, const std::string& key) {
    const auto channel = [&](const char* name) { return readSpread(plist, key + name, key + "Variance" + name); };
    return {channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")};
}

Vec2 readVector(const Plist& plist, const std::string& key) {
    return {plist[key + "x"].asFloat(), plist[key + "y"].asFloat()};
}

}  // namespace

// A mean of 10 with a variance of 2 gives values from 8 to 12. Without variance no random number
// is consumed.
float Spread::pick() const { return variance == 0 ? mean : mean + variance * Random::real(-1, 1); }

ParticleConfig ParticleConfig::fromPlist(const Plist& plist) {
    ParticleConfig config;
    config.maxParticles = std::clamp(plist["maxParticles"].asInt(), 0, kMostParticles);
    config.duration = plist["duration"].asFloat();
    config.life = readSpread(plist, "particleLifespan");
    // Without a rate of its own, the emitter gets the one that keeps it about full: 100 particles
    // living 2 seconds on average need 50 births a second. The floor on the life avoids a division
    // by zero.
    config.emissionRate = plist.contains("emissionRate")
                              ? plist["emissionRate"].asFloat()
                              : config.maxParticles / std::max(config.life.mean, kShortestLife);
    config.angle = readSpread(plist, "angle");
    config.positionVariance = readVector(plist, "sourcePositionVariance");
    config.startSize = readSpread(plist, "startParticleSize");
    config.endSize = readSpread(plist, "finishParticleSize");
    config.startSpin = readSpread(plist, "rotationStart");
    config.endSpin = readSpread(plist, "rotationEnd");
    config.startColor = readColor(plist, "startColor");
    config.endColor = readColor(plist, "finishColor");
    // Without a source factor, the default blend function of the config stays, even if a
    // destination is given.
    if (plist.contains("blendFuncSource")) {
        config.blend = {static_cast<unsigned>(plist["blendFuncSource"].asInt()),
                        static_cast<unsigned>(plist["blendFuncDestination"].asInt())};
    }
    config.mode = plist["emitterType"].asInt() == kRadiusEmitterType ? Mode::Radius : Mode::Gravity;

    config.gravity = readVector(plist, "gravity");
    config.speed = readSpread(plist, "speed");
    config.radialAcceleration = readSpread(plist, "radialAcceleration", "radialAccelVariance");
    config.tangentialAcceleration = readSpread(plist, "tangentialAcceleration", "tangentialAccelVariance");
    config.rotationIsDirection = plist["rotationIsDir"].asBool();

    // The radius runs from the file's maximum at birth to its minimum at death, so the names don't
    // map to smaller and larger here.
    config.startRadius = readSpread(plist, "maxRadius");
    config.endRadius = readSpread(plist, "minRadius");
    config.rotatePerSecond = readSpread(plist, "rotatePerSecond");
    return config;
}

}  // namespace engine
