/*
 * Runs the hunt in rounds. A dialog shows the next animal, its picture flies to its place, and the
 * landing arms the animals in play with that number. A right tap returns through the animal's
 * callback, which disarms them and stops the clock; after the celebration the animal joins the
 * found list and the next dialog opens. When no numbers are left or time is up, the animals leave
 * and the album and stars follow, or the way home if nothing was found. `findScene_` must be set
 * first, as the later steps use it unchecked.
 */
#include "games/p012/P012Control.h"

#include <algorithm>

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "games/p012/AnimalAtlasDialog.h"
#include "games/p012/AnimalDialog.h"
#include "games/p012/AnimalLayer.h"
#include "games/p012/AnimalStates.h"
#include "games/p012/P012_Find.h"
#include "games/p012/TimeLayer.h"
#include "ui/stars/ProgressBar.h"

namespace tavvy {
namespace {

// In seconds. Two animals within 120 units of each other count as crowded.
constexpr float kCrowdCheckInterval = 0.8f;
constexpr float kCrowdDistance = 120;

constexpr const char* kFindDialogLayout = "game/json/p012_pop.json";
constexpr const char* kAlbumLayout = "game/json/p012_tujian.json";
constexpr int kDialogZ = 9999;
constexpr int kFlyingTargetZ = 9000;
constexpr int kLandedTargetZ = 3000;
constexpr float kTargetFlightSeconds = 0.5f;

constexpr float kClockGrowSeconds = 0.5f;
constexpr float kClockShownSeconds = 1;
constexpr float kClockFlightSeconds = 0.3f;

/// The found animal's celebration.
constexpr float kFindShowSeconds = 3.8f;
constexpr float kTargetFadeSeconds = 0.3f;
constexpr const char* kNextTargetSound = "Common:009";
constexpr const char* kMagicParticles = "magic.plist";
constexpr int kBannerParticlesZ = 100;

/// Finds still to make when the first and the second progress star light up.
constexpr size_t kFirstStarAt = 5;
constexpr size_t kSecondStarAt = 2;
constexpr const char* kWonParticles = "complete.plist";
constexpr int kOverlayZ = 5000;

constexpr const char* kTimeUpPicture = "game/03_minigame/p012/timeup.png";
constexpr float kTimeUpGrowSeconds = 0.35f;
constexpr float kTimeUpScale = 1.2f;
constexpr float kTimeUpShownSeconds = 0.5f;
constexpr float kTimeUpFadeSeconds = 0.5f;

constexpr float kStarDialogWait = 1;
constexpr float kHomeWait = 2.5f;

}  // namespace

void P012Control::setControlContent(Node* content) {
    ControlBase::setControlContent(content);
    findScene_ = dynamic_cast<P012_Find*>(content);
    // For any other node `findScene_` is null, and nothing is wired or scheduled.
    if (findScene_) initEvent();
}

// Wires only the animals in the list at this moment; one added later needs its own callback. The
// callbacks keep a plain pointer to this controller, so it has to be alive whenever they fire.
void P012Control::initEvent() {
    for (AnimalLayer* animal : findScene_->getAnimalLayers()) {
        animal->setChooseRightCallBack([this](Node* found) { chooseRightAniCallBack(found); });
    }
    findScene_->getTimeLayer()->setTimeUpCallBack([this](Node* clock) { onGameTimeEndCallBack(clock); });
    runAction(repeatForever(sequence(delay(kCrowdCheckInterval), call([this] { playAnimalRandomMove(); }))));
    initMasterSkeleton();
}

void P012Control::initMasterSkeleton() {
    constexpr int kMasterZ = 100;
    constexpr int kBehindAnimals = 50;
    // Cleared first, so a second call doesn't list a monster twice.
    masterSkeletons_.clear();
    const float height = VisibleRect::getWinsize().height;
    for (KXSkeletonAnimation* master : findScene_->getMasters()) {
        if (!master) continue;
        PUtils::addKXChildToAnotherParent(master, findScene_, master->getWorldPosition(), kMasterZ);
        // Replaces the order given one line earlier, because the height counts only once the
        // monster is a child of the scene. The lower it stands, the further in front it is drawn:
        // in a window 640 high, y = 200 gives 2 * 440 - 50 = 830. The 50 puts it as far back as
        // standing 25 units higher would.
        master->setLocalZOrder(static_cast<int>(2 * (height - master->getPositionY())) - kBehindAnimals);
        masterSkeletons_.push_back(master);
    }
}

void P012Control::setWholeAnimalFindAnimalNo(int animalNo) {
    findScene_->setCurFindAnimalNo(animalNo);
    for (AnimalLayer* animal : findScene_->getAnimalLayers()) animal->setFindAnimalNo(animalNo);
}

void P012Control::setAnimalLayerState(AnimalState state) {
    // A copy: a state may change the list.
    const RefVector<AnimalLayer> animals = findScene_->getAnimalLayers();
    for (AnimalLayer* animal : animals) animal->setAnimalState(state);
}

// Numbers run from 1 without gaps in list order. The circle, queue and boat states work out places
// from them, so this has to follow a removal: without animal 3, the former 4 becomes 3.
void P012Control::resetAnimalId() {
    int id = 0;
    for (AnimalLayer* animal : findScene_->getAnimalLayers()) animal->setAnimalId(++id);
}

void P012Control::pauseTime() { findScene_->getTimeLayer()->pauseTime(); }

void P012Control::resumeTime() { findScene_->getTimeLayer()->resumeTime(); }

// During a find the clock stays stopped, and `landTarget` starts it later.
void P012Control::resumeTimeAfterEvent() {
    if (!findPending_) resumeTime();
}

// Sends one animal of each close pair away and leaves the other. If A, B and C stand together, A
// steps out and marks B, B is passed over, and C has no later animal to compare with, so it stays
// too. Only normal animals within the window's width step out.
void P012Control::playAnimalRandomMove() {
    const RefVector<AnimalLayer> animals = findScene_->getAnimalLayers();
    const float width = VisibleRect::getWinsize().width;
    std::vector<bool> marked(animals.size(), false);
    for (size_t i = 0; i < animals.size(); ++i) {
        AnimalLayer* animal = animals[i];
        const AnimalStateBase* state = animal->getAnimalState();
        const float x = animal->getPositionX();
        if (marked[i] || !state || x < 0 || x > width || state->getStateType() != AnimalState::Normal) continue;
        for (size_t j = i + 1; j < animals.size(); ++j) {
            if (animal->getPosition().distance(animals[j]->getPosition()) > kCrowdDistance) continue;
            marked[j] = true;
            animal->setAnimalState(AnimalState::RandomMove);
            break;
        }
    }
}

// Called from `FindedState::execute` at the moment of the tap. Disarming all the animals keeps a
// second tap from counting as a find during the celebration.
void P012Control::chooseRightAniCallBack(Node* node) {
    auto* animal = static_cast<AnimalLayer*>(node);
    TimeLayer* clock = findScene_->getTimeLayer();
    clock->addTime(kBonusSeconds);
    clock->pauseTime();
    findPending_ = true;
    setWholeAnimalFindAnimalNo(AnimalLayer::kNoAnimal);
    ++findCount_;
    // Saved at once, so that going home or a crash loses no find.
    GameManager::getInstance()->setAnimalHavedFind(animal->getAnimalNo());
    // Holds the animal for the 3.8 seconds until `finishFind` runs.
    const RefPtr<AnimalLayer> held = animal;
    runAction(sequence(delay(kFindShowSeconds), call([this, held] { finishFind(held); })));
}

void P012Control::finishFind(AnimalLayer* animal) {
    RefVector<AnimalLayer>& inPlay = findScene_->getAnimalLayers();
    // Keeps the animal alive between leaving one list and entering the other, in case the list
    // held the last reference.
    const RefPtr<AnimalLayer> found = animal;
    std::erase(inPlay, found);
    findScene_->getFindedAnimalLayers().push_back(found);
    resetAnimalId();
    // There is no picture to fade if the dialog couldn't show one.
    if (Node* target = findScene_->getChildByTag(kTargetTag)) {
        target->runAction(sequence(fadeOut(kTargetFadeSeconds), removeSelf()));
    }
    Common::sound.play(kNextTargetSound);
    if (Node* banner = findScene_->getFindBanner()) {
        PUtils::playParticelFromNodeCenter(kMagicParticles, banner, kBannerParticlesZ);
    }
    showFindAnimalDialog(false);
}

void P012Control::showFindAnimalDialog(bool arm) {
    std::vector<int>& toFind = findScene_->getFindAnimalNumbers();
    // After the last find `findPending_` stays true, since no target lands any more, so an event
    // that ends now can't restart the clock.
    if (toFind.empty()) {
        PUtils::playParticle(kWonParticles, findScene_, VisibleRect::center(), kOverlayZ);
        setWholeAnimalFindAnimalNo(AnimalLayer::kNoAnimal);
        setAnimalLayerState(AnimalState::Completed);
        findScene_->setProgressStarNum(ProgressBar::kMaxStars, false, false);
        return showAnimalAtlasOrStarDialog();
    }
    // Checked before the number is taken off. With six to find, five are left after the first
    // find, which lights star 1, and two after the fourth, which lights star 2.
    if (toFind.size() == kFirstStarAt) findScene_->setProgressStarNum(1, true, true);
    if (toFind.size() == kSecondStarAt) findScene_->setProgressStarNum(2, true, true);

    nextTarget_ = toFind.back();
    toFind.pop_back();
    // Unless `arm` is set, the animals stay disarmed until the picture lands.
    setWholeAnimalFindAnimalNo(arm ? nextTarget_ : AnimalLayer::kNoAnimal);
    if (AnimalDialog* dialog = AnimalDialog::create(kFindDialogLayout, nextTarget_)) {
        dialog->setOnCloseCallBack([this](TipDialog* closing) { onCloseAnimaleDialogEnded(closing); });
        dialog->popUp(nullptr, kDialogZ);
    } else {
        logError("The animal to find can't be shown; the hunt goes on without its picture");
        // Takes the same path as a landed picture, or the clock would never start again.
        landTarget(nextTarget_);
    }
}

// The cast relies on this being wired only to the dialogs made in `showFindAnimalDialog`.
void P012Control::onCloseAnimaleDialogEnded(TipDialog* dialog) {
    KXSkeletonAnimation* target = static_cast<AnimalDialog*>(dialog)->getAnimalSkeleton();
    if (!target) return landTarget(nextTarget_);
    PUtils::addKXChildToAnotherParent(target, findScene_, target->getWorldPosition(), kFlyingTargetZ);
    // `finishFind` looks the picture up by this tag to fade it out.
    target->setTag(kTargetTag);
    const Node* landing = findScene_->getFindAnimalPlace();
    // Without a landing place the picture stays where it is, and the hunt still goes on after the
    // half second of the move.
    const Vec2 place = landing ? findScene_->convertToNodeSpace(landing->getWorldPosition()) : target->getPosition();
    target->runAction(sequence(moveTo(kTargetFlightSeconds, place), callWithNode([this](Node* landed) {
                                   landed->setLocalZOrder(kLandedTargetZ);
                                   landTarget(nextTarget_);
                               })));
}

void P012Control::landTarget(int animalNo) {
    setWholeAnimalFindAnimalNo(animalNo);
    findPending_ = false;
    // The first landing doesn't resume the clock here; `flyClockIn` does so once the clock is in
    // place.
    if (!isFirstFindShow_) return resumeTime();
    isFirstFindShow_ = false;
    flyClockIn();
}

// Takes 0.5 + 1 + 0.3 = 1.8 seconds, and only then do the animals walk and the clock run. Setting
// the time to 0 makes the controller's own seconds count from the start of the hunt.
void P012Control::flyClockIn() {
    TimeLayer* clock = findScene_->getTimeLayer();
    const Node* place = findScene_->getClockPlace();
    const float scale = place ? place->getScale() : 1;
    const Vec2 position = place ? findScene_->convertToNodeSpace(place->getWorldPosition()) : clock->getPosition();
    const auto startHunt = [this] {
        setTime(0);
        setAnimalLayerState(AnimalState::Normal);
        resumeTime();
    };
    clock->runAction(sequence(easeBackOut(scaleTo(kClockGrowSeconds, scale)), delay(kClockShownSeconds),
                              parallel(moveTo(kClockFlightSeconds, position), scaleTo(kClockFlightSeconds, scale)),
                              call(startHunt)));
}

void P012Control::onGameTimeEndCallBack(Node*) {
    // Also ignores a time-up after a won hunt, as `showAnimalAtlasOrStarDialog` sets the same
    // flag.
    if (isGameOver_) return;
    isGameOver_ = true;
    setWholeAnimalFindAnimalNo(AnimalLayer::kNoAnimal);
    setAnimalLayerState(AnimalState::Completed);
    KXSprite* sign = KXSprite::createOrEmpty(kTimeUpPicture);
    sign->setPosition(VisibleRect::center());
    sign->setScale(0.01f);
    findScene_->addChild(sign, kOverlayZ);
    // The album follows after 0.35 + 0.5 + 0.5 = 1.35 seconds, while the animals run off.
    sign->runAction(sequence(scaleTo(kTimeUpGrowSeconds, kTimeUpScale), delay(kTimeUpShownSeconds),
                             fadeOut(kTimeUpFadeSeconds), call([this] { showAnimalAtlasOrStarDialog(); })));
}

void P012Control::showAnimalAtlasOrStarDialog() {
    isGameOver_ = true;
    findScene_->stopAllActions();
    const RefVector<AnimalLayer>& found = findScene_->getFindedAnimalLayers();
    if (found.empty()) return PUtils::gotoNextScene(findScene_, GameNumber::Hub, "", kHomeWait);

    // Plain pointers for the album; the scene's found list keeps the animals alive.
    std::vector<AnimalLayer*> finds(found.begin(), found.end());
    if (AnimalAtlasDialog* album = AnimalAtlasDialog::create(kAlbumLayout, finds)) {
        album->setOnCloseCallBack([this](TipDialog* closing) { onCloseAnimaleAtlasDialogEnded(closing); });
        album->popUp(nullptr, kDialogZ);
    } else {
        logError("The album can't be shown");
        // Goes straight to the stars, so a missing album doesn't leave the game without an end.
        onCloseAnimaleAtlasDialogEnded(nullptr);
    }
    for (AnimalLayer* animal : finds) GameManager::getInstance()->setAnimalHavedFind(animal->getAnimalNo());
}

// The argument stays unused, because it is null when there was no album.
void P012Control::onCloseAnimaleAtlasDialogEnded(Node*) { findScene_->showStarDialog(kStarDialogWait); }

}  // namespace tavvy
