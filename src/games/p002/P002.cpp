/*
 * Runs the tail design as a chain of steps. initSceneJson builds the princess and the tools,
 * beginGame opens one step's picker, and the picker's callbacks act by the current step: colour
 * and pattern go through the wand, belt and decorations through a click or a drop. currentCell_
 * carries the touched cell from one callback to the next. The next button moves the chain on until
 * handOver packs the results into a command and leaves for the next scene.
 */
#include "games/p002/P002.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/commands/CarryingCommands.h"
#include "app/states/GameState.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXActions.h"
#include "framework/platform/KXUtils.h"
#include "games/p002/Mermaid.h"
#include "ui/NoviceFinger.h"
#include "ui/picker/PickerSteps.h"
#include "ui/picker/ScrollLayer.h"
#include "world/characters/PrincessModel.h"
#include "world/characters/TailParts.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P002>();

constexpr const char* kWelcomeLine = "P002:010";
constexpr const char* kChooseLine = "P002:011";

constexpr Vec2 kAbovePlaceholder{0, 120};
constexpr float kNormalScale = 0.82f;
constexpr float kCloseUpFactor = 1.8f;
constexpr float kZoomSeconds = 0.5f;
constexpr int kReactionGapMs = 2000;

constexpr float kWelcomeWait = 2;
constexpr float kPickerWait = 1.5f;
constexpr float kPickerSlideSeconds = 0.5f;
constexpr int kFarewellBurstZ = 3333;
constexpr float kFarewellLinger = 1;

constexpr Vec2 kTailAboveRoot{0, 200};
constexpr float kHintPause = 1;
constexpr float kHintWait = 6;

// Relies on the steps being numbered without gaps: Belt is 3, so one step on is Decorations, 4.
P002::EgameStep stepFrom(P002::EgameStep step, int by) {
    return static_cast<P002::EgameStep>(static_cast<int>(step) + by);
}

}  // namespace

void P002::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    RequiredNodes nodes(sceneJson_);
    auto* placeholder = nodes.get<KXSkeletonAnimation>("tavro");
    wand_ = nodes.get("wand");
    if (nodes.allFound()) createModelTavro(*placeholder);
    // skeleton_ is still null if a required node is missing or the princess has no skeleton. The
    // setup below must not run then, since initTavroClick uses it unchecked.
    if (!skeleton_) return;
    initWand();
    initColor();
    initPattern();
    initBelt();
    initFishtailDecor();
    initTavroClick();
}

void P002::initGameState() { setGameState(PlayNpcAniState::create()); }

void P002::onGameIntoNormalState() {
    if (!skeleton_) return;
    princess_->setVisible(true);
    const auto begin = [this] {
        changeTavroStyle();
        beginGame(EgameStep::Color);
    };
    // This runs on sceneJson_ and not on the scene itself, so a stopHint in the meantime, which
    // stops the scene's own actions, doesn't cut off the welcome line.
    sceneJson_->runAction(sequence(call(begin), delay(kWelcomeWait), call([] { Common::sound.play(kWelcomeLine); })));
}

// ---- Tavvy ----

void P002::createModelTavro(KXSkeletonAnimation& placeholder) {
    placeholder.setVisible(false);
    princess_ = createMermaidPrincess();
    princess_->startPlayStandByAnimationSchedule(ModelBase::kStandbySeconds);
    princess_->setPosition(placeholder.getPosition() + kAbovePlaceholder);
    princess_->setScale(placeholder.getScale());
    princess_->saveCurrentPosition();
    // She stays hidden until onGameIntoNormalState shows her.
    princess_->setVisible(false);
    sceneJson_->addChild(princess_, placeholder.getLocalZOrder());

    skeleton_ = princess_->getSkeleton();
    if (!skeleton_) return;
    skeleton_->setScale(kNormalScale);
    // changeTavroStyle works from this saved scale, so it must be saved after the normal scale is
    // set.
    skeleton_->saveCurrentScale();
}

