/*
 * Builds a card from a front, which is the sprite itself, and a back that lies beside it in the
 * parent. A turn runs separate actions on the two sides, timed so that one is edge-on and hidden
 * when the other appears. The card's type serves as the lock: it reads as turning from the first
 * step until the final callback sets the new side and, if asked, tells the observers.
 */
#include "games/p011/CardSprite.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "framework/layout/KXSkeletonAnimation.h"

namespace tavvy {
namespace {

constexpr const char* kFrontFile = "game/03_minigame/p011/front.png";
constexpr const char* kBackFile = "game/03_minigame/p011/back.png";
constexpr const char* kPictureFolder = "game/03_minigame/p011/";
constexpr const char* kFigureFolder = "game/skeleton/p011/";
constexpr const char* kFigureAnimation = "aniSpecial";
constexpr int kFigureTrack = 1;
/// Where the figure stands and the picture lies, as fractions of the card's height.
constexpr float kFigureHeight = 1 / 2.5f;
constexpr float kPictureHeight = 1 / 4.0f;

/// A quarter turn about the vertical axis brings a side edge-on, or back to facing.
constexpr Vec3 kQuarterTurn{0, 90, 0};
constexpr Vec3 kEdgeOnBefore{0, -90, 0};
constexpr Vec3 kEdgeOnAfter{0, 90, 0};

/// Seconds a tapped face-up card keeps the game waiting.
constexpr float kSuccessSeconds = 2;

}  // namespace

CardSprite* CardSprite::create(int pictureIndex) {
    const RefPtr<CardSprite> card = makeRef<CardSprite>();
    if (!card->initWithFile(kFrontFile, pictureIndex)) return nullptr;
    card->addFace();
    return autoreleased(card);
}

bool CardSprite::initWithFile(const std::string& file, int pictureIndex) {
    if (!KXSprite::initWithFile(file, true)) return false;
    pictureIndex_ = pictureIndex;
    return true;
}

void CardSprite::addFace() {
    const Size size = getContentSize();
    // Padded to three digits, so picture 7 uses "007" for both its figure and its picture file.
    const std::string number = format("%03d", pictureIndex_);
    if (KXSkeletonAnimation* figure = KXSkeletonAnimation::createWithFile(kFigureFolder + number)) {
        figure->setPosition({size.width / 2, size.height * kFigureHeight});
        figure->playAnimation(kFigureAnimation, true, kFigureTrack);
        addChild(figure);
    } else {
        logError("Card %d has no figure", pictureIndex_);
    }
    if (KXSprite* picture = KXSprite::create(kPictureFolder + number + ".png", true)) {
        picture->setPosition({size.width / 2, size.height * kPictureHeight});
        addChild(picture);
    } else {
        logError("Card %d has no picture", pictureIndex_);
    }
}

void CardSprite::addBack() {
    Node* parent = getParent();
    back_ = KXSprite::create(kBackFile, true);
    if (!parent || !back_) {
        logError("Card %d can't have its back", pictureIndex_);
        // With a null back the card refuses to turn, as runTurnAction tests for it.
        back_ = nullptr;
        return;
    }
    // Place and scale are copied once. The back is a sibling and doesn't follow the card, so
    // whoever moves or scales one must do the same to the other.
    back_->setScaleX(getScaleX());
    back_->setScaleY(getScaleY());
    back_->setPosition(getPosition());
    // Lets a tap on the back be traced to its card.
    back_->setUserObject(this);
    parent->addChild(back_, getLocalZOrder() + 1);
}

bool CardSprite::runTurnAction(bool notify) {
    if (cardType_ == kTurning || !back_) return false;
    if (cardType_ == kFaceDown) {
        turn(*back_, *this, kFaceUp, notify);
    } else {
        turn(*this, *back_, kFaceDown, notify);
    }
    return true;
}

void CardSprite::turn(KXSprite& from, KXSprite& to, CardType end, bool notify) {
    // Set before the actions start, so that a second call during the turn is refused.
    cardType_ = kTurning;
    from.runAction(sequence(rotateBy(kHalfTurnSeconds, kQuarterTurn), hideNode()));
    to.setFlippedX(true);
    // The incoming side starts at -90 degrees, waits 0.25 seconds while the other goes from 0 to
    // 90, then turns by 90 to end at 0. The whole turn takes half a second.
    to.setRotation3D(kEdgeOnBefore);
    to.runAction(sequence(delay(kHalfTurnSeconds), showNode(), rotateBy(kHalfTurnSeconds, kQuarterTurn),
                          call([this, &from, end, notify] { finishTurn(from, end, notify); })));
}

void CardSprite::finishTurn(KXSprite& hidden, CardType end, bool notify) {
    hidden.setVisible(false);
    hidden.setRotation3D(kEdgeOnAfter);
    // Comes before the notification, so that observers read the final side and may start another
    // turn at once.
    cardType_ = end;
    if (notify) NotificationCenter::instance().postNotification(kCardTurnOverNotification, this);
}

float CardSprite::runSuccessAction() const { return kSuccessSeconds; }

}  // namespace tavvy
