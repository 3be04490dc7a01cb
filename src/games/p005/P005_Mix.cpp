/*
 * Runs the scene in which a full jug is dragged to a plate of moulds and emptied into them one at
 * a time. The juicer station works first: entering the normal state starts its fruit step, and it
 * calls icePlateMoveIn once the jug is on its way to the plate. After that one drag fills one
 * mould: the touch handlers choose between pouring and going home, pourIntoNextMould builds the
 * timed actions, and closeMould moves on. filledCount_ ties these together, being both the number
 * of full moulds and the index of the next, so it changes only when a pour has been tidied up.
 */
#include "games/p005/P005_Mix.h"

#include <span>

#include "app/Common.h"
#include "app/PLoader.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "framework/platform/KXUtils.h"
#include "games/p005/juicerLayer.h"

namespace tavvy {
namespace {

using namespace kitchen;

const PLoader loader = PLoader::of<P005_Mix>();

constexpr const char* kStationLayout = "game/json/p005_juicer.json";
constexpr const char* kPlatePartNames[] = {"plate_icelollytool001", "plate_icelollytool002", "icleoCover_layer001",
                                           "icleoCover_layer002",   "plate_plate",           "plate_plate_shadow"};
constexpr const char* kOpenSound = "P005:025";
constexpr const char* kFillSound = "P005:026";
constexpr const char* kLidSound = "P005:027";
constexpr const char* kFillAnimation = "aniFill";
constexpr int kTrack = juicerLayer::kTrack;

constexpr int kStationZ = 100;
// Global z-orders during a pour: the stream runs behind the mould's wall, and behind the near row.
constexpr int kJugZ = 100;
constexpr int kCoverZ = 101;
constexpr int kNearJuiceZ = 102;
constexpr int kNearCoverZ = 103;
constexpr int kMouldsInRow = 3;

constexpr float kJuicerOpensAfter = 1;
constexpr float kLidsOpenAfter = 0.6f;
// closeMould turns the lid by the negative of this, which brings it back to its starting angle.
constexpr float kLidOpenDegrees = -80;
constexpr Vec2 kJugMiddle{0, 150};
constexpr float kSnapDistance = 240;
/// The moulds stand in layers of this scale.
constexpr float kMouldScale = 0.7f;
constexpr float kAimSeconds = 0.3f;
constexpr float kTiltSeconds = 0.2f;
constexpr float kBubblesDelay = 0.7f;
constexpr Vec2 kBubblesRise{0, 180};
constexpr float kFillSoundSeconds = 2;
constexpr float kLidSoundSeconds = 1;

/// Starts the sound when the movement that it goes with has got under way.
void playLate(const char* sound, float seconds) {
    constexpr float kDelay = 0.5f;
    Common::sound.play(sound, seconds, kDelay, false, nullptr, 1);
}

}  // namespace

void P005_Mix::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    station_ = juicerLayer::create(kStationLayout);
    // The tests run left to right, so findNodes can use station_ without a check of its own. If
    // one fails, playable_ is false and nothing below is wired up or moved.
    playable_ = sceneJson_ && station_ && findNodes();
    if (!playable_) return;
    initJuicer();
    initIcePlate();
}

bool P005_Mix::findNodes() {
    RequiredNodes nodes(station_->getLayerJson());
    for (const char* name : kPlatePartNames) plateParts_.push_back(nodes.get<KXBase>(name));
    plate_ = nodes.get("plate_plate");
    coaster_ = nodes.get("juicer_below2");
    firstPourMarker_ = nodes.get<Node>("juicer_pos");
    for (int number = 1; Mould & mould : moulds_) {
        const std::string name = format("box%03d", number++);
        mould.juice = nodes.get<KXSkeletonAnimation>(name);
        mould.cover = nodes.get(name + "_cover");
        // The lid is looked up on its cover and not through nodes, so a mould without one still
        // passes allFound. That is why lids are tested for null before they are turned.
        mould.lid = mould.cover ? mould.cover->getChildByName("sp_cover") : nullptr;
    }
    return nodes.allFound();
}

