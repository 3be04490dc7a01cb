/*
 * Shows how far the child has got by lighting the sprites star1 to star3 of a JSON layout. A
 * raised count is stored first, then the sprites are redrawn from it, and last come the sounds and
 * particles of the newest star. A sprite that the layout lacks is passed over.
 */
#include "ui/stars/ProgressBar.h"

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "framework/platform/KXUtils.h"
#include "ui/Placing.h"

namespace tavvy {
namespace {

constexpr const char* kChimeSound = "Common:012";
constexpr const char* kPraiseSounds[ProgressBar::kMaxStars] = {"Common:028", "Common:029", "Common:030"};

std::string spriteName(ProgressStar star) { return "star" + std::to_string(star); }

}  // namespace

ProgressBar* ProgressBar::create(const std::string& file) {
    const RefPtr<ProgressBar> bar = makeRef<ProgressBar>();
    return bar->initFromJsonFile(file) ? autoreleased(bar) : nullptr;
}

bool ProgressBar::initFromJsonFile(const std::string& file) {
    if (!KXLayerJson2x::initFromJsonFile(file)) return false;
    centerAt(*this, VisibleRect::center());
    return true;
}

void ProgressBar::setProgressStarNum(ProgressStar stars, bool withSound, bool withParticle) {
    // An equal or lower count ends here, so a repeated call replays no effect. What passes is 1 to
    // 3, which keeps the index into kPraiseSounds within 0 to 2. Going from 1 to 3 lights both new
    // stars but praises with "Common:030" alone.
    if (stars <= stars_ || stars > kMaxStars) return;
    stars_ = stars;
    resetProgressStar();
    creatParticleFromStar(stars, withSound, withParticle);
}

void ProgressBar::resetProgressStar() {
    for (ProgressStar star = 1; star <= kMaxStars; ++star) loadStarSpriteTexture(spriteName(star), star <= stars_);
}

void ProgressBar::loadStarSpriteTexture(const std::string& name, bool lit) {
    if (Node* sprite = getSubNode(name)) sprite->setVisible(lit);
}

void ProgressBar::creatParticleFromStar(ProgressStar star, bool withSound, bool withParticle) {
    playSoundWithStar(kChimeSound, withSound);
    playSoundWithStar(kPraiseSounds[star - 1], withSound);
    creatParticleFromKey(spriteName(star), withParticle);
}

void ProgressBar::playSoundWithStar(const char* soundId, bool play) {
    if (play) Common::sound.play(soundId);
}

void ProgressBar::creatParticleFromKey(const std::string& name, bool play) {
    const Node* sprite = getSubNode(name);
    if (!play || !sprite) return;
    // The position is in the parent's coordinates, so the particles are added to that same parent.
    KXUtils::playParticle("particles/starRank002.plist", sprite->getParent(), PUtils::kParticleZ, false, false,
                          sprite->getPosition());
}

}  // namespace tavvy
