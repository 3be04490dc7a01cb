#pragma once

#include "config/GameNumber.h"
#include "framework/layout/KXLayerJson2x.h"

namespace tavvy {

/// The three stars that light up as the child gets on with a game.
class ProgressBar : public KXLayerJson2x {
public:
    static constexpr ProgressStar kMaxStars = 3;

    /// Null when the layout can't be loaded.
    static ProgressBar* create(const std::string& file);
    bool initFromJsonFile(const std::string& file) override;

    /// Only ever raises the count. The effects are for the new top star alone.
    void setProgressStarNum(ProgressStar stars, bool withSound, bool withParticle);
    ProgressStar getStarNum() const { return stars_; }
    void resetProgressStar();

private:
    void loadStarSpriteTexture(const std::string& name, bool lit);
    void creatParticleFromStar(ProgressStar star, bool withSound, bool withParticle);
    static void playSoundWithStar(const char* soundId, bool play);
    void creatParticleFromKey(const std::string& name, bool play);

    ProgressStar stars_ = 0;
};

}  // namespace tavvy
