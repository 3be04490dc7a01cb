#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "framework/Prelude.h"
#include "games/p009/MyContactListener.h"

namespace engine {
class ParticleFluid;
}

namespace tavvy {

class KXSprite;

/// The water's threshold shader, for the sprite vertex shader.
extern const char* const sprite_gray_frag;

/// Draws particle water as one body of water: each particle is stamped as a soft blob into a window-sized picture,
/// which a threshold shader shows with a crisp edge. Particles that have just touched another are stamped large.
///
/// The fluid must outlive the node's last update, and may only lose particles after `initLiquiSprite`.
class LiquidSprite : public Node {
public:
    static constexpr const char* kBlobFile = "game/03_minigame/p009/water.png";
    /// The scale of a particle that began no contact in the last step.
    static constexpr Vec2 kRestingScale{0.15f, 0.3f};
    /// The picture has half the window's resolution: the stamps are soft anyway, and cost their pixels.
    static constexpr float kPictureScale = 0.5f;

    /// `ptmRatio` is points a metre.
    static LiquidSprite* create(ParticleFluid* system, int ptmRatio);

    /// Makes a blob for each particle there is now, the picture and its shader, and starts listening for contacts.
    void initLiquiSprite();
    /// Stamps the water. Its owner calls it each frame, right after stepping the fluid.
    void update(float seconds) override;

    RenderTexture* getRenderTexture() const { return renderTexture_; }
    const std::vector<RefPtr<KXSprite>>& getParticleSprites() const { return particleSprites_; }
    MyContactListener& getContactListener() { return *contactListener_; }

private:
    void stamp(KXSprite& blob, Vec2 worldPoint, bool touched);

    RenderTexture* renderTexture_ = nullptr;
    std::vector<RefPtr<KXSprite>> particleSprites_;
    std::unique_ptr<MyContactListener> contactListener_ = std::make_unique<MyContactListener>();
    ParticleFluid* particleSystem_ = nullptr;
    int ptmRatio_ = 1;
    Vec2 lastPosition_;
    /// Scratch: which particles began a contact.
    std::vector<bool> touched_;
};

}  // namespace tavvy
