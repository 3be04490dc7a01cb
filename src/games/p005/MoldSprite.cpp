/*
 * Fills an ice-lolly mould with juice and shuts its cap when it is full. The mould's picture
 * carries three siblings as children: juice, shine and cap. setPercentage starts the rise, update
 * keeps the bubbles at the surface, and endFilling clears up and may close the cap.
 */
#include "games/p005/MoldSprite.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressTimer.h"
#include "framework/platform/KXUtils.h"
#include "games/p005/Kitchen.h"

namespace tavvy {
namespace {

using namespace kitchen;

constexpr const char* kBubblesName = "particle";
constexpr float kFull = 100;
constexpr float kCapOpenDegrees = 60;
constexpr float kHingeBelowTop = 40;

}  // namespace

bool MoldSprite::initWithFile(const std::string& file, bool premultiply) {
    if (!KXSprite::initWithFile(file, premultiply)) return false;
    KXSprite* juice = KXSprite::create(siblingPicture(file, "_w"));
    KXSprite* shine = KXSprite::create(siblingPicture(file, "_s"));
    cap_ = KXSprite::create(siblingPicture(file, "_c"));
    if (!juice || !shine || !cap_) return false;

    initFill(juice);
    shine->setPosition(getContentSize().center());
    addChild(shine);
    // The bottom right corner is the hinge. With a shine of 120 by 300 it sits at (120, 260).
    cap_->setAnchorPoint({1, 0});
    cap_->setRotation(kCapOpenDegrees);
    cap_->setPosition(shine->getContentSize().toVec2() - Vec2(0, kHingeBelowTop));
    addChild(cap_);
    return true;
}

void MoldSprite::initFill(KXSprite* juice) {
    fill_ = ProgressTimer::create(juice);
    fill_->setAnchorPoint(kAnchorMiddleBottom);
    fill_->setPosition(getContentSize().width / 2, 0);
    fill_->setMidpoint(kAnchorMiddleBottom);
    fill_->setBarChangeRate({0, 1});
    addChild(fill_);

    Node* bubbles = Node::create();
    bubbles->setVisible(false);
    bubbles->setPosition(fill_->getContentSize().width / 2, 0);
    fill_->addChild(bubbles, 1, kBubblesName);
}

void MoldSprite::setPercentage(float percent, float seconds) {
    scheduleUpdate();
    // The bubbles are removed when the first filling ends, so a later call raises the juice
    // without them.
    if (Node* bubbles = fill_->getChildByName(kBubblesName)) {
        bubbles->setVisible(true);
        KXUtils::playParticle(kRisingParticles, bubbles);
    }
    fill_->runAction(sequence(progressTo(seconds, percent), call([this] { endFilling(); })));
}

void MoldSprite::update(float seconds) {
    KXSprite::update(seconds);
    if (Node* bubbles = fill_->getChildByName(kBubblesName)) {
        // At 25 percent of a fill 200 high, the bubbles are at 50.
        bubbles->setPositionY(fill_->getPercentage() / kFull * fill_->getContentSize().height);
    }
}

void MoldSprite::endFilling() {
    fill_->removeChildByName(kBubblesName);
    unscheduleUpdate();
    // A fill to 50 ends here with the cap open. Once empty_ is false, filling again doesn't turn
    // the cap further.
    if (!empty_ || fill_->getPercentage() != kFull) return;
    empty_ = false;
    KXUtils::playParticle(kLollyParticles, this);
    cap_->runAction(rotateBy(kSlideSeconds, -kCapOpenDegrees));
}

}  // namespace tavvy
