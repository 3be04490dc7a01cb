/*
 * Runs the fan workshop as a chain of steps, from placing ribs to sticking on decorations. The
 * layout yields the fan and its loose pieces, and step_ decides what the Next button starts. From
 * the blades on, each step opens a picker with three handlers: one for a tap, one that tests a
 * dragged item against the fan, and one for the drop. Where a rib has to be chosen, the test
 * leaves its number in the cell's user tag and the drop reads it back.
 */
#include "games/p003/P003_Dinette.h"

#include <cmath>

#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/commands/CarryingCommands.h"
#include "app/states/GameState.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/platform/KXUtils.h"
#include "ui/picker/PickerSteps.h"
#include "ui/picker/ScrollLayer.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P003_Dinette>();

constexpr const char* kLayout = "game/json/p003.json";

constexpr float kFirstPickerWait = 1;
constexpr float kPickerWait = 1.5f;
constexpr int kMaxDecorations = 100;
constexpr float kLeaveWait = 1.8f;
constexpr ProgressStar kPendantStars = 2;

/// In degrees, to either side of a rib.
constexpr float kAngleTolerance = 10;
constexpr float kSettleSeconds = 0.3f;
constexpr float kHoverScale = 1.35f;
constexpr float kHoverSeconds = 0.2f;
constexpr float kPressSeconds = 0.15f;
constexpr float kBladeFadeSeconds = 0.2f;
constexpr int kSideStickGapMilliseconds = 500;

}  // namespace

void P003_Dinette::asyncLoadSceneResource() { preloadLayout(kLayout); }

bool P003_Dinette::init() {
    if (!initWithLayout(kLayout)) return false;
    // A layout without a fan still gives a scene, but no piece gets touch handlers.
    if (fan_) initEvent();
    return true;
}

void P003_Dinette::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    RequiredNodes nodes(sceneJson_);
    KXLayer* source = nodes.get<KXLayer>("layer");
    fan_ = source ? DinetteLayer::create(source) : nullptr;
    if (!fan_) return logError("%s holds no fan", file.c_str());
    // Rib 2 takes the node "002_0" into slot 0, and rib 8 takes "008_0" into slot 6.
    for (int rib = DinetteLayer::kFirstInnerRib; rib <= DinetteLayer::kLastInnerRib; ++rib)
        pieces_[rib - DinetteLayer::kFirstInnerRib] = nodes.get(format("%03d_0", rib));
    fan_->setPosition(source->getPosition());
    // The fan takes over the place and depth of the layout's layer, which is hidden below so that
    // the two don't show at once.
    sceneJson_->addChild(fan_, source->getLocalZOrder());
    // Must follow setPosition: finishRibs moves the fan to the position saved here.
    fan_->saveCurrentProperties();
    source->setVisible(false);
}

void P003_Dinette::initGameState() { setGameState(PlayNpcAniState::create()); }

// ---- The steps ----

void P003_Dinette::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    switch (step_) {
        // The ribs end by themselves: finishRibs opens the blade step when the last piece fits.
        case Step::Ribs: return;
        case Step::Blades: return startSideSticks();
        case Step::SideSticks: return startPendant();
        case Step::Pendant: return startDecorations();
        case Step::Decorations: return gotoNextScene();
    }
}

// Replaces the current picker with the one for the given step. Next is hidden until the new step's
// own condition shows it again.
void P003_Dinette::openPicker(Step step, const PickerRules& rules, float wait) {
    // Turns a member function into a picker callback. The static_cast relies on the picker passing
    // nothing but ScrollItem cells.
    const auto withCell = [this](auto rule) {
        return [this, rule](Node* cell, KXTouchEvent*) { return (this->*rule)(*static_cast<ScrollItem*>(cell)); };
    };
    hideNextButton();
    step_ = step;
    // Null only before the first picker, as the rib step has none.
    if (picker_) picker_->moveOutSideScene(0, false);
    picker_ = addPicker(*sceneJson_, rules.list);
    picker_->setClickScrollItemEvent(withCell(rules.onClick));
    picker_->setScrollItemMovingCollisionEvent(withCell(rules.isOverTarget));
    picker_->setScrollItemCollisonEndedEvent(withCell(rules.onDrop));
    picker_->show(wait);
}

