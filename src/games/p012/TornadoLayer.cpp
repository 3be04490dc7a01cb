/*
 * Shows a whirlwind that follows a path read from a file and carries animals on whirls, one
 * skeleton for each animal caught. A whirl pins its animal to a bone, and the events in its
 * animation move the animal before or behind the wind and finally hide it. removeBindAnimalLayer
 * undoes the pinning and has to run before the layer goes away.
 */
#include "games/p012/TornadoLayer.h"

#include <cmath>

#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/platform/KXUtils.h"
#include "games/p012/AnimalLayer.h"

namespace tavvy {
namespace {

constexpr Size kSize{180, 150};
constexpr const char* kWindAnimation = "aniWind";
constexpr int kWhirlZ = 10;
constexpr float kCaughtTiltDegrees = 10;
/// A caught animal passes this far in front of and behind the wind.
constexpr int kOrbitDepth = 5;

constexpr int kPathCount = 2;
constexpr float kSegmentSeconds = 1.2f;

constexpr float kSortAfterPoints = 80;
constexpr int kAboveAnimals = 300;

}  // namespace

TornadoLayer* TornadoLayer::create() { return engine::create<TornadoLayer>(); }

bool TornadoLayer::init() {
    if (!KXLayer::init()) return false;
    wind_ = KXSkeletonAnimation::createWithFile("game/skeleton/p012/wind/wind");
    if (!wind_) return false;
    setContentSize(kSize);
    setAnchorPoint(kAnchorMiddle);
    setIgnoreAnchorPointForPosition(false);
    wind_->setPosition(kSize.width / 2, 0);
    wind_->playAnimation(kWindAnimation, true);
    addChild(wind_);
    // This first whirl carries no animal. If its skeleton can't be loaded, create gives null, and
    // bindAnimalIntoLayer relies on that when it uses a new whirl unchecked.
    return addWhirl() != nullptr;
}

KXSkeletonAnimation* TornadoLayer::addWhirl() {
    KXSkeletonAnimation* whirl = KXSkeletonAnimation::createWithFile("game/skeleton/p012/wind/point");
    if (!whirl) return nullptr;
    whirl->setPosition(wind_->getPosition());
    addChild(whirl, kWhirlZ);
    return whirl;
}

void TornadoLayer::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    playBezierAction();
}

void TornadoLayer::update(float) {
    if (std::abs(getPositionY() - lastPosition_.y) < kSortAfterPoints) return;
    // Lower on the screen means further in front: in a window 768 high, y = 200 gives 2 * 568 +
    // 300 = 1436, and y = 100 gives 1636.
    setLocalZOrder(static_cast<int>(2 * (VisibleRect::getWinsize().height - getPositionY())) + kAboveAnimals);
    lastPosition_ = getPosition();
}

void TornadoLayer::playBezierAction() {
    const std::string file = format("game/03_minigame/p012/%03d.plist", PUtils::randomInt(1, kPathCount));
    const auto paths = KXUtils::readBezierActionPlist(file, kSegmentSeconds, false);
    // The first path in the file is used; with none, the wind stays where it was put.
    if (!paths.empty()) runAction(sequence(paths.front()));
}

void TornadoLayer::bindAnimalIntoLayer(AnimalLayer* animal) {
    KXSkeletonAnimation* whirl = addWhirl();
    // Lets removeBindAnimalLayer find the animal again from its whirl.
    whirl->setUserObject(animal);
    whirl->bindNodeToBone(animal, "a01", {}, true, kCaughtTiltDegrees);
    whirl->playAnimation(kWindAnimation, false);
    whirl->setEventListener(
        [this, animal](int, const SkeletonEvent& event) { onPointSkeletonHandEvent(event.text.value_or(""), animal); });
    bindSkeletons_.push_back(whirl);
}

void TornadoLayer::onPointSkeletonHandEvent(const std::string& value, Node* animal) {
    // The line break belongs to the event's text, and without it nothing would match. With the
    // layer at 5000, the animal goes to 5005 in front and 4995 behind.
    if (value == "front\n") animal->setLocalZOrder(getLocalZOrder() + kOrbitDepth);
    if (value == "behind\n") animal->setLocalZOrder(getLocalZOrder() - kOrbitDepth);
    if (value == "end\n") animal->setVisible(false);
}

void TornadoLayer::removeBindAnimalLayer() {
    for (KXSkeletonAnimation* whirl : bindSkeletons_) {
        auto* animal = static_cast<AnimalLayer*>(whirl->getUserObject());
        // The listener goes first, so that a late event can't hide or re-sort an animal that has
        // been let go.
        whirl->setEventListener({});
        whirl->removeBindNode(animal);
        animal->removeBindToradoLayer();
    }
}

}  // namespace tavvy
