/*
 * Sets up the pickers and turns taps and drags on their cells into changes to the lollies. Both
 * pickers report to the same handlers, which go by mode_ to tell a style, a stick and a topping
 * apart. The first press of Next moves on from parts to toppings, and the second sends the lollies
 * to the sale. Lollies and sticks are paired by index, from findNodes through to sendToSale.
 */
#include "games/p005/P005_Decoration.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "framework/platform/KXUtils.h"
#include "games/p005/Kitchen.h"
#include "ui/AdornLayer.h"
#include "ui/picker/PickerSteps.h"
#include "ui/picker/ScrollDoubleLayer.h"
#include "world/sale/SaleProductList.h"

namespace tavvy {
namespace {

using namespace kitchen;

const PLoader loader = PLoader::of<P005_Decoration>();

constexpr const char* kInvitingVoice = "P005:009";
constexpr const char* kChangeSound = "P005:033";
constexpr const char* kStyleParticles[] = {kLollyParticles, "particles/icelolly002.plist"};
constexpr const char* kStickParticles = "particles/icestick.plist";

constexpr int kCategoryCount = 2;
constexpr float kVoiceDelay = 2;
constexpr float kPartPickerDelay = 1;
constexpr float kHintDelay = 1.2f;
constexpr float kToppingPickerDelay = 1.5f;

}  // namespace

int getRandIndex(int tag, const RefVector<KXSprite>& sprites) {
    const int count = static_cast<int>(sprites.size());
    std::vector<int> others;
    for (int i = 0; i < count; ++i) {
        // With tags 4, 4 and 7 and a `tag` of 4, index 2 is the one candidate. changePicture tags
        // a part with its cell's index, so repeated taps on one cell go to parts that don't show
        // it yet.
        if (sprites[i]->getUserTag() != static_cast<float>(tag)) others.push_back(i);
    }
    return others.empty() ? KXUtils::randomInt(count) : PUtils::randomOf(others);
}

bool P005_Decoration::init() {
    if (!initWithLayout(kLayout)) return false;
    setProgressStarNum(1, false, false);
    return true;
}

void P005_Decoration::onGameIntoNormalState() {
    runActionDelay(kVoiceDelay, [] { Common::sound.play(kInvitingVoice); });
    if (findNodes()) initScroll();
}

bool P005_Decoration::findNodes() {
    RequiredNodes nodes(sceneJson_);
    stand_ = nodes.get<Node>("layer");
    for (int number = 1; number <= kLollyCount; ++number) {
        lollies_.emplace_back(nodes.get(format("icelollyfrozen_%02d", number)));
        sticks_.emplace_back(nodes.get(format("stick_%02d", number)));
    }
    return nodes.allFound();
}

// ---- The pickers ----

void P005_Decoration::initScroll() {
    partPicker_ = ScrollDoubleLayer::create("P005_left_", kCategoryCount, pickerShowFlags_);
    toppingPicker_ = ScrollLayer::create("P005_deco_");
    if (!partPicker_ || !toppingPicker_) return;
    partPicker_->setClickMenuScrollItemEvent(std::bind_front(&P005_Decoration::onRightScrollItemClick, this));
    addPicker(partPicker_);
    addPicker(toppingPicker_);
    partPicker_->show(kPartPickerDelay, ScrollDoubleLayer::kRestingOffset);
    runActionDelay(kHintDelay, [this] { hintAtPicker(); });
}

void P005_Decoration::addPicker(ScrollLayer* picker) {
    picker->setClickScrollItemEvent(std::bind_front(&P005_Decoration::onScrollItemClick, this));
    picker->setScrollItemTouchAbleEvent(std::bind_front(&P005_Decoration::onScrollItemTouchBegin, this));
    picker->setScrollItemMovingCollisionEvent(std::bind_front(&P005_Decoration::onScrollItemTouchMove, this));
    picker->setScrollItemTouchEndedEvent(std::bind_front(&P005_Decoration::onScrollItemTouchEnd, this));
    picker->setClickCancelItemEvent(std::bind_front(&P005_Decoration::onClickCancelItem, this));
    parkPicker(*sceneJson_, *picker);
}

void P005_Decoration::hintAtPicker() {
    const Vec2 from = partPicker_->getPositionWorld() + Vec2(partPicker_->getContentScaleSize().width, 0);
    hintDrag(*this, from, PUtils::randomOf(lollies_)->getPositionWorld());
}

// A category's list is built a moment after the tap, by when the toppings may have begun.
void P005_Decoration::onRightScrollItemClick(Node* cell, KXTouchEvent*) {
    // The category's index becomes the Mode directly, 0 for Style and 1 for Stick, so the enum
    // must keep the order of the picker's categories. A late event that reset Topping would make
    // Next run startToppings again.
    if (mode_ != Mode::Topping) mode_ = static_cast<Mode>(static_cast<ScrollItem*>(cell)->getItemIndex());
}

bool P005_Decoration::onScrollItemTouchBegin(Node*, KXTouchEvent*) {
    stopMoveFingerTips();
    return true;
}

void P005_Decoration::onScrollItemClick(Node* node, KXTouchEvent*) {
    stopMoveFingerTips();
    const auto& cell = static_cast<const ScrollItem&>(*node);
    if (mode_ == Mode::Topping) {
        scatterTopping(cell);
    } else if (mode_ != Mode::None) {
        changePart(changeableParts()[getRandIndex(cell.getItemIndex(), changeableParts())], cell);
    }
}

void P005_Decoration::onScrollItemTouchEnd(Node* node, KXTouchEvent*) {
    const auto& cell = static_cast<const ScrollItem&>(*node);
    Node* dragged = cell.getDragObject();
    if (!dragged || mode_ == Mode::None) return;
    Node* icon = cell.getMovingSprite();
    // A topping is judged by the point of its icon, a style or stick by the overlap of its whole
    // rectangle. A dragged node of another type casts to null, which dropTopping refuses.
    const bool taken = mode_ == Mode::Topping
                           ? dropTopping(dynamic_cast<AdornLayer*>(dragged), icon->getWorldPosition())
                           : dropPart(cell, convertToKXBase(dragged)->getContentRectInWorld());
    // What was accepted lives on as a changed picture or as a copy on the lolly, so the dragged
    // originals can go. If nothing took the drop, they are left as they are.
    if (!taken) return;
    dragged->removeFromParent();
    icon->removeFromParent();
}

// ---- Styles and sticks ----

bool P005_Decoration::dropPart(const ScrollItem& cell, const Rect& dragged) {
    for (KXSprite* part : changeableParts()) {
        // The first overlap in list order wins, not the largest: a style dragged across the second
        // and third lollies changes the second.
        if (!part->getContentRectInWorld().intersectsRect(dragged)) continue;
        changePart(part, cell);
        return true;
    }
    return false;
}

void P005_Decoration::changePart(KXSprite* part, const ScrollItem& cell) {
    // Both callers have ruled out None and Topping, so the other case is Stick. mode_ also chose
    // the list that the part came from.
    if (mode_ == Mode::Style) {
        changeStyle(part, cell.getItemFilePath(), cell.getItemIndex());
    } else {
        changeStick(part, cell.getItemFilePath(), cell.getItemIndex());
    }
}

void P005_Decoration::changeStyle(KXSprite* lolly, const std::string& file, int index) {
    styleChosen_ = true;
    changePicture(lolly, file, index, PUtils::randomOf(kStyleParticles));
}

void P005_Decoration::changeStick(KXSprite* stick, const std::string& file, int index) {
    stickChosen_ = true;
    changePicture(stick, file, index, kStickParticles);
}

void P005_Decoration::changePicture(KXSprite* part, const std::string& file, int index, const char* particles) {
    part->setUserTag(static_cast<float>(index));
    part->initWithFile(file);
    Common::sound.play(kChangeSound);
    KXUtils::playParticle(particles, part);
    // One style and one stick, on whichever lolly, are enough to move on. The flags are set before
    // this call, so the choice just made counts.
    if (styleChosen_ && stickChosen_) showNextButton();
}

// ---- Moving on ----

void P005_Decoration::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    // startToppings hides the button and addDeco shows it again, so reaching the sale takes at
    // least one placed topping.
    if (mode_ == Mode::Topping) {
        sendToSale();
    } else {
        startToppings();
    }
}

void P005_Decoration::startToppings() {
    mode_ = Mode::Topping;
    // This picker leaves the screen but stays in use: addDeco and eraseDeco work on the stack it
    // keeps.
    partPicker_->moveOutSideScene(0, false);
    // The hit image is drawn from the lollies as they look now, so it has to come after the last
    // change of style, which the new mode_ has just ruled out.
    initImage();
    toppingPicker_->show(kToppingPickerDelay);
    hideNextButton();
    setEnabled(false, true);
    runActionDelay(kToppingPickerDelay, [this] { setEnabled(true, true); });
}

void P005_Decoration::sendToSale() {
    // Each lolly is copied into its own stick, so that a single node stands for the whole product
    // when the sticks are handed over.
    for (int i = 0; i < kLollyCount; ++i) lollies_[i]->cloneToNode(sticks_[i], kOwnZOrder);
    sticks_.front()->setUserTag(static_cast<float>(kNumber));
    Loading::gotoScene(GameNumber::Sale, SaleProductList(sticks_));
}

}  // namespace tavvy
