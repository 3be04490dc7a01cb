/*
 * Turns a two-sided card by running a separate action on each of two sprites that share one spot.
 * One side swings to its edge and hides, and at that moment the other appears edge-on and swings
 * flat. Both sequences last equally long, which keeps the two sides in step without either knowing
 * of the other.
 */
#include "world/hub/AnimalCardSprite.h"

#include "app/PUtils.h"
#include "engine/actions/Actions.h"

namespace tavvy {
namespace {

constexpr int kFaceTag = 1;
constexpr int kBackTag = 2;
constexpr int kSparkleZ = 10;
constexpr float kFaceUpSeconds = 0.5f;

}  // namespace

AnimalCardSprite* AnimalCardSprite::create(const std::string& faceFile, const std::string& backFile, float seconds) {
    return engine::create<AnimalCardSprite>(faceFile, backFile, seconds);
}

bool AnimalCardSprite::init(const std::string& faceFile, const std::string& backFile, float seconds) {
    return Sprite::init() && initData(faceFile, backFile, seconds);
}

bool AnimalCardSprite::initData(const std::string& faceFile, const std::string& backFile, float seconds) {
    face_ = Sprite::create(faceFile);
    back_ = Sprite::create(backFile);
    if (!face_ || !back_) return false;
    face_->setVisible(false);
    addChild(face_, 0, kFaceTag);
    addChild(back_, 0, kBackTag);
    halfTurnSeconds_ = seconds / 2;
    return true;
}

ActionPtr AnimalCardSprite::turnIn() const {
    // With a turn of 1 second this waits 0.5, then swings from three quarters to a full turn in
    // the other 0.5, ending flat.
    return sequence(delay(halfTurnSeconds_), showNode(), orbitCamera(halfTurnSeconds_, 3 * kQuarterTurn, kQuarterTurn));
}

ActionPtr AnimalCardSprite::turnAway() const {
    return sequence(orbitCamera(halfTurnSeconds_, 0, kQuarterTurn), hideNode(), delay(halfTurnSeconds_));
}

void AnimalCardSprite::openAndcloseCard() {
    face_->runAction(sequence(turnIn(), delay(kFaceUpSeconds), turnAway()));
    back_->runAction(sequence(turnAway(), delay(kFaceUpSeconds), turnIn()));
}

void AnimalCardSprite::openCard() {
    face_->runAction(turnIn());
    back_->runAction(turnAway());
    PUtils::playParticelFromNodeCenter("icon.plist", this, kSparkleZ);
}

}  // namespace tavvy
