/*
 * Plays the special events that interrupt the animal hunt. update counts play time and draws an
 * event; setContentAnimalState puts the animals into its state and starts its scene. An event
 * calls pauseTime first and owes a resumeTimeAfterEvent, either from an action sequence or at once
 * where nothing can be played, so a new early return has to keep that pair. Balloons and boat both
 * bring animals through dropAnimals, which does the resuming for them.
 */
#include <array>

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "games/p012/AnimalLayer.h"
#include "games/p012/P012Control.h"
#include "games/p012/P012_Find.h"
#include "games/p012/TimeLayer.h"
#include "games/p012/TornadoLayer.h"

namespace tavvy {
namespace {

/// Seconds of play before the first event, and from one to the next; a paused clock puts an event off.
constexpr float kFirstEventAfter = 20;
constexpr float kNextEventAfter = 30;
constexpr float kPutOffSeconds = 5;
constexpr int kEventCount = 5;

constexpr const char* kEventVoice = "P012:007";
constexpr const char* kMagicParticles = "magic.plist";
constexpr const char* kPictures = "game/03_minigame/p012/";

constexpr Vec2 kCakeBelowCentre{0, -70};
constexpr int kCakeZ = 1000;

constexpr int kBalloons = 3;
constexpr float kBalloonSpacing = 200;
constexpr float kBalloonStartAboveWindow = 50;
constexpr float kBalloonStopY = 450;
constexpr float kBalloonFallSeconds = 2.5f;
constexpr int kBalloonZ = 2000;
constexpr int kAnimalsABalloon = 2;
/// A balloon draws one number more than it drops animals.
constexpr int kBalloonDraws = 3;

constexpr int kBoatAnimals = 5;
constexpr Vec2 kBoatStart{200, -200};  // From the window's top right corner.
constexpr float kBoatSailSeconds = 0.5f;
constexpr float kBoatStaysSeconds = 1.5f;
constexpr int kBoatZ = 10;

/// New animals land near where they dropped, and walk after a while.
constexpr float kNewAnimalRests = 4;
constexpr Vec2 kNewAnimalSpacing{60, 0};
constexpr int kLaneSpreadX = 10;
constexpr int kLaneSpreadY = 35;
constexpr int kExitSpreadX = 20;
constexpr int kExitSpreadY = 40;

constexpr float kFadeSeconds = 0.5f;
constexpr float kSlowFadeSeconds = 1;

constexpr float kMasterArriveSeconds = 0.7f;
constexpr float kMasterScaresSeconds = 2;
constexpr float kMasterGoneSeconds = 3;

constexpr float kTornadoLasts = 5;
constexpr int kTornadoZ = 5000;

Vec2 randomOffset(int x, int y) {
    return {static_cast<float>(KXUtils::randomInt(x)), static_cast<float>(KXUtils::randomInt(y))};
}

}  // namespace

void P012Control::update(float seconds) {
    ControlBase::update(seconds);
    if (!findScene_ || getTime() < kFirstEventAfter) return;
    // Taking 5 off the time, say from 20 to 15, brings the next try five seconds later instead of
    // in the next frame.
    if (findScene_->getTimeLayer()->isPauseTime()) return setTime(getTime() - kPutOffSeconds);
    // The time starts over at 20 - 30 = -10, so the test against 20 passes again after thirty
    // seconds. This happens even if onPlaySpecialEvent then declines to play.
    setTime(kFirstEventAfter - kNextEventAfter);
    onPlaySpecialEvent();
}

// The draw is shifted up by one before the cast, so the values of the states from Circle to Boat
// have to stay in step with kEventCount.
void P012Control::onPlaySpecialEvent() {
    if (isGameOver_ || findCount_ >= kFindAnimals) return;
    setContentAnimalState(static_cast<AnimalState>(PUtils::getRandomNoRepeatNum(kEventCount) + 1));
}

// The animals get whatever state is passed; one outside Circle to Boat then stops at the range
// test, without voice or event. The switch leans on that test: its default is the boat, so a state
// added between those two would sail the boat until it has a case of its own.
void P012Control::setContentAnimalState(AnimalState state) {
    setAnimalLayerState(state);
    using enum AnimalState;
    if (state < Circle || state > Boat) return;
    Common::sound.play(kEventVoice);
    switch (state) {
        case Circle: return playEatCakeAni();
        case Queue: return playSpecialBallonAni();
        case Escape: return playMasterAttackAni();
        case Tornado: return playTornadoAni();
        default: return playBoatAni();
    }
}

// Holds the clock for the whole meal: 0.85 s hidden, 0.5 s fading in, 3 s of eating and 1 s fading
// out, 5.35 s in all.
void P012Control::playEatCakeAni() {
    constexpr float kAppearAfter = 0.85f;
    constexpr float kEatingSeconds = 3;
    pauseTime();
    Common::sound.play("P012:014");
    KXSprite* cake = KXSprite::createOrEmpty(std::string(kPictures) + "cake.png");
    cake->setPosition(VisibleRect::center() + kCakeBelowCentre);
    cake->setOpacity(0);
    findScene_->addChild(cake, kCakeZ);
    const auto served = [cake] {
        Common::sound.play("P012:015");
        PUtils::playParticelFromNodeCenter("bottle003.plist", cake);
    };
    cake->runAction(sequence(delay(kAppearAfter), fadeIn(kFadeSeconds), call(served), delay(kEatingSeconds),
                             call([cake] { PUtils::playParticelFromNodeCenter(kMagicParticles, cake); }),
                             fadeOut(kSlowFadeSeconds), call([this] { resumeTimeAfterEvent(); }), removeSelf()));
}

// Lets balloons down at 200 left of the window's centre, on it and 200 right of it. They land
// together after 2.5 s and their animals rest for 4 s, so the clock goes on after about 6.5 s.
// Each drop makes its own call of resumeTimeAfterEvent, so one pauseTime is answered by three.
void P012Control::playSpecialBallonAni() {
    pauseTime();
    Common::sound.play("P012:013");
    const Size window = VisibleRect::getWinsize();
    for (int i = 0; i < kBalloons; ++i) {
        const float x = window.width / 2 + static_cast<float>(i - 1) * kBalloonSpacing;
        KXSprite* balloon = KXSprite::createOrEmpty(std::string(kPictures) + "qiqiua.png");
        balloon->setAnchorPoint(kAnchorMiddleBottom);
        balloon->setPosition(x, window.height + kBalloonStartAboveWindow);
        balloon->setUserTag(static_cast<float>(i));
        addChild(balloon, kBalloonZ);
        // The balloon's position is in this layer's space, while dropAnimals takes a world point.
        const auto drop = [this, balloon] {
            dropAnimals(convertToWorldSpace(balloon->getPosition()), kAnimalsABalloon, kBalloonDraws, {-60, -70});
        };
        balloon->runAction(sequence(moveTo(kBalloonFallSeconds, {x, kBalloonStopY}), call(drop),
                                    fadeOut(kSlowFadeSeconds), removeSelf()));
    }
}

// Adds animals in a row, 60 apart, starting at `offset` from a world point: the boat's five stand
// at -240, -180, -120, -60 and 0. `draws` must not be smaller than `count`, as numbers[k] is read
// without a check. Numbers are not compared with those in play, so two animals can share one;
// their ids differ.
void P012Control::dropAnimals(Vec2 around, int count, int draws, Vec2 offset) {
    std::vector<int> numbers;
    PUtils::putRandomNoRepeatNumIntoVector(numbers, P012_Find::kCrowd, draws);
    RefVector<AnimalLayer>& inPlay = findScene_->getAnimalLayers();
    // A newcomer borrows its lane from an animal in play, so randomOf needs at least one to choose
    // from.
    if (inPlay.empty()) return resumeTimeAfterEvent();
    const Vec2 start = findScene_->convertToNodeSpace(around) + offset;
    std::vector<AnimalLayer*> dropped;
    for (int k = 0; k < count; ++k) {
        AnimalLayer* animal = AnimalLayer::create(numbers[k]);
        if (!animal) continue;
        dropped.push_back(animal);
        const AnimalLayer* model = PUtils::randomOf(inPlay);
        animal->setFindAnimalNo(findScene_->getCurFindAnimalNo());
        // Raising the count first makes it the newest animal's id: after the crowd's 30, the first
        // newcomer gets 31.
        findScene_->setAnimalCount(findScene_->getAnimalCount() + 1);
        animal->setAnimalId(findScene_->getAnimalCount());
        inPlay.push_back(animal);
        findScene_->initAnimalLayerProperties(
            animal, start + kNewAnimalSpacing * static_cast<float>(k),
            model->getBeginPointInScene() + randomOffset(kLaneSpreadX, kLaneSpreadY),
            model->getFirstPointOutScene() + randomOffset(kExitSpreadX, kExitSpreadY));
        animal->setChooseRightCallBack([this](Node* found) { chooseRightAniCallBack(found); });
    }
    // The last of those that could be made sets the clock going; with none, it goes on at once.
    if (dropped.empty()) return resumeTimeAfterEvent();
    for (AnimalLayer* animal : dropped) {
        const bool last = animal == dropped.back();
        animal->runAction(sequence(delay(kNewAnimalRests), call([this, animal, last] {
                                       animal->setAnimalState(AnimalState::Normal);
                                       if (last) resumeTimeAfterEvent();
                                   })));
    }
}

// resetMasterPosition has to come first: it puts the monsters back beside the window and undoes
// the fadeOut and hideNode that ended the last attack, without which the next would run unseen.
void P012Control::playMasterAttackAni() {
    findScene_->resetMasterPosition();
    pauseTime();
    for (size_t i = 0; i < masterSkeletons_.size(); ++i) {
        KXSkeletonAnimation* master = masterSkeletons_[i];
        const bool last = i + 1 == masterSkeletons_.size();
        const auto change = [master] {
            master->playAnimation("aniChange", false, 0);
            PUtils::playParticelFromNodeCenter("monsterin.plist", master);
        };
        const auto scare = [master] {
            Common::sound.play("P012:020_1");
            master->playAnimation("aniScare", false, 0);
        };
        // The saved position is the monster's place in the layout, stored by
        // P012_Find::initMaster. The wait for aniChange is read from the skeleton, so the scare
        // follows the change whatever its length.
        master->runAction(sequence(moveTo(kMasterArriveSeconds, master->getSavedPosition()), call(change),
                                   delay(master->getAnimationDuration("aniChange")), call(scare),
                                   delay(kMasterScaresSeconds),
                                   call([master] { PUtils::playParticelFromNodeCenter("monster.plist", master); }),
                                   fadeOut(kFadeSeconds), hideNode(), delay(kMasterGoneSeconds), call([this, last] {
                                       if (last) resumeTimeAfterEvent();
                                   })));
    }
    if (masterSkeletons_.empty()) resumeTimeAfterEvent();
}

void P012Control::playMasterAttackAni(const char* animation, bool visible, bool loop, int track) {
    for (KXSkeletonAnimation* master : masterSkeletons_) {
        if (!visible) master->setToSetupPose();
        master->playAnimation(animation, loop, track);
        master->setVisible(visible);
    }
}

// Monsters with another name are left alone. The animation loops on track 1, apart from track 0,
// which the attack uses.
void P012Control::setMasterVisible(const char* name, const char* animation, bool visible) {
    for (KXSkeletonAnimation* master : masterSkeletons_) {
        if (master->getName() != name) continue;
        master->setToSetupPose();
        master->setVisible(visible);
        master->playAnimation(animation, true, 1);
    }
}

// Hands the tornado to the animals in play at this moment, once it is in the scene. If it can't be
// made, the event ends at once.
void P012Control::playTornadoAni() {
    pauseTime();
    TornadoLayer* tornado = TornadoLayer::create();
    if (!tornado) return resumeTimeAfterEvent();
    const Size window = VisibleRect::getWinsize();
    tornado->setPosition(-window.width / 2, -window.height / 2);
    findScene_->addChild(tornado, kTornadoZ);
    for (AnimalLayer* animal : findScene_->getAnimalLayers()) animal->setTornadoLayer(tornado);
    Common::sound.play("P012:012");
    // The tornado's whirls hold the caught animals, so they are let go here, before the sequence
    // fades and removes the layer.
    const auto over = [this, tornado] {
        resumeTimeAfterEvent();
        setTornadoStateIntoNormal(tornado);
        setAnimalLayerState(AnimalState::Normal);
    };
    tornado->runAction(sequence(delay(kTornadoLasts), call(over), fadeOut(kFadeSeconds), hideNode(), removeSelf()));
}

void P012Control::setTornadoStateIntoNormal(TornadoLayer* tornado) { tornado->removeBindAnimalLayer(); }

// The boat is gone after 2.5 s (0.5 sailing, 1.5 waiting, 0.5 fading), but its animals rest for 4
// s from the unloading, so the clock goes on at about 4.5 s.
void P012Control::playBoatAni() {
    pauseTime();
    KXLayerJson* layout = findScene_->getSceneJson();
    const Size window = VisibleRect::getWinsize();
    KXSprite* boat = KXSprite::createOrEmpty(std::string(kPictures) + "boat.png");
    boat->setPosition(layout->convertToNodeSpace(Vec2(window.width, window.height) + kBoatStart));
    layout->addChild(boat, kBoatZ);
    Common::sound.play("P012:011");
    // Read after addChild, because a world position depends on the parent. Keeping the boat's own
    // height makes the trip level in the window.
    const Vec2 berth = layout->convertToNodeSpace({window.width / 2, boat->getWorldPosition().y});
    const auto unload = [this, boat] {
        dropAnimals(boat->getWorldPosition(), kBoatAnimals, kBoatAnimals, {-240, -150});
    };
    boat->runAction(sequence(easeBackOut(moveTo(kBoatSailSeconds, berth)), call(unload), delay(kBoatStaysSeconds),
                             fadeOut(kFadeSeconds), removeSelf()));
}

}  // namespace tavvy
