/*
 * Places pickers off screen in a layout and finishes successful drops.
 */
#include "ui/picker/PickerSteps.h"

#include "app/VisibleRect.h"
#include "ui/picker/ScrollLayer.h"

namespace tavvy {
namespace {

constexpr int kPickerZ = 1000;
/// From the middle of the window's right edge.
constexpr Vec2 kWaitingPlace{300, -300};

}  // namespace

void parkPicker(Node& layout, ScrollLayer& picker) {
    // The window point is converted because the picker's position counts in its parent's space.
    picker.setPosition(layout.convertToNodeSpace(VisibleRect::right() + kWaitingPlace));
    layout.addChild(&picker, kPickerZ);
}

ScrollLayer* addPicker(Node& layout, const std::string& keyPrefix) {
    ScrollLayer* picker = ScrollLayer::create(keyPrefix);
    parkPicker(layout, *picker);
    return picker;
}

Node* takeDragObject(ScrollItem& cell) {
    Node* object = cell.getDragObject();
    if (!object) return nullptr;
    // The object must stop following the icon before the icon is removed; the autoreleased
    // reference keeps the icon alive through its removal.
    if (KXBase* base = KXBase::convertToKXBase(object)) base->followNode(nullptr);
    autoreleased(RefPtr<Node>(cell.getMovingSprite()))->removeFromParent();
    return object;
}

}  // namespace tavvy
