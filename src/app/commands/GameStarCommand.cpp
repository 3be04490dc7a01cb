/*
 * Turns a number of stars into staggered flights from the middle of the window to the counter, or
 * into the next step's starting progress. Each flight counts its own star on landing, and the last
 * one completes the command.
 */
#include "app/commands/GameStarCommand.h"

#include "app/Common.h"
#include "app/PBase.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "framework/node/KXSprite.h"
#include "ui/stars/Star.h"

namespace tavvy {
namespace {

constexpr int kFlyingStarZ = 5000;
constexpr float kTinyScale = 0.01f;
constexpr float kFlyingScale = 0.4f;
/// The length of each stage of a flight, and the time between stars.
constexpr float kBeat = 0.3f;

void landStar(Star* counter) {
    Common::sound.play(kStarLandsSound);
    Star::landStar();
    // A scene without a counter still has the star counted; just the particles are left out.
    if (counter) counter->playParticle();
}

}  // namespace

void GameStarCommand::run(PBase& scene) {
    // Without a star no flight would exist to complete the command.
    if (starNum_ <= 0) return commandCompletedCallBack();
    if (scene.getSceneJson()) scene.getSceneJson()->stopAllActions();

    Star* counter = scene.getSceneStar();
    const Vec2 target = scene.convertToNodeSpace(counter ? counter->getIconPoint() : VisibleRect::leftTop());
    for (int i = 0; i < starNum_; ++i) {
        Node* star = KXSprite::createOrEmpty("game/01_common/ui/endStar.png");
        star->setPosition(VisibleRect::center());
        star->setScale(kTinyScale);
        scene.addChild(star, kFlyingStarZ);
        // Star i lands 0.3 * i + 0.6 seconds after the start. Of three stars the last lands at
        // 1.2, fades until 1.5 and then hands on.
        star->runAction(sequence(delay(kBeat * static_cast<float>(i)),
                                 parallel(scaleTo(kBeat, kFlyingScale), rotateBy(kBeat, kFullTurn)),
                                 moveTo(kBeat, target), call([counter] { landStar(counter); }), fadeOut(kBeat),
                                 hideNode(), i == starNum_ - 1 ? handOn() : nullptr));
    }
}

void GameSaveStarCommand::run(PBase& scene) {
    scene.setProgressStarNum(getStarNum(), false, false);
    commandCompletedCallBack();
}

}  // namespace tavvy