void P002::initTavroClick() {
    skeleton_->noClickMoveEffect();
    skeleton_->setOnClick([this](Node*, KXTouchEvent*) {
        if (!princessTappable_) return;
        Common::sound.play(kButtonSound);
        changeTavroStyle();
        react({"clicktavro", PrincessModel::mermaidAnimations()});
    });
}

// The first call, at the start of the game, goes to the close-up, because normalSize_ starts as
// true: 0.82 * 1.8 = 1.476. Working from the saved scale and not the current one keeps repeated
// switches from adding up.
void P002::changeTavroStyle() {
    normalSize_ = !normalSize_;
    const float scale = skeleton_->getSavedScale() * (normalSize_ ? 1 : kCloseUpFactor);
    // The skeleton is disabled until the zoom ends, so that a second tap doesn't start an opposite
    // zoom halfway.
    skeleton_->setEnabled(false, true);
    skeleton_->runAction(sequence(scaleTo(kZoomSeconds, scale), KXActionSetEnabled::create(true, true)));
}

void P002::react(const Reaction& reaction) {
    // The throttle holds back only the animation: a tap within the gap still plays its sound and
    // switches the size.
    if (!KXUtils::canClick(reaction.key, kReactionGapMs)) return;
    skeleton_->playAnimation(princess_->getRandomAnimalName(reaction.animations), false, ModelBase::kBodyTrack);
}

// ---- The steps ----

void P002::beginGame(EgameStep step) {
    step_ = step;
    currentCell_ = nullptr;
    lastSelectedIndex_ = ScrollBase::kNoSelection;
    // Taps on the princess are ignored until the picker has slid in and `open` runs.
    princessTappable_ = false;
    wand_->setVisible(false);
    // Color is the first step, so there is no earlier picker to move out.
    if (step != EgameStep::Color) pickerOf(stepFrom(step, -1))->moveOutSideScene(0, false);
    // HandOver has no picker: its index would be 4 in an array of four, so it must leave before
    // showPicker is reached.
    if (step == EgameStep::HandOver) return handOver();

    inviteOrnaments();
    const auto open = [this] {
        princessTappable_ = true;
        setEnabled(true, true);
    };
    runAction(sequence(delay(kPickerWait), call([this] { showPicker(pickerOf(step_)); }), delay(kPickerSlideSeconds),
                       call(open)));
}

void P002::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    // This must come before beginGame. It stops all the scene's actions, and would otherwise take
    // the new step's picker sequence with it.
    stopHint();
    setEnabled(false, true);
    beginGame(stepFrom(step_, 1));
    hideNextButton();
}

void P002::handOver() {
    FishtailCommand* design = FishtailCommand::create();
    design->decorations.assign(anchors_.begin(), anchors_.end());
    design->setColorFileName(colorFile_);
    design->setPatternFileName(patternFile_);
    design->setBeltFileName(beltFile_);
    setGameCommand(design);

    setEnabled(false, true);
    Common::sound.play(kSparkleSound);
    const ParticleSystem* burst = PUtils::playParticelFromNodeCenter("yellowstar.plist", sceneJson_, kFarewellBurstZ);
    // Waits for the burst to end plus one second; if there is no burst, the wait is just that
    // second.
    runActionDelay((burst ? burst->getDuration() : 0) + kFarewellLinger,
                   [this] { Loading::gotoScene(GameNumber::TailShow, getProgressStarNum()); });
}

void P002::hintFrom(Vec2 worldPoint) {
    delayStartMoveFingerTipsForever(worldPoint, skeleton_->getPositionWorld() + kTailAboveRoot, kHintPause, kHintWait);
}

void P002::stopHint() {
    stopAllActions();
    stopMoveFingerTips();
}

// ---- Pickers ----

void P002::addPicker(EgameStep step, const std::string& keyPrefix) {
    // The qualifier is needed, because inside the class the plain name finds this method and not
    // the free function. pickerOf returns a reference, so the assignment fills the step's slot.
    pickerOf(step) = tavvy::addPicker(*sceneJson_, keyPrefix);
}