void P003_Dinette::startBlades() {
    openPicker(Step::Blades,
               {"P003_blade_", &P003_Dinette::onClickScrollItem, &P003_Dinette::onMovingCollision,
                &P003_Dinette::onCollisionEnded},
               kFirstPickerWait);
    picker_->initItemSelectFromIndex(0);
}

void P003_Dinette::startSideSticks() {
    openPicker(Step::SideSticks,
               {"P003_sides_", &P003_Dinette::onClickMaxFlabeScrollItem, &P003_Dinette::onMaxFlabeMovingCollision,
                &P003_Dinette::onMaxFlabeCollisionEnded},
               kPickerWait);
}

void P003_Dinette::startPendant() {
    // findBladeAt reads these images in the decoration step, and they are null until this call, so
    // it has to come before that step.
    fan_->initBladeImageVector();
    openPicker(Step::Pendant,
               {"P003_drop_", &P003_Dinette::onClickDropScrollItem, &P003_Dinette::onDropMovingCollision,
                &P003_Dinette::onDropCollisionEnded},
               kPickerWait);
    fan_->startPlayCircleAni(0);
}

void P003_Dinette::startDecorations() {
    openPicker(Step::Decorations,
               {"P003_deco_", &P003_Dinette::onClickDecorScrollItem, &P003_Dinette::onDecorMovingCollision,
                &P003_Dinette::onDecorCollisionEnded},
               kPickerWait);
    picker_->setAutoDealCancel();
    picker_->setStackMaxNum(kMaxDecorations);
}

void P003_Dinette::gotoNextScene() {
    setSaveStarCommand();
    DinetteCommand* handOver = DinetteCommand::create();
    // The fan node itself goes into the command, which is set before the scene change is asked
    // for.
    handOver->setDinetteNode(fan_);
    setGameCommand(handOver, false, 1);
    PUtils::gotoNextScene(this, GameNumber::FanShow, {}, kLeaveWait);
}

// Compares directions as seen from the rivet, not distances to the rib. The second test keeps out
// a node that has the right direction but lies off the fan.
bool P003_Dinette::isInLineWithRib(const Node& node, int rib) const {
    // The rivet is the middle of the fan's lower edge, expressed in the space of the node's parent
    // so that it can be subtracted from the node's position.
    const Vec2 rivet = fan_->getPositionInNode(node.getParent()) - Vec2{0, fan_->getContentSize().height / 2};
    // The angle is measured from the x axis, a rotation from upright and clockwise. A node 100
    // right of and 100 above the rivet has an angle of 45 and so leans 45 degrees: a rib at 40
    // accepts it, one at 30 doesn't.
    const float fromUpright = kQuarterTurn - toDegrees((node.getPosition() - rivet).angle());
    return std::abs(fromUpright - fan_->getBoneFromIndex(rib)->getRotation()) <= kAngleTolerance &&
           PUtils::isOneCollideWithOne(node.getWorldPosition(), fan_, true, kReach, kReach);
}

// Takes 0.3 + 0.2 + 0.15 = 0.65 seconds. The target is worked out when the action is built, so the
// rib should stay still until the stick has landed.
ActionPtr P003_Dinette::settleOnRib(KXSprite& stick, const KXSprite& rib) {
    const auto holdByRivet = [&stick, anchor = rib.getAnchorPoint()] { KXUtils::setNodeAnchorPoint2(&stick, anchor); };
    // The anchor changes first, because the move brings the stick's anchor point to the rib's
    // position. With another anchor the stick would land shifted along the rib.
    return sequence(
        call(holdByRivet),
        parallel(moveTo(kSettleSeconds, rib.getPositionInNode(stick.getParent())), scaleTo(kSettleSeconds, kHoverScale),
                 rotateTo(kSettleSeconds, rib.getRotationInNode(stick.getParent()))),
        delay(kHoverSeconds), scaleTo(kPressSeconds, 1));
}

// The tag is a float, which holds these small rib numbers exactly. It is valid only after the
// cell's collision test has returned true.
int P003_Dinette::targetRibOf(const ScrollItem& cell) { return static_cast<int>(cell.getUserTag()); }

// ---- Blades ----

void P003_Dinette::onClickScrollItem(ScrollItem& cell) {
    if (!fan_->isReady()) return;
    // Taps go round the inner ribs from left to right: the start value 8 makes the first tap dress
    // rib 2, and the eighth tap comes back to rib 2.
    lastBladeRib_ = lastBladeRib_ == DinetteLayer::kLastInnerRib ? DinetteLayer::kFirstInnerRib : lastBladeRib_ + 1;
    putBlade(cell, lastBladeRib_);
}

