/*
 * Fills in what FlightLayer leaves open for the kite that the child made: its sky, the rules shown
 * beforehand, the lower limit of its movement and the end when the hearts run out. Once the layer
 * has entered, the rules stay up for four seconds, and the countdown begins half a second after
 * they close. The arrows hint at steering from the start of the game until the kite is held.
 */
#include "games/p004/FlyLayer.h"

#include "app/Common.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/platform/KXUtils.h"
#include "games/p004/DecoLayer.h"
#include "games/p004/DrawLayer.h"
#include "games/p004/P004_Deco.h"
#include "ui/GameCounter.h"
#include "ui/dialogs/TipDialog.h"

namespace tavvy {
namespace {

constexpr const char* kGustSound = "P004:020";
constexpr int kGustPauseMs = 2000;
constexpr float kRulesSeconds = 4;
constexpr float kCountdownWait = 0.5f;
constexpr float kCloudMargin = 150;

// The cloud's size plays no part. A first try starts 150 above the window and a retry 300, which
// helps it clear clouds that have just come in.
Vec2 cloudMargins(Size, bool again) { return {kCloudMargin, again ? 2 * kCloudMargin : kCloudMargin}; }

}  // namespace

FlyLayer* FlyLayer::create(KXLayerJson* layout, P004_Deco* scene) { return engine::create<FlyLayer>(layout, scene); }

FlyLayer::FlyLayer() : FlightLayer(cloudMargins) {}

bool FlyLayer::init(KXLayerJson* layout, P004_Deco* scene) {
    if (!KXLayer::init()) return false;
    json_ = layout;
    initDialog();
    skies_ = {layout->getSubSprite("bg1"), layout->getSubSprite("bg2")};
    // If one of the two is missing, both are replaced, since the scrolling needs a like pair.
    if (!skies_[0] || !skies_[1]) initBG();
    for (Node* sky : skies_) sky->setVisible(true);
    DrawLayer* kite = scene->getDrawLayer();
    // The listener is null until the kite's turnToDeco has run, and initFlight uses it unchecked,
    // so that call must come first.
    initFlight(scene, kite, kite->getKiteListener());
    return true;
}

void FlyLayer::initDialog() {
    tipDialog_ = TipDialog::create(kRulesLayout);
    if (!tipDialog_) return;
    tipDialog_->setClickAble(false);
    addChild(tipDialog_, kDialogZ);
}

void FlyLayer::onEnterTransitionDidFinish() {
    FlightLayer::onEnterTransitionDidFinish();
    if (tipDialog_) tipDialog_->show(TRModalDialogAnimationType::Ease);
    scheduleOnce(
        "begin", [this](float) { endRules(); }, kRulesSeconds);
}

void FlyLayer::endRules() {
    // Held weakly and asked again here, as the dialog may have gone during the four seconds. Voice
    // and countdown follow either way.
    if (tipDialog_) tipDialog_->closeMySelf();
    Common::sound.play(kRulesVoice);
    scheduleOnce(
        "beg", [this](float) { counter_->beginCount(); }, kCountdownWait);
}

void FlyLayer::startGame() {
    FlightLayer::startGame();
    startTipOrEndTip(true);
    for (Node* item : flight_.kite->getChildren()) DecoLayer::freeze(item);
}

void FlyLayer::startTipOrEndTip(bool start) {
    for (KXSprite* arrow : arrows_) {
        // The hint repeats for ever and would work against the fade if it weren't stopped first.
        arrow->stopAllActions();
        if (start) {
            PUtils::playNodeCircleTipForever(arrow, 1, 5, 0.3f);
        } else {
            arrow->runAction(fadeOut(0.5f));
        }
    }
}

/// A kite that leans grows taller, so it may always rise.
bool FlyLayer::canMove(Vec2 position) const {
    const Node* kite = flight_.kite;
    // Level and downward steps need the kite's middle higher than half its height, which keeps its
    // lower edge in the window. At a height of 200, y 101 passes and 100 doesn't.
    return position.y > kite->getPositionY() ||
           convertToWorldSpace(position).y > kite->getBoundingBox().size.height / 2;
}

void FlyLayer::onKiteSteered() {
    // Comes with every move of the finger, so the pause keeps the gusts from piling up.
    if (KXUtils::canClick("mus", kGustPauseMs)) Common::sound.play(kGustSound);
}

}  // namespace tavvy
