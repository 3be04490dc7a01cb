/*
 * Sets up the field of the animal hunt and hands it to P012Control. The order in init matters:
 * initSceneJson finds the layout's nodes and decides playable_, the clock is built from them, and
 * then come the crowd, the control and the monsters. If a needed node or the clock is missing,
 * init still succeeds but stops early, and onGameIntoNormalState goes back to the hub instead of
 * starting the hunt.
 */
#include "games/p012/P012_Find.h"

#include "app/Common.h"
#include "app/PLoader.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/states/GameState.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/TRPopupMenu.h"
#include "games/p012/AnimalLayer.h"
#include "games/p012/P012Control.h"
#include "games/p012/TimeLayer.h"
#include "ui/stars/ProgressBar.h"
#include "ui/stars/Star.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P012_Find>();

constexpr const char* kMasters[P012_Find::kMasterCount] = {"master1", "master2", "master3"};

constexpr int kClockZ = 1000;
constexpr float kClockStartScale = 0.01f;
constexpr int kProgressBarZ = 9999;
constexpr float kProgressBarX = 40;
constexpr int kAnimalZ = 100;
/// Its balloons float above the beach and behind the animals.
constexpr int kControlZ = 3;

constexpr const char* kEnterSound = "Common:025";
constexpr const char* kStartVoice = "P012:007";
constexpr float kBannerFadeSeconds = 0.5f;
constexpr float kBannerFadeWait = 0.8f;
constexpr float kBannerDropWait = 1;
constexpr float kFirstTargetWait = 2;

/// The crowd enters from both sides, in two groups of five columns of three rows.
constexpr int kGroupSize = 15;
constexpr int kRows = 3;
constexpr int kColumns = 5;
constexpr float kColumnSpacing = 100;
constexpr float kRowSpacing = 120;
constexpr float kOuterColumnX = -700;
constexpr float kSpreadCentre = 25;
constexpr float kTopRowY = 400;
constexpr float kFirstWalk = 500;
constexpr float kColumnWait = 2;

}  // namespace

bool P012_Find::init() {
    if (!PBase::init()) return false;
    KXUtils::randomize();
    initSceneJson(kLayout);
    if (playable_) initTimerLayer();
    // Tested again because initTimerLayer clears playable_ when it gets no clock. The result is
    // still true, so that the scene opens and onGameIntoNormalState can leave it.
    if (!playable_) return true;
    initWholeAnimal();
    initAnimal();
    initControl();
    initMaster();
    return true;
}

void P012_Find::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    if (popupMenu_) popupMenu_->setVisible(false);
    if (sceneStar_) sceneStar_->setVisible(false);
    if (photoButton_) photoButton_->setVisible(false);

    RequiredNodes nodes(sceneJson_);
    findBanner_ = nodes.get("find");
    KXSprite* clock = nodes.get("clock");
    const Node* findAnimalPlace = nodes.get<Node>("findAnimal");
    // Clock, landing place and monsters are gathered in locals and reach the members after the
    // check, so one missing node leaves those members null and not half filled.
    std::array<KXSkeletonAnimation*, kMasterCount> masters{};
    auto master = masters.begin();
    for (const char* name : kMasters) *master++ = nodes.get<KXSkeletonAnimation>(name);
    playable_ = nodes.allFound();
    if (findBanner_) findBanner_->setOpacity(0);
    if (!playable_) return;
    clock_ = clock;
    findAnimalPlace_ = findAnimalPlace;
    masters_ = masters;
}

// A position of (0, 0) counts as none given and puts the bar near the left edge, halfway up.
// `scale` multiplies the bar's own: 0.5 on a bar at 0.8 gives 0.4. Saving comes last, so that it
// records the final place and scale.
void P012_Find::initProgressBar(Vec2 position, float scale, const std::string& file) {
    progressBar_ = ProgressBar::create(file);
    if (!progressBar_) return;
    if (position == Vec2()) position = {kProgressBarX, winSize_.height / 2};
    progressBar_->setPosition(convertToNodeSpace(position));
    progressBar_->setScale(scale * progressBar_->getScale());
    addChild(progressBar_, kProgressBarZ);
    progressBar_->saveCurrentProperties();
}

// The layout's clock is hidden and stays as a marker. The running one starts paused in the middle
// of the window, at a hundredth of its size.
void P012_Find::initTimerLayer() {
    clock_->setVisible(false);
    timeLayer_ = TimeLayer::create(clock_);
    if (!timeLayer_) {
        logError("The hunt has no clock");
        playable_ = false;
        return;
    }
    timeLayer_->setPosition(convertToNodeSpace(winSize_.center()));
    timeLayer_->setScale(kClockStartScale);
    timeLayer_->pauseTime();
    addChild(timeLayer_, kClockZ);
}

