/*
 * Assembles the pond scene from a rippling layer and the fishing rules. The ripple layer's grid is
 * handed to the rules before their net is set up, and only then can the net get its touch handler.
 * Two entry hooks both try to start the fish, and a flag lets the first one win.
 */
#include "games/p010/P010_Catch.h"

#include <utility>

#include "app/Common.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXLayerJson.h"
#include "games/p010/CatchManager.h"
#include "games/p010/RippleLayer.h"
#include "ui/ToolSprite.h"
#include "ui/stars/ProgressBar.h"

namespace tavvy {
namespace {

const PLoader loader(P010_Catch::kNumber, &P010_Catch::createSceneNode, nullptr);

constexpr const char* kLayout = "game/json/p010_fish.json";
enum ZOrder { kPondZ = 50, kRulesZ = 50, kProgressBarZ = 200 };
constexpr float kReachSeconds = 0.1f;
/// The net sits up and to the left of the finger, so that the child sees what it covers.
constexpr Vec2 kNetFromFinger{-50, 50};

}  // namespace

bool P010_Catch::init() {
    if (!initWithLayout(kLayout)) return false;
    executeCommand(0, true);
    if (progressBar_) {
        PUtils::addKXChildToAnotherParent(progressBar_, this, PUtils::getPositionWorld(progressBar_), kProgressBarZ);
    }
    rippleLayer_ = RippleLayer::create(sceneJson_, this);
    catchManager_ = CatchManager::create(sceneJson_, this);
    if (!rippleLayer_ || !catchManager_) return true;
    addChild(rippleLayer_, kPondZ);
    addChild(catchManager_, kRulesZ);
    catchManager_->setGrid(rippleLayer_->getGrid());
    catchManager_->initCatcher();
    if (ToolSprite* net = catchManager_->getCatcher()) net->setBegin(std::bind_front(&P010_Catch::onNetTouched, this));
    return true;
}

void P010_Catch::playCustomeInitAni(GameState*) { startFish(); }

void P010_Catch::onGameIntoNormalState() { startFish(); }

void P010_Catch::startFish() {
    // The exchange hands back the old flag, so a second call does nothing. Without a manager the
    // flag isn't touched.
    if (catchManager_ && !std::exchange(fishStarted_, true)) catchManager_->createFish();
}

void P010_Catch::onNetTouched(Node* net, KXTouchEvent* event) {
    Common::sound.play(kPickUpSound);
    // A float action still running would pull against the move to the finger.
    net->stopActionByTag(PUtils::kFloatActionTag);
    // The move works in the parent's space: a touch at (400, 300) there sends the net to (350,
    // 350).
    const Vec2 reach = net->getParent()->convertToNodeSpace(event->touch->getLocation()) + kNetFromFinger;
    net->runAction(moveTo(kReachSeconds, reach));
}

}  // namespace tavvy