void P005_Mix::initJuicer() {
    sceneJson_->addChild(station_, kStationZ);
    juicer_ = station_->getJuicerUp();
    runActionDelay(kJuicerOpensAfter, [this] {
        Common::sound.play(kOpenSound);
        juicer_->playAnimation("aniOpen", false, kTrack);
    });
    // This home is provisional: the station saves a new one in setDownJug, and onJuicerTouchEnd
    // sends the jug to whichever was saved last.
    juicer_->saveCurrentPosition();
    juicer_->noClickMoveEffect();
    juicer_->setOnTouchAble(std::bind_front(&P005_Mix::onJuicerTouchAble, this));
    juicer_->setOnMoving(std::bind_front(&P005_Mix::onJuicerTouchMove, this));
    juicer_->setOnTouchEnded(std::bind_front(&P005_Mix::onJuicerTouchEnd, this));
    juicer_->setEnabled(false, true);
}

void P005_Mix::initIcePlate() {
    // Each part waits one window width to the left of its saved place: in a window 1024 wide, a
    // part saved at x 300 goes to -724. The saved position itself is left alone, as icePlateMoveIn
    // slides back to it.
    for (KXBase* part : plateParts_) part->nodeInstance()->setPositionX(part->getSavedPosition().x - winSize_.width);
}

void P005_Mix::onGameIntoNormalState() {
    if (!playable_) return;
    // Repeated from initJuicer because the end of the opening enables everything in the scene; the
    // jug must stay still until the station has set it down.
    juicer_->setEnabled(false, true);
    station_->gotoNextTool(juicerLayer::_gameType::Fruits);
}

void P005_Mix::icePlateMoveIn() {
    for (KXBase* part : plateParts_) part->restoreSavedPosition(kSlideSeconds);
    runActionDelay(kLidsOpenAfter, [this] {
        for (const Mould& mould : moulds_) {
            // The turn is relative, so a second call of this method would open the lids by another
            // 80 degrees.
            if (mould.lid) mould.lid->runAction(rotateBy(kSlideSeconds, kLidOpenDegrees));
        }
        hintPouring();
    });
}

// ---- Hints ----

void P005_Mix::startTips(Vec2 from, Vec2 to) { hintDrag(*this, from, to); }

void P005_Mix::startBlinkTips(Vec2 point) {
    stopTips();
    runActionDelay(0, [this, point] { delayStartBlinkFingerTipsForever(point, kHintPause); });
}

void P005_Mix::hintPouring() {
    // Does nothing once every mould is full, so closeMould can call it after the last one without
    // a test.
    if (hasEmptyMould()) startTips(juicer_->getPositionWorld() + kJugMiddle, plate_->getWorldPosition());
}

void P005_Mix::onFingerMoveBegin(NoviceFinger* finger) { aimFingerAtSwitch(*finger, station_->getSwitchOff()); }

// ---- Carrying the jug ----

bool P005_Mix::onJuicerTouchAble(Node*, KXTouchEvent*) {
    stopTips();
    Common::sound.play(kPickUpSound);
    photoButton_->setEnabled(false, true);
    // The previous pour leaves this true. Without the reset, a drag that stops short of the plate
    // would pour as well.
    mouldChosen_ = false;
    juicer_->setGlobalZOrder(kJugZ);
    juicer_->setEnabled(false, true);
    juicer_->setPosition(juicer_->getPosition() + PUtils::kPickUpHop);
    coaster_->setVisible(false);
    return true;
}

void P005_Mix::onJuicerTouchMove(Node*, KXTouchEvent* event) {
    // The limit is strict: a jug exactly 240 away is not caught yet. With no empty mould left, the
    // jug can still be dragged but just goes home.
    if (!hasEmptyMould() || juicer_->getPositionWorld().distance(plate_->getWorldPosition()) >= kSnapDistance) return;
    // Set before the touch is ended, because onJuicerTouchEnd picks its branch by this flag.
    mouldChosen_ = true;
    juicer_->endThisTouch(event->touch);
}

void P005_Mix::onJuicerTouchEnd(Node*, KXTouchEvent*) {
    const ActionPtr goHome =
        sequence(moveTo(kSlideSeconds, juicer_->getSavedPosition()), call([this] { putJugDown(); }));
    if (mouldChosen_) {
        // closeMould comes after the trip home, so that its hint starts from the jug's resting
        // place and not from above the plate.
        juicer_->runAction(sequence(pourIntoNextMould(), goHome, call([this] { closeMould(); })));
    } else {
        juicer_->runAction(sequence(goHome, call([this] { hintPouring(); })));
    }
}

