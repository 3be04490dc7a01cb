#pragma once

#include <string>
#include <vector>

#include "engine/particles/ParticleConfig.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// An emitter of textured particles. It emits from the moment it enters the scene.
class ParticleSystem : public Node {
public:
    enum class PositionType {
        /// Particles stay where in the world they were emitted. The default.
        Free,
        /// Particles follow when the emitter or an ancestor moves.
        Relative,
    };

    /// A missing or damaged file or picture gives null and a log line; an empty name gives null.
    static ParticleSystem* create(const std::string& file);

    ParticleSystem();
    ~ParticleSystem() override;
    using Node::init;
    bool init(const std::string& file);
    bool init(const ParticleConfig& config, Texture* texture);

    /// How long it emits; negative is for ever.
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setPositionType(PositionType type) { positionType_ = type; }
    /// On, it leaves its parent once it has stopped emitting and its last particle has died.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    void setBlendFunc(const BlendFunc& blend) { config_.blend = blend; }
    const BlendFunc& getBlendFunc() const { return config_.blend; }
    Texture* getTexture() const { return texture_.get(); }

    /// Drops the live particles and emits from the start.
    void resetSystem();
    /// Ends the emission; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const;

    void onEnter() override;
    void update(float seconds) override;
    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    struct Particle;

    void emit(float seconds);
    Particle makeParticle(Vec2 birthplace) const;
    void advance(Particle& particle, float seconds) const;

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    PositionType positionType_ = PositionType::Free;
    bool autoRemove_ = false;
    bool active_ = true;
    float elapsed_ = 0;
    /// Particles owed, with the fraction carried from frame to frame.
    float due_ = 0;
};

}  // namespace engine
