/*
 * Colours and patterns the tail, and runs the wand that casts them. A cell either loads the wand,
 * which then waits to be touched, or pulls it along while being dragged; both ways end in
 * castSpell, which changes the tail half a second later according to the current step. The wand's
 * user object is the cell it stands for, and a touch on the wand reads it back from there.
 * initWand has to run before the wand first moves, because it saves the position to which the wand
 * returns.
 */
#include "app/Common.h"
#include "app/PUtils.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXActions.h"
#include "games/p002/P002.h"
#include "ui/picker/ScrollLayer.h"
#include "world/characters/PrincessModel.h"
#include "world/characters/TailParts.h"

namespace tavvy {
namespace {

constexpr const char* kFirstColor = "game/03_minigame/p002/color/004.png";
constexpr const char* kChangeSound = "P002:008";
constexpr const char* kWandSound = "P002:009";
constexpr ProgressStar kPatternStar = 1;

constexpr float kSpellSeconds = 0.5f;
constexpr float kWandReturnSeconds = 0.2f;
constexpr float kWandRestSeconds = 0.4f;
constexpr float kCloseUpBurstScale = 2;

ModelBase::Names delight() { return {"aniMermaidlookdown", "aniMermaidkiss", "aniMermasalute"}; }

}  // namespace

// ---- Colour and pattern ----

void P002::initColor() {
    // Paints without going through changeColor, so the starting colour is not recorded in
    // colorFile_ and sets off no sound or reaction.
    addPicker(EgameStep::Color, "P002_color_");
    paintColor(kFirstColor);
    skeleton_->update(0);
}

void P002::initPattern() {
    addPicker(EgameStep::Pattern, "P002_pattern_");
    paintTailPattern(skeleton_, kBlankTailPattern);
}

// A colour without fins of its own keeps the plain ones.
void P002::paintColor(const std::string& file) {
    paintTailBody(skeleton_, file);
    // Must come before the colour's own fins; the other way round, every colour would end up with
    // plain ones.
    paintPlainTailFins(skeleton_);
    paintTailFins(skeleton_, file);
}

void P002::changeColor(const std::string& file) {
    paintColor(file);
    colorFile_ = file;
    endGame();
    Common::sound.play(kChangeSound);
    react({"changeColor", delight()});
}

void P002::changePattern(const std::string& file) {
    paintTailPattern(skeleton_, file);
    patternFile_ = file;
    endGame();
    setProgressStarNum(kPatternStar);
    Common::sound.play(kChangeSound);
    react({"changePattern", delight()});
}

// ---- The wand ----

void P002::initWand() {
    wand_->saveCurrentPosition();
    wand_->setVisible(false);
    wand_->noClickMoveEffect();
    wand_->setOnTouchAble(std::bind_front(&P002::onWandTouchBegin, this));
    wand_->setOnMoving(std::bind_front(&P002::onWandTouchMove, this));
    wand_->setOnTouchEnded(std::bind_front(&P002::onWandTouchEnd, this));
}

// The pattern list starts with its remove cell.
void P002::loadWand(ScrollItem& cell) {
    // Colour cell 0 loads 001.png, while pattern cell 1 loads 001.png and the remove cell loads
    // 000.png.
    wand_->initWithFile(step_ == EgameStep::Color
                            ? format("game/03_minigame/p002/colorwand/%03d.png", cell.getItemIndex() + 1)
                            : format("game/03_minigame/p002/patternwand/%03d.png", cell.getItemIndex()));
    wand_->setUserObject(&cell);
}

void P002::offerWand(ScrollItem& cell) {
    wand_->setVisible(true);
    wand_->setEnabled(true, true);
    const int selected = pickerOf(step_)->getItemSelectIndex();
    // Stores the new selection and compares it with the old one in a single step. Going from cell
    // 2 to 3 loads the wand; a second call with 3 only shows and enables it.
    if (std::exchange(lastSelectedIndex_, selected) == selected) return;
    stopHint();
    loadWand(cell);
    PUtils::playSuspenEffect(wand_);
    // Run as an action, so the wand's position is read when the action runs and not during this
    // call.
    runAction(call([this] { hintFrom(wand_->getPositionWorld()); }));
}

// The wand keeps following the cell's moving sprite until endTouchEvent ends it with a null node.
void P002::pullWandAlong(ScrollItem& cell) {
    wand_->setVisible(true);
    wand_->followNode(cell.getMovingSprite());
    Common::sound.play(kWandSound);
    castSpell(cell, true);
}

// The wand gives what it shows, whichever cell the child has brushed since.
bool P002::onWandTouchBegin(Node*, KXTouchEvent*) {
    Common::sound.play(kWandSound);
    stopHint();
    wand_->setPosition(wand_->getPosition() + PUtils::kPickUpHop);
    // Null when no cell has been loaded. The touch is then refused, and onWandTouchEnd does
    // nothing either.
    currentCell_ = dynamic_cast<ScrollItem*>(wand_->getUserObject());
    if (!currentCell_) return false;
    castSpell(*currentCell_, false);
    return true;
}

void P002::onWandTouchEnd(Node*, KXTouchEvent*) {
    if (currentCell_) endTouchEvent();
}

// Needs a current cell, so callers check for one first. The spell is not cancelled by stopping the
// cell's actions, because its delay runs on this node.
void P002::endTouchEvent() {
    currentCell_->stopAllActions();
    currentCell_->setUserTag(kCellAtRest);
    wand_->followNode(nullptr);
    wand_->restoreSavedPosition(kWandReturnSeconds);
    PUtils::playSuspenEffect(wand_, kWandRestSeconds);
    // The way back takes 0.2 seconds and the wand stays disabled for 0.4, so it can't be picked up
    // again before it is home.
    wand_->setEnabled(false, true);
    wand_->runAction(sequence(delay(kWandRestSeconds), KXActionSetEnabled::create(true, false)));
    runActionDelay(kWandRestSeconds, [this] { hintFrom(wand_->getPositionWorld()); });
}

void P002::castSpell(ScrollItem& cell, bool withExtraBurst) {
    cell.setUserTag(kCellCasting);
    playParticle();
    // The file name is copied now, so the delayed call doesn't need the cell. The step is read
    // only when the call runs; in a step other than these two just the bursts play.
    runActionDelay(kSpellSeconds, [this, withExtraBurst, file = cell.getItemFilePath()] {
        if (step_ == EgameStep::Color) changeColor(file);
        if (step_ == EgameStep::Pattern) changePattern(file);
        if (withExtraBurst) playBurst("pattern.plist", false);
        playBurst("pattern.plist");
        playBurst("fishtail002.plist");
    });
}

void P002::playParticle() {
    if (isWandStep()) playBurst("fishtail001.plist");
}

// Bursts lie one layer above the princess. In the close-up they are drawn at double size, unless
// the caller passes false.
void P002::playBurst(const std::string& file, bool growsInCloseUp) {
    ParticleSystem* burst = PUtils::playParticelFromNodeCenter(file, sceneJson_, princess_->getLocalZOrder() + 1);
    if (burst && growsInCloseUp && !normalSize_) burst->setScale(kCloseUpBurstScale);
}

// Draws the numbers 1 to 6 from a bag without putting them back, so each comes once before the bag
// is filled again.
int P002::changeRandWand() {
    constexpr size_t kSecondDraw = 5;
    static int lastOfBag = -1;
    if (m_wandRandIndexV.empty()) m_wandRandIndexV = {1, 2, 3, 4, 5, 6};
    int drawn = 0;
    do {
        drawn = PUtils::randomOf(m_wandRandIndexV);
    } while (drawn == lastOfBag && m_wandRandIndexV.size() == kSecondDraw);
    logDebug("P002", "randId:%d", drawn);
    std::erase(m_wandRandIndexV, drawn);
    if (m_wandRandIndexV.empty()) {
        lastOfBag = drawn;
    } else {
        logDebug("P002", "m_wandRandIndexV:%d", static_cast<int>(m_wandRandIndexV.size()));
    }
    return drawn;
}

}  // namespace tavvy