void P005_Mix::putJugDown() {
    coaster_->setVisible(true);
    juicer_->setGlobalZOrder(0);
    juicer_->setEnabled(true, true);
    photoButton_->setEnabled(true, true);
}

// ---- Filling a mould ----

ActionPtr P005_Mix::pourIntoNextMould() {
    KXSkeletonAnimation* juice = nextMould().juice;
    // The marker fits the first mould, and the others are reached by their distance from it,
    // shrunk to the scale of their layer: a mould at (200, -100) from the first gives (140, -70).
    const Vec2 offset = (juice->getPosition() - moulds_.front().juice->getPosition()) * kMouldScale;
    logDebug("P005_Mix", "posDis.x:%f,posDis.y:%f", offset.x, offset.y);
    // The filling starts after the tilt, and the jug leaves the same 0.2 seconds before the
    // animation ends. An animation of 2.2 seconds gives a wait of 2.
    const float fillSeconds = juice->getAnimationDuration(kFillAnimation) - kTiltSeconds;

    const auto tilt = [this, fillSeconds] {
        raiseMoulds(true);
        bubbleUp(nextMould().cover, fillSeconds);
        juicer_->playAnimation("aniPull", false, kTrack);
    };
    const auto fill = [juice] {
        juice->playAnimation(kFillAnimation, false, kTrack);
        playLate(kFillSound, kFillSoundSeconds);
    };
    return sequence(moveTo(kAimSeconds, firstPourMarker_->getPosition() + offset), call(tilt), delay(kTiltSeconds),
                    call(fill), delay(fillSeconds), call([] { Common::sound.stop(kFillSound); }));
}

// Puts the jug (100) between the juice of the mould being filled, which stays at 0, and its cover
// (101). While the far row is filled, the near row's juice and covers go higher still, at 102 and
// 103; for index 3 and up no row stands in front, hence the early return.
void P005_Mix::raiseMoulds(bool raised) {
    PUtils::setKXBaseGlobalZorder(nextMould().cover, raised ? kCoverZ : 0);
    if (filledCount_ >= kMouldsInRow) return;
    for (const Mould& near : std::span(moulds_).subspan(kMouldsInRow)) {
        PUtils::setKXBaseGlobalZorder(near.cover, raised ? kNearCoverZ : 0);
        near.juice->setGlobalZOrder(raised ? kNearJuiceZ : 0);
    }
}

// An unseen node at the foot of the mould carries the bubbles upwards and removes itself at the
// top. The closing burst is attached to the cover instead, so that it outlives that node.
void P005_Mix::bubbleUp(KXSprite* cover, float seconds) {
    Node* level = Node::create();
    level->setPosition(cover->getContentSize().width / 2, 0);
    level->setVisible(false);
    cover->addChild(level);
    KXUtils::playParticle(kRisingParticles, level);
    level->runAction(sequence(delay(kBubblesDelay), showNode(), moveBy(seconds, kBubblesRise),
                              call([cover] { KXUtils::playParticle(kLollyParticles, cover); }), removeSelf()));
}

void P005_Mix::closeMould() {
    // Must run before filledCount_ goes up, since it finds the mould to lower through nextMould;
    // so must the closing of the lid.
    raiseMoulds(false);
    playLate(kLidSound, kLidSoundSeconds);
    if (Node* lid = nextMould().lid) lid->runAction(rotateBy(kSlideSeconds, -kLidOpenDegrees));
    ++filledCount_;
    hintPouring();
    if (!hasEmptyMould()) endOncePhotoIsClosed();
}

void P005_Mix::gameEnd() {
    Common::sound.play(kSparkleSound);
    const ParticleSystem* stars =
        KXUtils::playParticle(kStarParticles, this, 0, false, false, getContentSize().center());
    // Without a particle system there is no duration to ask for, and 0 is passed.
    PUtils::gotoNextScene(this, GameNumber::LollyFreeze, {}, stars ? stars->getDuration() : 0);
}

}  // namespace tavvy