bool P003_Dinette::onMovingCollision(ScrollItem& cell) {
    if (!fan_->isReady()) return false;
    // Where two ribs are both within the tolerance, the lower number wins.
    for (int rib = DinetteLayer::kFirstInnerRib; rib <= DinetteLayer::kLastInnerRib; ++rib) {
        if (!isInLineWithRib(*cell.getDragObject(), rib)) continue;
        cell.setUserTag(static_cast<float>(rib));
        return true;
    }
    return false;
}

void P003_Dinette::onCollisionEnded(ScrollItem& cell) {
    // The dragged copy only fades away; the blade that stays is put on the rib at once by
    // putBlade.
    takeDragObject(cell)->runAction(sequence(fadeOut(kBladeFadeSeconds), removeSelf()));
    putBlade(cell, targetRibOf(cell));
}

void P003_Dinette::putBlade(ScrollItem& cell, int rib) {
    if (fan_->putBladeIntoBone(&cell, rib)) showNextButton();
}

// ---- Side sticks ----

void P003_Dinette::onClickMaxFlabeScrollItem(ScrollItem& cell) {
    // The state is tested first, so a tap on a fan that isn't ready never reaches the 500 ms
    // limit.
    if (!fan_->isReady() || !KXUtils::canClick("clickmaxfalbe", kSideStickGapMilliseconds)) return;
    // Alternates between the outer ribs. The start value 9 sends the first tap to rib 1.
    lastSideRib_ = lastSideRib_ == DinetteLayer::kFirstRib ? DinetteLayer::kLastRib : DinetteLayer::kFirstRib;
    putSideStick(cell, lastSideRib_);
}

bool P003_Dinette::onMaxFlabeMovingCollision(ScrollItem& cell) {
    if (!fan_->isReady()) return false;
    // The outer ribs are tested by touch and not by direction, so the stick's point has to come
    // within kReach of the rib itself.
    const Vec2 point = cell.getMovingSprite()->getWorldPosition();
    for (const int rib : {DinetteLayer::kFirstRib, DinetteLayer::kLastRib}) {
        if (!PUtils::isOneCollideWithOne(point, fan_->getBoneFromIndex(rib), true, kReach, kReach)) continue;
        cell.setUserTag(static_cast<float>(rib));
        return true;
    }
    return false;
}

void P003_Dinette::onMaxFlabeCollisionEnded(ScrollItem& cell) {
    playMaxFlabeAction(*static_cast<KXSprite*>(takeDragObject(cell)), cell, targetRibOf(cell));
}

void P003_Dinette::playMaxFlabeAction(KXSprite& stick, ScrollItem& cell, int rib) {
    // The loose stick is hidden just before the rib is dressed, so the two never show on top of
    // each other.
    stick.runAction(sequence(settleOnRib(stick, *fan_->getBoneFromIndex(rib)), hideNode(),
                             call([this, &cell, rib] { putSideStick(cell, rib); }), removeSelf()));
}

void P003_Dinette::putSideStick(ScrollItem& cell, int rib) {
    fan_->replaceMaxBlade(&cell, rib);
    // A dragged stick may land after the child has moved on.
    if (step_ == Step::SideSticks && fan_->isMaxFlabeCompleted()) showNextButton();
}

// ---- The pendant ----

void P003_Dinette::onClickDropScrollItem(ScrollItem& cell) {
    fan_->putDropIntoLayer(&cell);
    rewardPendant();
}

bool P003_Dinette::onDropMovingCollision(ScrollItem& cell) {
    const Vec2 point = cell.getMovingSprite()->getWorldPosition();
    // The pendant's own place counts as well as the fan, since it can reach outside the fan's
    // bounds.
    return PUtils::isOneCollideWithOne(point, fan_) || PUtils::isOneCollideWithOne(point, fan_->getPendSkeleton());
}

void P003_Dinette::onDropCollisionEnded(ScrollItem& cell) {
    fan_->moveDropIntoLayer(&cell, takeDragObject(cell));
    rewardPendant();
}

void P003_Dinette::rewardPendant() {
    setProgressStarNum(kPendantStars);
    showNextButton();
}

}  // namespace tavvy
