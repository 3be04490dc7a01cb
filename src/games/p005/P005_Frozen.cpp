/*
 * Has the player push a tray into the freezer, shuts the door, and runs the freezing once the
 * switch is pressed. Control passes from askForTray to the touch handlers, through shutDoor to
 * onSwitchClick, and then down the timed sequence in beginFrozen. Input opens and closes in step
 * with this: first the scene takes the push, later the switch alone takes the tap. Tray, door and
 * switch run on separate actions, so their delays have to fit each other.
 */
#include "games/p005/P005_Frozen.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "framework/node/KXActions.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

using namespace kitchen;

const PLoader loader = PLoader::of<P005_Frozen>();

constexpr const char* kAskForTrayVoice = "P005:008";
constexpr const char* kArrowSound = "Common:047";
constexpr const char* kTraySound = "P005:028";
constexpr const char* kDoorShutSound = "P005:029";
constexpr const char* kFreezingSounds[] = {"P005:030", "P005:031"};
constexpr const char* kFrozenSound = "Common:048";
constexpr const char* kDoorOpenSound = "P005:036";

constexpr float kTrayBelowScreenY = -400;
constexpr float kArrowPause = 3;
constexpr float kArrowBlinkSeconds = 2;
constexpr int kArrowBlinks = 4;

// What counts as pushing the tray; see KXTouchEvent::isDragOutUp.
constexpr float kPushSlope = 30;
constexpr float kPushMaxDrift = 50;
constexpr float kPushDistance = 10;

/// Each half of the door's swing is a quarter turn.
constexpr Vec3 kOpeningTurn{0, 90, 0};
constexpr Vec3 kShuttingTurn{0, -90, 0};
constexpr float kTurnSeconds = 1;
// Counts from the end of the push. The tray needs kSlideSeconds and the door 1 s for each half, so
// kSlideSeconds has to stay under 1.5, or the switch wakes before the door has latched.
constexpr float kSwitchReadyAfter = 3.5f;

constexpr float kFreezingSeconds = 5;
constexpr float kClockDegrees = 180;
constexpr float kDoorOpensAfter = 0.5f;
constexpr float kAdmireSeconds = 4;

}  // namespace

void P005_Frozen::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    playable_ = findNodes();
    if (!playable_) return;
    // Starts edge-on at 90 degrees: shutting turns it by -90 to lie flat at 0, and opening turns
    // it back. The inside goes from 0 to -90 and back, so the two halves look like one swing.
    doorOutside_->setRotation3D(kOpeningTurn);
    doorOutside_->setVisible(false);
    arrow_->setVisible(false);
    tray_->setPositionY(kTrayBelowScreenY);
}

bool P005_Frozen::findNodes() {
    RequiredNodes nodes(sceneJson_);
    tray_ = nodes.get("plate");
    shelfMarker_ = nodes.get("oven001");
    doorInside_ = nodes.get("oven002_open");
    doorOutside_ = nodes.get("oven002_close");
    switchOff_ = nodes.get("off");
    switchOn_ = nodes.get("on");
    arrow_ = nodes.get("arrow");
    clockHand_ = nodes.get("clock_p");
    frost_ = nodes.get("oven");
    frozenInside_ = nodes.get("oven_0");
    mist_ = nodes.get("oven_2");
    return nodes.allFound();
}

void P005_Frozen::onGameIntoNormalState() {
    if (!playable_) return;
    Common::sound.play(kSlideInSound);
    tray_->restoreSavedPosition(kSlideSeconds);
    runActionDelay(kSlideSeconds, [this] { askForTray(); });
    // One round lasts kSlideSeconds plus 5 s: a wait, then four blinks in 2 s. It goes on until
    // onFrozenTouchMove sees a push and stops it.
    arrow_->runAction(repeatForever(sequence(delay(kSlideSeconds), hideNode(), delay(kArrowPause),
                                             call([] { Common::sound.play(kArrowSound); }),
                                             blink(kArrowBlinkSeconds, kArrowBlinks), hideNode())));

    sceneJson_->setOnTouchAble(std::bind_front(&P005_Frozen::onFrozenTouchAble, this));
    sceneJson_->setOnWillMoveTo(std::bind_front(&P005_Frozen::onFrozenTouchMove, this));
    sceneJson_->setOnTouchEnded(std::bind_front(&P005_Frozen::onFrozenTouchEnd, this));
    sceneJson_->noClickMoveEffect();
    sceneJson_->setEnabled(false, true);

    switchOff_->noClickMoveEffect();
    switchOff_->setOnClick(std::bind_front(&P005_Frozen::onSwitchClick, this));
    changeSwtich(false);
}

// ---- The tray ----

void P005_Frozen::askForTray() {
    Common::sound.play(kAskForTrayVoice);
    sceneJson_->setEnabled(true, true);
    // The switch is part of the layout, but has to wait until the door has shut.
    switchOff_->setEnabled(false, true);
}