void P012_Find::initWholeAnimal() {
    for (int number = 1; number <= kCrowd; ++number) {
        AnimalLayer* animal = AnimalLayer::create(number);
        if (!animal) continue;
        animal->setAnimalId(number);
        animalLayers_.push_back(animal);
    }
    // A Fisher-Yates shuffle: animal i changes places with one from 0 to i, itself included.
    // initAnimal can then fill its rows in list order and still get a mixed crowd.
    for (size_t i = 1; i < animalLayers_.size(); ++i) {
        std::swap(animalLayers_[i], animalLayers_[static_cast<size_t>(KXUtils::randomInt(static_cast<int>(i) + 1))]);
    }
    // The full crowd counts even if some animals couldn't be made, so the ids that dropAnimals
    // gives out start above those used here.
    animalCount_ = kCrowd;
    PUtils::putRandomNoRepeatNumIntoVector(findAnimalNumbers_, kCrowd, P012Control::kFindAnimals);
}

// Entry 20, for example, is in the right group at place 5, so in column 1 and row 2. It starts at
// x = width + 700 - 100 + 25, give or take the spread, and y = 400 - 240 plus the lift, and waits
// (4 - 1) * 2 = 6 s. The column nearest the window sets off at once, the outermost after 8 s.
void P012_Find::initAnimal() {
    const float width = winSize_.width;
    for (size_t entry = 0; entry < animalLayers_.size(); ++entry) {
        const bool left = entry < kGroupSize;
        const int place = static_cast<int>(entry % kGroupSize);
        const int column = place / kRows;
        const int row = place % kRows;
        const float side = KXUtils::randomInt(10) <= 4 ? 1.0f : -1.0f;
        const auto spread = static_cast<float>(KXUtils::randomInt(50));
        const auto lift = static_cast<float>(KXUtils::randomInt(50));
        const float fromOuter = kColumnSpacing * static_cast<float>(column);
        const float x =
            (left ? kOuterColumnX + fromOuter : width - kOuterColumnX - fromOuter) + side * spread + kSpreadCentre;
        const Vec2 start{x, kTopRowY - kRowSpacing * static_cast<float>(row) + lift};
        AnimalLayer* animal = animalLayers_[entry];
        initAnimalLayerProperties(animal, start, start + Vec2(left ? kFirstWalk : -kFirstWalk, 0), start);
        animal->setActionDelayTime(static_cast<float>(kColumns - 1 - column) * kColumnWait);
    }
}

void P012_Find::initAnimalLayerProperties(AnimalLayer* animal, Vec2 position, Vec2 lanePoint, Vec2 offScreenPoint) {
    animal->setPosition(position);
    animal->setBeginPointInScene(lanePoint);
    animal->setFirstPointOutScene(offScreenPoint);
    // The first walk leads to the lane point, from wherever the animal was put: beside the window
    // for the crowd, on the beach for dropped ones.
    animal->setNowMovePoint(lanePoint);
    animal->setMoveSpeed(kWalkingSpeed);
    animal->setVisible(true);
    addChild(animal, kAnimalZ);
}

void P012_Find::initControl() {
    control_ = P012Control::create();
    control_->setControlContent(this);
    addChild(control_, kControlZ);
}

void P012_Find::initMaster() {
    // Saved before resetMasterPosition moves them, as the attack runs the monsters to their saved
    // positions. The other way round, they would run to their waiting places beside the window.
    for (KXSkeletonAnimation* master : masters_) master->saveCurrentProperties();
    resetMasterPosition();
}

// Changes x alone, so the monster keeps its height from the layout. The window point is converted
// because setPositionX works in the parent's space.
void P012_Find::initMasterProperties(const std::string& name, Vec2 point) {
    RequiredNodes nodes(sceneJson_);
    auto* master = nodes.get<KXSkeletonAnimation>(name);
    if (!master) return;
    master->setPositionX(master->getParent()->convertToNodeSpace(point).x);
    master->setToSetupPose();
    master->setOpacity(kOpaque);
    master->setVisible(true);
}

void P012_Find::resetMasterPosition() {
    constexpr float kLeftWait = -300;
    constexpr float kRightWait = 200;
    constexpr float kFarLeftWait = -200;
    initMasterProperties(kMasters[0], {kLeftWait, 0});
    initMasterProperties(kMasters[1], {winSize_.width + kRightWait, 0});
    initMasterProperties(kMasters[2], {kFarLeftWait, 0});
}

void P012_Find::initGameState() { setGameState(PlayNpcAniState::create()); }

void P012_Find::playCustomeInitAni(GameState* state) { state->initTopNode(findBanner_, false, kBannerDropWait); }

void P012_Find::onEnterTransitionDidFinish() {
    Common::sound.play(kEnterSound);
    PBase::onEnterTransitionDidFinish();
}

void P012_Find::onGameIntoNormalState() {
    // control_ is null when the hunt isn't playable, so this has to return before the first target
    // is asked for.
    if (!playable_) {
        logError("The hunt can't be played; back to the hub");
        return PUtils::gotoNextScene(this, GameNumber::Hub, "", 0);
    }
    Common::sound.play(kStartVoice);
    findBanner_->runActionFadeIn(kBannerFadeSeconds, kBannerFadeWait, true, 0, false);
    runAction(sequence(delay(kFirstTargetWait), call([this] { control_->showFindAnimalDialog(true); })));
}

}  // namespace tavvy
