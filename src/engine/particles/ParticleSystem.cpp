/*
 * Simulates particles on the CPU and queues one textured quad for each of them every time it is
 * drawn. Each update ages and moves the live particles, removes the dead, and then emits new ones
 * into the room that is left. A particle's random choices are all made at birth; afterwards its
 * size, spin and colour follow from its age as a share of its life. Positions are kept relative to
 * the emitter, and the world position at birth is added only when drawing with free positioning.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Plist.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

/// After the ordinary updates, so that particles start where the emitter ends up in the frame.
constexpr int kUpdatePriority = 1;

/// A value over a particle's life.
struct Ramp {
    float at(float progress) const { return start + (end - start) * progress; }

    float start = 0;
    float end = 0;
};

// The end is compared by its mean, before any random draw. A match reuses the length already
// picked, so a particle that starts at 12 out of 10 ± 3 also ends at 12. Negative picks become 0.
Ramp pickLength(const Spread& start, const Spread& end) {
    const float first = std::max(start.pick(), 0.0f);
    return {first, end.mean == ParticleConfig::kSameAsStart ? first : std::max(end.pick(), 0.0f)};
}

Color4B pickColor(const ParticleConfig::ColorSpread& color) {
    return Color4F{color.r.pick(), color.g.pick(), color.b.pick(), color.a.pick()}.toBytes();
}

}  // namespace

// Gravity mode moves a particle by its velocity and the two accelerations; radius mode uses
// `radius`, `angle` and `radiansPerSecond` instead. The life must be above zero, or `progress`
// would divide by zero.
struct ParticleSystem::Particle {
    float progress() const { return age / life; }

    float age = 0;
    float life = 0;
    /// Where the emitter stood in the world at birth.
    Vec2 birthplace;
    /// From the emitter, in its space.
    Vec2 position;
    Ramp size, spin;
    Color4B startColor, endColor;

    Vec2 velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;

    Ramp radius;
    float angle = 0;
    float radiansPerSecond = 0;
};

// The constructor and destructor are defined here because the vector of particles needs the
// complete `Particle` type, which the header only declares.
ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& file) { return engine::create<ParticleSystem>(file); }

bool ParticleSystem::init(const std::string& file) {
    const Plist plist = file.empty() ? Plist() : Plist::load(file);
    if (!plist) return false;
    const std::string& picture = plist["textureFileName"].asString();
    if (picture.empty()) {
        logError("The particle file %s names no picture", file.c_str());
        return false;
    }
    // A picture beside the particle file takes precedence; otherwise its name is looked up as it
    // stands.
    const std::string beside = directoryOf(file) + picture;
    TextureCache& textures = Director::instance().getTextureCache();
    return init(ParticleConfig::fromPlist(plist), textures.addImage(FileSystem::fileExists(beside) ? beside : picture));
}

bool ParticleSystem::init(const ParticleConfig& config, Texture* texture) {
    config_ = config;
    texture_ = texture;
    // `emit` keeps the count within this maximum, so births don't have to move the vector's
    // storage.
    particles_.reserve(config.maxParticles);
    return texture != nullptr;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = due_ = 0;
}

void ParticleSystem::stopSystem() { active_ = false; }

int ParticleSystem::getParticleCount() const { return static_cast<int>(particles_.size()); }

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate(kUpdatePriority);
}

// The dead go before the births, so their places can be filled in the same frame. Newborns come
// after the ageing loop and so don't age by a step they did not live through.
void ParticleSystem::update(float seconds) {
    for (Particle& particle : particles_) advance(particle, seconds);
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    if (active_) emit(seconds);
    // This stays last, since leaving the parent may release this node.
    if (autoRemove_ && !active_ && particles_.empty()) removeFromParent();
}

void ParticleSystem::emit(float seconds) {
    const int room = config_.maxParticles - getParticleCount();
    // Only whole particles are born and the fraction is carried on: 0.4 owed plus 50 a second over
    // 0.05 seconds makes 2.9, which gives 2 births and leaves 0.9. Capping at the room drops what
    // a full emitter could not emit, so no burst follows when places become free.
    due_ = std::min(due_ + config_.emissionRate * seconds, static_cast<float>(room));
    // The world position is worked out only in frames that have a birth.
    const Vec2 birthplace = due_ >= 1 ? convertToWorldSpace(Vec2()) : Vec2();
    const int births = static_cast<int>(due_);
    due_ -= static_cast<float>(births);
    for (int birth = 0; birth < births; ++birth) {
        Particle particle = makeParticle(birthplace);
        if (particle.life <= 0) continue;
        // A step of zero puts a radius-mode particle on its starting circle, as `makeParticle`
        // leaves its position unset. In gravity mode it changes nothing.
        advance(particle, 0);
        particles_.push_back(particle);
    }

    elapsed_ += seconds;
    // The test follows the births, so a duration of 0 still emits during one update before it
    // stops.
    if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
}

ParticleSystem::Particle ParticleSystem::makeParticle(Vec2 birthplace) const {
    Particle particle;
    particle.life = config_.life.pick();
    particle.birthplace = birthplace;
    particle.size = pickLength(config_.startSize, config_.endSize);
    particle.spin = {config_.startSpin.pick(), config_.endSpin.pick()};
    particle.startColor = pickColor(config_.startColor);
    particle.endColor = pickColor(config_.endColor);
    particle.angle = toRadians(config_.angle.pick());

    if (config_.mode == ParticleConfig::Mode::Radius) {
        particle.radius = pickLength(config_.startRadius, config_.endRadius);
        particle.radiansPerSecond = toRadians(config_.rotatePerSecond.pick());
        return particle;
    }
    particle.position = {Spread{0, config_.positionVariance.x}.pick(), Spread{0, config_.positionVariance.y}.pick()};
    // A speed of 100 at an angle of 90 degrees becomes a velocity of (0, 100).
    particle.velocity = Vec2(config_.speed.pick(), 0).rotated(particle.angle);
    particle.radialAcceleration = config_.radialAcceleration.pick();
    particle.tangentialAcceleration = config_.tangentialAcceleration.pick();
    if (config_.rotationIsDirection) {
        // Angles run counter-clockwise but spins run clockwise, hence the sign. The file's own
        // spin is added on top of the heading.
        const float heading = -toDegrees(particle.angle);
        particle.spin = {particle.spin.start + heading, particle.spin.end + heading};
    }
    return particle;
}

void ParticleSystem::advance(Particle& particle, float seconds) const {
    particle.age += seconds;
    if (config_.mode == ParticleConfig::Mode::Radius) {
        particle.angle += particle.radiansPerSecond * seconds;
        particle.position = Vec2(particle.radius.at(particle.progress()), 0).rotated(particle.angle);
        return;
    }
    // The tangential direction is the outward one turned a quarter counter-clockwise: at position
    // (3, 4) they are (-0.8, 0.6) and (0.6, 0.8).
    const Vec2 outwards = particle.position.normalized();
    const Vec2 acceleration = config_.gravity + outwards * particle.radialAcceleration +
                              Vec2(-outwards.y, outwards.x) * particle.tangentialAcceleration;
    // The velocity is updated first, so the move below already includes this step's acceleration.
    particle.velocity += acceleration * seconds;
    particle.position += particle.velocity * seconds;
}

void ParticleSystem::draw(Renderer& renderer, const Mat4& transform) {
    if (particles_.empty()) return;
    const bool free = positionType_ == PositionType::Free;
    // Birthplaces are world positions, so taking them through the current inverse transform
    // cancels any movement of the emitter since birth.
    const Mat4 worldToNode = free ? getWorldToNodeTransform() : Mat4();
    const Material material{texture_, config_.blend, getProgramState()};
    const bool premultiply = config_.blend.src == BlendFunc::kOne;

    for (const Particle& particle : particles_) {
        const float progress = particle.progress();
        const Vec2 center = particle.position + (free ? worldToNode.transformPoint(particle.birthplace) : Vec2());
        // This is half the particle's width along its own x axis. Spins are clockwise, hence the
        // minus: a size of 10 with a spin of 90 gives (0, -5).
        const Vec2 right = Vec2(particle.size.at(progress) / 2, 0).rotated(-toRadians(particle.spin.at(progress)));
        const Color4B color = mixColors(particle.startColor, particle.endColor, progress);

        // Corners at -1 and 1 are not positions yet, but factors for the two half axes in the loop
        // below. For a size of 10 without spin, corner (1, 1) ends up 5 to the right of the centre
        // and 5 above it.
        Quad quad = makeQuad({-1, -1, 2, 2}, {0, 1}, {1, 0}, vertexColor(color.rgb(), color.a, premultiply));
        for (Vertex& vertex : quad) {
            const Vec2 corner = center + right * vertex.position.x + Vec2(-right.y, right.x) * vertex.position.y;
            vertex.position = {corner.x, corner.y, 0};
        }
        renderer.drawQuad(material, quad, transform, getGlobalZOrder());
    }
}

}  // namespace engine
