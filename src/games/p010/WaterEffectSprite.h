#pragma once

#include "engine/nodes/Sprite.h"
#include "framework/Prelude.h"

namespace tavvy {

/// The program text of the water: rings of wobble about the texture's origin.
extern const char* const water_vert;
extern const char* const water_frag;

/// A picture of water that wobbles through its own shader. Raise the amplitude to 0.03 and it calms down by itself,
/// by 0.0001 a frame, to 0.01; an amplitude outside that range stays as it is.
class WaterEffectSprite : public Sprite {
public:
    static constexpr float kRestingAmp = 0.01f;
    static constexpr float kHighestDecayingAmp = 0.03f;

    /// Null when the picture can't be loaded.
    static WaterEffectSprite* create(const std::string& file);

    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated = false) override;

    /// In texture coordinates; sent with the next frame.
    void setAmpFactor(float amp) { ampFactor_ = amp; }
    float getAmpFactor() const { return ampFactor_; }
    /// Radians of phase a second; sent at once.
    void setTimeFactor(float factor);
    float getTimeFactor() const { return timeFactor_; }
    float getElapsedTime() const { return elapsedTime_; }

    /// Gives the sprite a program state of the water's program.
    void initGLProgram();

private:
    static constexpr float kStartingAmp = 0.011f;
    static constexpr float kStartingTimeFactor = 4;
    static constexpr float kAmpStep = 0.0001f;

    void sendUniforms();
    void update(float dt) override;

    float elapsedTime_ = 0;
    float ampFactor_ = kStartingAmp;
    float timeFactor_ = kStartingTimeFactor;
};

}  // namespace tavvy
