// What the picker's cells do in each step.

#include "app/Common.h"
#include "framework/layout/KXLayerJson.h"
#include "games/p004/DecoLayer.h"
#include "games/p004/DrawLayer.h"
#include "games/p004/P004_Deco.h"
#include "ui/picker/PickerSteps.h"
#include "ui/picker/ScrollLayer.h"

namespace tavvy {
namespace {

/// Behind the tools.
constexpr int kPickerZ = 600;
constexpr float kNextPickerWait = 1.5f;
/// From the finger to about the middle of a pen that has been dragged out.
constexpr Vec2 kHeldPen{-40, 0};

// The cast is unchecked, so this may be given only nodes that really are cells of a picker.
ScrollItem& asCell(Node* node) { return *static_cast<ScrollItem*>(node); }

}  // namespace

// Builds a hidden picker and makes it the current one; the caller shows it. The handlers are bound
// to a bare this, and read step_ when they run, so one set can serve several steps.
void P004_Deco::initScrollLayer(const std::string& list) {
    const auto handler = [this](auto method) { return std::bind_front(method, this); };
    picker_ = addPicker(*sceneJson_, list);
    picker_->setLocalZOrder(kPickerZ);
    picker_->setScrollItemMovingCollisionEvent(handler(&P004_Deco::onMovingScrollItem));
    picker_->setScrollItemDragOutCallBack(handler(&P004_Deco::onDragOut));
    picker_->setClickScrollItemEvent(handler(&P004_Deco::onClickScrollItem));
    picker_->setScrollLayerShowEndCallBack(handler(&P004_Deco::onShowEnded));
    // The deco layer exists from the drops on. From then on a cell is dropped on a target; before
    // that it is a pen or brush, which needs the touch, release and failure events instead.
    if (decoLayer_) {
        picker_->setScrollItemCollisonEndedEvent(handler(&P004_Deco::onCollisionEnded));
    } else {
        picker_->setScrollItemTouchAbleEvent(handler(&P004_Deco::onTouchScrollItem));
        picker_->setScrollItemTouchEndedEvent(handler(&P004_Deco::onTouchEnd));
        picker_->setFailedSelectItemEvent(handler(&P004_Deco::onFailedSelectItem));
    }
}

void P004_Deco::replacePicker(const std::string& list) {
    // The old panel is sent away before picker_ is overwritten, as nothing here points to it
    // afterwards.
    picker_->moveOutSideScene(0, false);
    initScrollLayer(list);
    picker_->show(kNextPickerWait);
}

void P004_Deco::onShowEnded(Node* panel, KXTouchEvent*) {
    // A panel that has since been replaced may still report, and must not enable the new one early
    // or open the pattern step.
    if (panel != picker_ || step_ == Step::Flight) return;
    if (step_ == Step::PatternsComing) step_ = Step::Patterns;
    picker_->setEnabled(true, true);
}

bool P004_Deco::onTouchScrollItem(Node*, KXTouchEvent*) {
    stopMoveFingerTips();
    Common::sound.play(kCellSound);
    return true;
}

void P004_Deco::onClickScrollItem(Node* node, KXTouchEvent*) {
    ScrollItem& cell = asCell(node);
    // In a painting step a tap equips the tool. In the placing steps the code goes on and puts the
    // item at a random free choice of the deco layer.
    if (toolInUse()) return setToolVisible(cell);
    Node* item = cell.getItem(cell.getItemIconSprite());
    if (!item) return;
    DecoLayer::markClicked(*item);
    if (step_ == Step::Drops) {
        decoLayer_->changeDrop(item, decoLayer_->getRandomDrop(cell.getItemIndex()), cell.getItemIndex());
    } else if (step_ == Step::Decorations) {
        decoLayer_->changeDeco(item, decoLayer_->getRandomPoint(), picker_);
    }
}

// ---- Dragging out ----

void P004_Deco::onDragOut(Node* node, KXTouchEvent* event) {
    ScrollItem& cell = asCell(node);
    if (step_ == Step::Drops) DecoLayer::dressDrop(cell.getDragObject(), cell.getItemIndex());
    KXSprite* tool = toolInUse();
    if (!tool) return;

    // The dragged pen paints at once, and when let go flies to the tool's place.
    Node* icon = cell.getMovingSprite();
    // The pen is changed before the stroke begins below, so that the first stamp is already the
    // new one.
    changePen(cell);
    setToolFadeOut(*tool);
    // setToolFadeOut has just put the tool back in its place, so its position can be read here. It
    // is converted because the icon has another parent.
    convertToKXBase(icon)->setSavedPosition(tool->getPositionInNode(icon->getParent()));
    // The tip is worked out from the icon's middle. With the icon at (300, 200) and the finger at
    // (310, 210), a pen gets (10, 10) + (-40, 0) + (-25, 88) = (-55, 98), which puts its tip at
    // (245, 298).
    const Vec2 iconToFinger = event->touch->getLocation() - icon->getWorldPosition();
    drawLayer_->doDrawTouchAble(icon, event, iconToFinger + kHeldPen + tipOffset(), true);
    showSparkles(kBrushSparklesTag, icon, true);
}

bool P004_Deco::onMovingScrollItem(Node* node, KXTouchEvent* event) {
    ScrollItem& cell = asCell(node);
    Node* item = cell.getDragObject();
    if (step_ == Step::Decorations) return decoLayer_->isDecoCollidedWithCircle(item);
    if (step_ == Step::Drops) {
        // The mark under the drop is kept in the cell, where onCollisionEnded picks it up; null
        // means that the drop is over none.
        cell.setItemUserData(decoLayer_->isDropCollidedWithCircle(item));
        return cell.getItemUserData() != nullptr;
    }
    // A dragged pen paints through the same path as the tool itself, and reports no collision,
    // since it has no target to land on.
    if (toolInUse()) onToolWillMoveTo(item, event);
    return false;
}

void P004_Deco::onCollisionEnded(Node* node, KXTouchEvent*) {
    ScrollItem& cell = asCell(node);
    Node* item = takeDragObject(cell);
    if (step_ == Step::Drops) {
        decoLayer_->changeDrop(item, static_cast<Mark*>(cell.getItemUserData()), cell.getItemIndex());
    } else if (step_ == Step::Decorations) {
        decoLayer_->changeDeco(item, {}, picker_);
    }
}

void P004_Deco::onFailedSelectItem(Node* node, KXTouchEvent*) {
    ScrollItem& cell = asCell(node);
    picker_->setEnabled(false, true);
    runActionDelay(cell.getItemMovingTimeFailed(), [this, &cell] {
        // The picker may have been replaced while the cell flew back. A cell of the old one must
        // not equip a tool in the new step.
        if (cell.getPScrollLayer() != picker_) return;
        setToolVisible(cell);
        picker_->setEnabled(true, true);
    });
}

}  // namespace tavvy
