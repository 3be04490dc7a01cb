/*
 * Puts a row of four particle buttons at the top of the two show scenes and plays the effect of
 * the one tapped. The effect's number travels as the button's user tag, picks the particle file
 * and becomes the system's tag, by which a later tap tells what is running. At most one effect is
 * kept in currentParticle_; a new one replaces it.
 */
#include <array>

#include "app/Common.h"
#include "app/PBase.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXButton.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

/// A button's user tag, and its particle file's number less one.
enum Effect { kFalling = 0, kLasting = 1, kWithPrelude = 2, kBurst = 4 };

constexpr int kButtonCount = 4;
// Read by the same index as the picture lists: in the fan show the third button shows picture 5
// and plays effect 2, file bg003.plist.
constexpr std::array<int, kButtonCount> kEffects = {kFalling, kLasting, kWithPrelude, kBurst};
constexpr std::array<int, kButtonCount> kTailShowPictures = {1, 2, 3, 4};
constexpr std::array<int, kButtonCount> kFanShowPictures = {1, 3, 5, 6};

constexpr int kRowZ = 1000;
constexpr float kRowHeight = 200;
/// From the middle of the row's lower edge.
constexpr Vec2 kFirstButton{-280, 140};
constexpr Vec2 kButtonStep{150, 0};

constexpr int kPreludeActionTag = 6696;
constexpr float kPreludeSeconds = 3;
constexpr int kClickGapMilliseconds = 1000;

}  // namespace

void PBase::initParticleButton() {
    const GameNumber number = getGameNumber();
    if (number != GameNumber::TailShow && number != GameNumber::FanShow) return;

    particleButtonLayer_ = KXLayer::create();
    particleButtonLayer_->setContentSize({winSize_.width, kRowHeight});
    particleButtonLayer_->setIgnoreAnchorPointForPosition(false);
    particleButtonLayer_->setPosition(winSize_.width / 2, winSize_.height - kRowHeight / 2);
    particleButtonLayer_->saveCurrentProperties();
    addChild(particleButtonLayer_, kRowZ);

    const auto& pictures = number == GameNumber::TailShow ? kTailShowPictures : kFanShowPictures;
    for (int i = 0; i < kButtonCount; ++i) {
        // In a window 1000 wide the buttons stand at x = 220, 370, 520 and 670.
        const Vec2 position = Vec2(winSize_.width / 2, 0) + kFirstButton + kButtonStep * static_cast<float>(i);
        KXButton* button =
            createButton(format("button/particle%03d.png", pictures[i]), position, &PBase::onClickParticleButton);
        button->setUserTag(static_cast<float>(kEffects[i]));
        button->noClickMoveEffect();
        button->setName(format("particleButton%d", i + 1));
        particleButtonLayer_->addChild(button, i, i);
    }
}

void PBase::setParticleButtonVisilbe(bool visible) {
    if (!particleButtonLayer_) return;
    for (Node* button : particleButtonLayer_->getChildren()) button->setVisible(visible);
}

void PBase::onClickParticleButton(Node* button, KXTouchEvent*) {
    const int effect = static_cast<int>(convertToKXBase(button)->getUserTag());
    // The lasting effect isn't started afresh while it is the current one.
    if (effect == kLasting && currentParticle_ && currentParticle_->getTag() == kLasting) return;
    // While a prelude waits, every tap is dropped, so the delayed start can't put a second effect
    // over a new one.
    if (!sceneJson_ || getActionByTag(kPreludeActionTag)) return;
    if (!KXUtils::canClick("clickparbutton", kClickGapMilliseconds)) return;

    Common::sound.play(kSparkleSound);
    if (currentParticle_) currentParticle_->removeFromParent();
    currentParticle_.reset();
    if (effect != kWithPrelude) return startParticleEffect(effect);

    // The prelude isn't kept in currentParticle_, so a later tap doesn't remove it.
    PUtils::playParticle("bg003a.plist", sceneJson_, {sceneJson_->getContentSize().width / 2, 0});
    runAction(sequence(delay(kPreludeSeconds), call([this] { startParticleEffect(kWithPrelude); })), kPreludeActionTag);
}

void PBase::startParticleEffect(int effect) {
    const Size size = sceneJson_->getContentSize();
    // The falling effect starts at the middle of the top edge, the others at the centre.
    const Vec2 source = effect == kFalling ? Vec2(size.width / 2, size.height) : size.center();
    currentParticle_ =
        PUtils::playParticle(format("bg%03d.plist", effect + 1), sceneJson_, source, PUtils::kParticleZ, effect);
}

}  // namespace tavvy