void P002::showPicker(ScrollLayer* picker) {
    registTouchEvent(picker);
    picker->show(0);
    runAction(call([this] {
        Common::sound.play(kChooseLine);
        noviceFinger_->getFingerSprite()->setVisible(true);
        hintFrom({winSize_.width - ScrollLayer::kRestingOffset, winSize_.height / 2});
    }));
}

void P002::registTouchEvent(ScrollLayer* picker) {
    picker->setScrollItemTouchAbleEvent(std::bind_front(&P002::onScrollItemTouchBegin, this));
    picker->setScrollItemMovingCollisionEvent(std::bind_front(&P002::onScrollItemTouchMove, this));
    picker->setScrollItemTouchEndedEvent(std::bind_front(&P002::onScrollItemTouchEnd, this));
    picker->setClickScrollItemEvent(std::bind_front(&P002::onScrollItemClick, this));
    picker->setClickCancelItemEvent(std::bind_front(&P002::onClickCancelItem, this));
    picker->setScrollItemDragOutCallBack(std::bind_front(&P002::onScrollItemDragOutCallBack, this));
}

bool P002::onScrollItemTouchBegin(Node* cell, KXTouchEvent*) {
    currentCell_ = static_cast<ScrollItem*>(cell);
    // This also clears kCellCasting, which would keep onScrollItemTouchMove from pulling the wand
    // along.
    currentCell_->setUserTag(kCellTouched);
    stopHint();
    if (isWandStep()) Common::sound.play(kCellSound);
    return true;
}

void P002::onScrollItemClick(Node* cell, KXTouchEvent*) {
    currentCell_ = static_cast<ScrollItem*>(cell);
    if (isWandStep()) offerWand(*currentCell_);
    if (step_ == EgameStep::Belt) changeBelt(currentCell_->getItemFilePath());
    // A click names no place, so the null anchor leaves the choice to changeFishtailDecor.
    if (step_ == EgameStep::Decorations) changeFishtailDecor(nullptr, currentCell_);
}

void P002::onClickCancelItem(Node*, KXTouchEvent*) {
    wand_->setEnabled(true, true);
    if (step_ == EgameStep::Pattern) {
        // The blank pattern is stored as well as painted, so handOver passes on what the tail
        // really shows.
        patternFile_ = kBlankTailPattern;
        paintTailPattern(skeleton_, patternFile_);
    }
    if (step_ == EgameStep::Decorations) changeFishtailDecor(nullptr, nullptr);
}

void P002::onScrollItemDragOutCallBack(Node*, KXTouchEvent*) {
    if (!isDragging() || !isWandStep()) return;
    loadWand(*currentCell_);
    // The wand stands in for the dragged object, which is hidden but not removed, since isDragging
    // depends on it.
    currentCell_->getDragObject()->setVisible(false);
}

// No place counts as a target for the picker: the scene takes what it wants when the touch ends.
bool P002::onScrollItemTouchMove(Node*, KXTouchEvent*) {
    if (isDragging() && isWandStep() && currentCell_->getUserTag() != kCellCasting) pullWandAlong(*currentCell_);
    return false;
}

void P002::onScrollItemTouchEnd(Node*, KXTouchEvent*) {
    if (!isDragging()) return;
    if (isWandStep()) {
        lastSelectedIndex_ = pickerOf(step_)->getItemSelectIndex();
        endTouchEvent();
    } else if (step_ == EgameStep::Belt ? dropBelt(*currentCell_) : dropDecoration(*currentCell_)) {
        // Only a drop that found its place gets here; after a miss both nodes are left as they
        // are.
        currentCell_->getDragObject()->removeFromParent();
        currentCell_->getMovingSprite()->removeFromParent();
    }
}

// beginGame clears currentCell_, so the null check comes first and covers the time before a step's
// first touch.
bool P002::isDragging() const { return currentCell_ && currentCell_->getDragObject(); }

}  // namespace tavvy
