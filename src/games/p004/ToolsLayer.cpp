/*
 * Runs a chain of drags that starts with offerStick. A stick slides in and becomes draggable, and
 * dropStick either sends it home or passes it to flyToMark. From there fixToFrame hangs it on the
 * frame and offers the next number. The first number without a stick ends the chain in turnOver,
 * which swaps back for front and posts the notification. Sticks and marks are kept in two lists
 * that share one index.
 */
#include "games/p004/ToolsLayer.h"

#include "app/Common.h"
#include "app/PBase.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/events/NotificationCenter.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXActions.h"
#include "framework/platform/KXUtils.h"
#include "ui/ToolSprite.h"

namespace tavvy {
namespace {

constexpr const char* kSnapSound = "P004:018";
constexpr const char* kBounceSound = "P004:022";
constexpr const char* kSnapParticles[] = {"magic002.plist", "magic003.plist", "magic004.plist"};

// Each value orders the children of a different parent: the stick, the frame and this layer.
enum ZOrder { kSnapParticleZ = 10, kFixedStickZ = 100, kCompleteParticleZ = 200 };

/// From where a stick lies in the layout to where it comes to rest.
constexpr Vec2 kSlideIn{-500, 0};
constexpr Vec2 kHintDrag{-300, 0};
constexpr float kHintWait = 1;
constexpr float kHintPause = 6;
constexpr float kTouchMargin = 50;
constexpr float kMarkReach = 50;
constexpr float kLandingSeconds = 0.5f;
constexpr float kAdmireSeconds = 1;
constexpr float kHalfTurnSeconds = 0.5f;
constexpr int kClickPauseMs = 1000;
constexpr float kPulsePause = 1.5f;

}  // namespace

ToolsLayer* ToolsLayer::create(KXLayerJson* layout, PBase* scene) { return engine::create<ToolsLayer>(layout, scene); }

bool ToolsLayer::init(KXLayerJson* layout, PBase* scene) {
    if (!KXSprite::init()) return false;
    scene_ = scene;
    json_ = layout;
    RequiredNodes nodes(layout);
    back_ = nodes.get<KXLayer>("back");
    Node* front = nodes.get<Node>("front");
    Node* height = nodes.get<Node>("height");
    if (!nodes.allFound()) return false;
    for (Node* outline : {front, height}) outline->setVisible(false);
    back_->noClickMoveEffect();
    back_->setOnClick([this](Node*, KXTouchEvent*) { onClickFrame(); });
    initStick();
    return true;
}

// Stops at the first number that lacks a stick or a mark, so a gap ends the list: with pairs 1, 2
// and 4, two are kept. Adding only whole pairs keeps both lists the same length, with number n at
// index n - 1.
void ToolsLayer::initStick() {
    for (int number = 1;; ++number) {
        KXSprite* stick = json_->getSubSprite(format("bone%03d", number));
        KXSprite* tip = json_->getSubSprite(format("tips%03d", number));
        if (!stick || !tip) return;
        sticks_.emplace_back(stick);
        tips_.emplace_back(tip);
        makeDraggable(*stick, number);
        // A wide window would show the sticks that wait their turn.
        stick->setVisible(false);
        tip->setVisible(false);
    }
}

void ToolsLayer::makeDraggable(KXSprite& stick, int number) {
    const auto [width, height] = stick.getContentSize();
    stick.setUserTag(static_cast<float>(number));
    // The margin widens the touch area on all sides: a stick of 200 by 20 can be grabbed in an
    // area of 300 by 120.
    stick.setCustomizeTouchRect({-kTouchMargin, -kTouchMargin, width + 2 * kTouchMargin, height + 2 * kTouchMargin});
    const auto pickUp = [](Node* node, KXTouchEvent* event) {
        node->runAction(moveTo(0.1f, event->location));
        Common::sound.play(kPickUpSound);
        return true;
    };
    PUtils::addListener(
        &stick, pickUp, [](Node*, KXTouchEvent*) { return true; },
        [this, number](Node*, KXTouchEvent*) { dropStick(number); }, {});
}

KXSprite* ToolsLayer::getObj(bool isStick, int number) const {
    if (number < 1 || number > std::ssize(sticks_)) return nullptr;
    return (isStick ? sticks_ : tips_)[number - 1];
}

// ---- Bringing a stick ----

void ToolsLayer::offerStick(int number) {
    setToolVisible(number, true, 1, 0.5f);
    tipsRunAction(number);
}

void ToolsLayer::setToolVisible(int number, bool show, float showWait, float hideWait, const ActionPtr& then) {
    KXSprite* stick = getObj(true, number);
    // This is how the step ends: the offer that follows the last stick finds none.
    if (!stick) return turnOver();
    // A stick can't be grabbed while it slides; on the way in, ready enables it again.
    stick->setEnabled(false, true);
    // Saved only after the slide, since dropStick sends a missed stick back to this position.
    const ActionPtr settle = call([stick] { stick->saveCurrentPosition(); });
    if (!show) {
        stick->stopAllActions();
        stick->runAction(sequence(delay(hideWait), easeBackOut(moveBy(1, -kSlideIn)), settle, then));
        return;
    }
    const ActionPtr ready = call([this, stick] {
        stick->setEnabled(true, true);
        pointAt(*stick);
    });
    // With a wait of 1 the stick appears at 1 s and rests at 1.5 s. It takes touches only after
    // the animation that follows.
    stick->runAction(sequence(delay(showWait), call([] { Common::sound.play(kSlideInSound); }), showNode(),
                              easeBackOut(moveBy(0.5f, kSlideIn)), settle,
                              call([stick, ready] { ToolSprite::playAniWithCall(stick, ready); })));
}

void ToolsLayer::tipsRunAction(int number) {
    KXSprite* tip = getObj(false, number);
    if (!tip) return;
    tip->setVisible(true);
    PUtils::playNodeCircleTipForever(tip, -1, 0, 0.3f);
}

// The hint shows the direction of the drag, not the mark itself: from (900, 400) the finger goes
// to (600, 400).
void ToolsLayer::pointAt(const KXSprite& stick) {
    const Vec2 from = stick.getPositionWorld();
    scene_->delayStartMoveFingerTipsForever(from, from + kHintDrag, kHintPause, kHintWait);
}

// ---- Placing it ----

void ToolsLayer::dropStick(int number) {
    KXSprite* stick = getObj(true, number);
    KXSprite* tip = getObj(false, number);
    if (!stick || !tip) return;
    // The move to the finger from the pick-up may still be running and would shift the stick after
    // the test.
    stick->stopAllActions();
    if (PUtils::isOneCollideWithOne(PUtils::getPositionWorld(tip), stick, true, kMarkReach, kMarkReach)) {
        flyToMark(*stick, *tip, number);
        return;
    }
    // A miss brings the stick home, and the hint starts again only once it is there.
    stick->restoreSavedPosition(0.3f, false, true, true, 0, [this, stick] {
        PUtils::playSuspenEffect(stick);
        pointAt(*stick);
    });
}

// The mark is gone after 0.5 s, while the stick settles at 0.8 s: 0.5 for the flight, 0.2 of rest
// and 0.1 to shrink back. The mark's position and rotation are read now, while the actions are
// built, so its removal doesn't disturb the flight.
void ToolsLayer::flyToMark(KXSprite& stick, KXSprite& tip, int number) {
    scene_->stopMoveFingerTips();
    tip.stopAllActions();
    tip.runAction(sequence(fadeOut(kLandingSeconds), removeSelf()));
    stick.setEnabled(false, true);
    stick.setMoveAble(false);
    stick.runAction(sequence(parallel(moveTo(kLandingSeconds, stick.getPositionFromNode(&tip)),
                                      rotateTo(kLandingSeconds, tip.getRotation()), scaleTo(0.2f, 1.2f)),
                             delay(0.2f), scaleTo(0.1f, 1),
                             call([this, &stick, number] { fixToFrame(stick, number); })));
}

void ToolsLayer::fixToFrame(KXSprite& stick, int number) {
    // The stick would end up askew on a frame that is still pulsing from a tap.
    back_->stopAllActions();
    // A pulse that is stopped midway leaves its scale behind, so the saved one is put back before
    // the stick changes parent.
    back_->restoreSavedScale();
    // As a child of the frame, the stick pulses and turns over with it.
    PUtils::addKXChildToAnotherParent(&stick, back_, stick.getPositionWorld(), kFixedStickZ);
    // Numbers start at 1 and the three effects repeat: stick 3 gets the last one, stick 4 the
    // first again.
    PUtils::playParticelFromNodeCenter(kSnapParticles[(number - 1) % std::ssize(kSnapParticles)], &stick,
                                       kSnapParticleZ);
    Common::sound.play(kSnapSound);
    offerStick(number + 1);
}

// ---- The frame ----

void ToolsLayer::turnOver() {
    // Both sides are needed; without one, nothing turns and no notification is posted.
    Node* front = RequiredNodes(json_).get<Node>("front");
    if (!front || !back_) return;
    back_->stopAllActions();
    // A tap during the turn would start a pulse on the frame.
    back_->setEnabled(false, true);
    PUtils::playParticle("complete.plist", this, convertToNodeSpace(PUtils::getPositionWorld(back_)),
                         kCompleteParticleZ);
    back_->runAction(sequence(delay(kAdmireSeconds), orbitCamera(kHalfTurnSeconds, 0, kQuarterTurn), hideNode()));
    // The front appears at 1.5 s, just as the back has made its quarter turn and is hidden. It
    // covers the last quarter of the circle, and the notification follows at 2 s.
    front->runAction(sequence(delay(kAdmireSeconds + kHalfTurnSeconds), showNode(),
                              orbitCamera(kHalfTurnSeconds, 3 * kQuarterTurn, kQuarterTurn),
                              call([] { NotificationCenter::instance().postNotification(kShowLayerNotification); })));
}

void ToolsLayer::onClickFrame() {
    if (!KXUtils::canClick("click", kClickPauseMs)) return;
    Common::sound.play(kBounceSound);
    PUtils::playNodeScaleAni(back_, 1, kPulsePause);
    for (KXSprite* tip : tips_) {
        // Marks that have been filled are removed from the layout, so they are passed over.
        if (tip && tip->isRunning()) PUtils::playNodeScaleAni(tip, 1, kPulsePause);
    }
}

}  // namespace tavvy
