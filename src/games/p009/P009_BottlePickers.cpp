// The bottle scene's two pickers: bottles, then ribbons, each clicked or dropped on the bottle.

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "games/p009/P009_Bottle.h"
#include "ui/picker/PickerSteps.h"
#include "ui/picker/ScrollLayer.h"

namespace tavvy {
namespace {

constexpr float kDropSeconds = 0.35f;
constexpr int kRibbonPauseMs = 500;
constexpr float kPulsePause = 1.5f;
constexpr ProgressStar kRibbonStar = 2;

/// The first match of `from` in `text` becomes `to`.
std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    // Text without a match comes back unchanged. A folder name holding the word would be changed
    // in place of the file name.
    if (const std::size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The cast is unchecked, so it suits only the nodes a picker hands to its callbacks.
ScrollItem* asCell(Node* node) { return static_cast<ScrollItem*>(node); }

}  // namespace

void P009_Bottle::initScrollLayer() {
    scrollLayer_ = addScrollLayer("P009_bottle_");
    scrollLayer_->setClickScrollItemEvent(std::bind_front(&P009_Bottle::onClickBottleScrollItem, this));
    scrollLayer_->setScrollItemCollisonEndedEvent(std::bind_front(&P009_Bottle::onBottleCollisionEnded, this));
}

ScrollLayer* P009_Bottle::addScrollLayer(const std::string& list) {
    ScrollLayer* picker = addPicker(*sceneJson_, list);
    // Both pickers share this hit test, since ribbons too are dropped on the bottle.
    picker->setScrollItemMovingCollisionEvent(std::bind_front(&P009_Bottle::onBottleMovingCollision, this));
    picker->initItemSelectFromIndex(0);
    return picker;
}

// Runs for a click and, through replaceBottleItem, after a drop. It changes textures in place, so
// bottle_, bottleShadow_ and lid_ remain the same nodes.
void P009_Bottle::onClickBottleScrollItem(Node* node, KXTouchEvent*) {
    ScrollItem* cell = asCell(node);
    Common::sound.play("P009:026");
    // An item file bottleicon003.png gives bottle003.png here and lid003.png for the lid below.
    const std::string bottle = replaceFirst(cell->getItemFilePath(), "bottleicon", "bottle");
    // The shadow takes the bottle's own path first, because the suffix is then added to it.
    for (KXSprite* part : {bottle_, bottleShadow_}) part->loadSpriteTexture(bottle, false, true);
    bottleShadow_->loadSpriteTextureAddSuffix("_", "s", false);
    lid_->loadSpriteTexture(replaceFirst(bottle, "bottle", "lid"), false, true);
    const Vec2 at = bottle_->getPositionInNode(sceneJson_);
    PUtils::playParticleForThreeFile("bottle.plist", "bottle002.plist", "bottle003.plist", sceneJson_, at);
    showNextButton(false, 0, true);
    resetBottleItemPosition(cell);
}

void P009_Bottle::onClickRibbonScrollItem(Node* node, KXTouchEvent*) {
    if (!KXUtils::canClick("clickribbon", kRibbonPauseMs)) return;
    ScrollItem* cell = asCell(node);
    Common::sound.play("P009:027");
    KXSkeletonAnimation* ribbon = KXSkeletonAnimation::createWithFile(cell->getItemFilePath(), 1);
    if (!ribbon) return;
    // The new ribbon must answer to the old one's name, by which the next choice and
    // replaceBottleItem look it up.
    sceneJson_->replaceSubNode("ribbon", ribbon, true);
    ribbon->saveCurrentOpacity();
    ribbon->setVisible(true);
    ribbon->playAnimation("aniIdle", true, 0);
    PUtils::playNodeScaleAni(ribbon, 1, kPulsePause);
    // The button has been hidden since bringLetter, so this sound goes with the first ribbon only.
    // The test must stay ahead of showNextButton.
    if (!isNextButtonShown()) Common::sound.play("P009:009");
    const Vec2 at = ribbon->getPositionInNode(sceneJson_);
    PUtils::playParticleForThreeFile("deco004.plist", "deco005.plist", "deco006.plist", sceneJson_, at);
    setProgressStarNum(kRibbonStar, false, true);
    showNextButton(true, 0, true);
}

bool P009_Bottle::onBottleMovingCollision(Node* node, KXTouchEvent*) {
    const Node* dragged = asCell(node)->getMovingSprite();
    if (!dragged) return false;
    // Tests the single point where the dragged sprite is positioned, not its outline, against the
    // bottle's upright box.
    return KXUtils::calculateAABBInWorld(bottle_).containsPoint(dragged->getWorldPosition());
}

void P009_Bottle::onBottleCollisionEnded(Node* cell, KXTouchEvent* event) { replaceBottleItem(cell, event, true); }

void P009_Bottle::onRibbonCollisionEnded(Node* cell, KXTouchEvent* event) { replaceBottleItem(cell, event, false); }

void P009_Bottle::replaceBottleItem(Node* node, KXTouchEvent*, bool isBottle) {
    ScrollItem* cell = asCell(node);
    Node* dragged = takeDragObject(*cell);
    if (!dragged) return;
    RequiredNodes nodes(sceneJson_);
    const Node* target = isBottle ? bottle_ : nodes.get<Node>("ribbon");
    if (!target) return;
    // The sprite and its target may have different parents, so the place goes through world space.
    const Vec2 to = dragged->getParent()->convertToNodeSpace(target->getWorldPosition());
    // Keeps the item alive for the 0.35 seconds until choose runs, even if the picker lets go of
    // it meanwhile.
    const RefPtr<ScrollItem> keep(cell);
    const auto choose = [this, keep, isBottle] {
        // A null event will do, as neither handler reads it.
        if (isBottle) return onClickBottleScrollItem(keep.get(), nullptr);
        onClickRibbonScrollItem(keep.get(), nullptr);
    };
    dragged->stopAllActions();
    // Hidden before the choice, so that the sprite doesn't cover the change, and removed only once
    // the choice is made.
    dragged->runAction(sequence(moveTo(kDropSeconds, to), hideNode(), call(choose), removeSelf()));
}

}  // namespace tavvy