bool P005_Frozen::onFrozenTouchAble(Node*, KXTouchEvent*) {
    Common::sound.play(kPickUpSound);
    return true;
}

bool P005_Frozen::onFrozenTouchMove(Node*, KXTouchEvent* event) {
    if (event->isDragOutUp(kPushSlope, kPushMaxDrift, kPushDistance)) {
        arrow_->stopAllActions();
        arrow_->setVisible(false);
        // onFrozenTouchEnd acts on this flag, so a touch that ends without a push changes nothing
        // and the player can try again.
        trayPushed_ = true;
        sceneJson_->endThisTouch(event->touch);
    }
    // False on each move keeps the scene itself from following the finger; the drag serves just as
    // a signal.
    return false;
}

void P005_Frozen::onFrozenTouchEnd(Node*, KXTouchEvent*) {
    if (!trayPushed_) return;
    // Shuts off the whole scene, so that the push can't be repeated; the switch is later enabled
    // by itself.
    sceneJson_->setEnabled(false, true);
    Common::sound.play(kTraySound);
    tray_->runAction(moveTo(kSlideSeconds, shelfMarker_->getPosition()));
    shutDoor();
    switchOff_->runAction(sequence(delay(kSwitchReadyAfter), KXActionSetEnabled::create(true, false), call([this] {
                                       PUtils::playBubbleEffect(switchOff_);
                                       delayStartBlinkFingerTipsForever(switchOff_->getPositionWorld(), kHintPause);
                                   })));
}

void P005_Frozen::shutDoor() {
    const auto latch = [this] {
        Common::sound.play(kDoorShutSound);
        Common::sound.play(kWellDoneSound);
        KXUtils::playParticle(kMagicParticles, doorOutside_);
    };
    // Waits out the tray's slide, so that the door doesn't close on it. The outside appears just
    // as this half ends, kSlideSeconds plus 1 s in.
    doorInside_->runAction(
        sequence(delay(kSlideSeconds), easeBackIn(rotateBy(kTurnSeconds, kShuttingTurn)), hideNode()));
    doorOutside_->runAction(sequence(delay(kSlideSeconds + kTurnSeconds), showNode(),
                                     easeBackOut(rotateBy(kTurnSeconds, kShuttingTurn)), call(latch)));
}

// ---- The freezing ----

void P005_Frozen::onSwitchClick(Node*, KXTouchEvent*) {
    Common::sound.play(kSwitchSound);
    stopMoveFingerTips();
    // Nothing enables the switch after this, so the freezing can't be started twice, even though
    // endFrozen makes it visible again.
    switchOff_->setEnabled(false, true);
    changeSwtich(true);
    beginFrozen();
}

void P005_Frozen::changeSwtich(bool on) {
    switchOn_->setVisible(on);
    switchOff_->setVisible(!on);
}

void P005_Frozen::beginFrozen() {
    for (const char* sound : kFreezingSounds) Common::sound.play(sound);
    clockHand_->runAction(rotateBy(kFreezingSeconds, kClockDegrees));
    // The frost takes 5 s to build up and endFrozen follows at once; the door starts to open at
    // 5.5 s and the step ends at 9.5 s. The door needs 2 s of the last 4, which leaves 2 s to look
    // at the result.
    frost_->runAction(sequence(fadeIn(kFreezingSeconds), call([this] { endFrozen(); }), delay(kDoorOpensAfter),
                               hideNode(), call([this] { openDoor(); }), delay(kAdmireSeconds),
                               call([this] { endOncePhotoIsClosed(); })));
}

void P005_Frozen::endFrozen() {
    changeSwtich(false);
    for (const char* sound : kFreezingSounds) Common::sound.stop(sound);
    Common::sound.play(kFrozenSound);
    KXUtils::playParticle(kMagicParticles, doorOutside_);
}

void P005_Frozen::openDoor() {
    const auto celebrate = [this] {
        Common::sound.play(kSparkleSound);
        PUtils::playParticelFromNodeCenter(kStarParticles, sceneJson_, kBurstZ);
    };
    // Shown before the door turns, so that it is already there when the inside comes into view.
    frozenInside_->setVisible(true);
    Common::sound.play(kDoorOpenSound);
    doorOutside_->runAction(sequence(easeBackIn(rotateBy(kTurnSeconds, kOpeningTurn)), hideNode()));
    // Waits for the outside's turn of 1 s, then picks up at the -90 degrees where shutDoor left
    // this half and ends flat at 0.
    doorInside_->runAction(sequence(delay(kTurnSeconds), showNode(), KXActionShow::create(mist_),
                                    easeBackOut(rotateBy(kTurnSeconds, kOpeningTurn)), call(celebrate)));
}

void P005_Frozen::gameEnd() { Loading::gotoScene(GameNumber::LollyDeco); }

}  // namespace tavvy
