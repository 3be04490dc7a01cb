/*
 * Tracks one finger over a layer's items and runs the callback of the item under it when it lifts.
 * The touch handlers look items up with itemAt and pass the result to select, which keeps the
 * highlighted item and selected_ in step. Items are held weakly, so one may be removed in the
 * middle of a touch.
 */
#include "engine/nodes/Menu.h"

#include "engine/events/EventDispatcher.h"
#include "engine/text/Label.h"

namespace engine {
namespace {

constexpr float kMenuFontSize = 32;
constexpr float kSelectedTextScale = 1.2f;

}  // namespace

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = engine::create<MenuItem>();
    item->setCallback(std::move(callback));
    return item;
}

MenuItem* MenuItem::createWithText(const std::string& text, Callback callback) {
    MenuItem* item = create(std::move(callback));
    Label* label = Label::createWithSystemFont(text, "", kMenuFontSize);
    item->setContentSize(label->getContentSize());
    label->setPosition(label->getContentSize().center());
    item->addChild(label);
    item->text_ = label;
    return item;
}

MenuItem::MenuItem() {
    Node::setAnchorPoint(kAnchorMiddle);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

void MenuItem::setSelected(bool selected) {
    selected_ = selected;
    if (text_) text_->setScale(selected ? kSelectedTextScale : 1);
}

void MenuItem::activate() {
    // The callback may remove this item from its menu; the reference keeps it alive until the call
    // returns.
    const RefPtr<MenuItem> self = this;
    // Running a copy lets the callback replace or clear callback_ without destroying the function
    // being run.
    if (const Callback callback = callback_; callback && enabled_) callback(this);
}

Menu* Menu::create() { return engine::create<Menu>(); }

bool Menu::init() {
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // While an item is selected, a second finger is refused and cannot move the selection.
        if (selected_) return false;
        select(itemAt(touch->getLocation()));
        return selected_ != nullptr;
    };
    // Sliding to another item selects that one, and sliding off clears the selection, so lifting
    // there activates nothing.
    listener->onTouchMoved = [this](Touch* touch, Event*) { select(itemAt(touch->getLocation())); };
    listener->onTouchCancelled = [this](Touch*, Event*) { select(nullptr); };
    listener->onTouchEnded = [this](Touch*, Event*) {
        MenuItem* chosen = selected_;
        // The selection is cleared before the callback runs, so the callback finds the menu ready
        // for a new touch.
        select(nullptr);
        if (chosen) chosen->activate();
    };
    EventDispatcher::instance().addListener(listener, this);
    return Layer::init();
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    // A hidden ancestor hides the menu as well, so the whole chain is checked, not just the menu's
    // own flag.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return nullptr;
    }
    const Vec2 point = convertToNodeSpace(worldPoint);
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        // Bounding boxes are in the menu's space, hence the converted point. Where items overlap,
        // the first in child order wins.
        if (item && item->isVisible() && item->isEnabled() && item->getBoundingBox().containsPoint(point)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (selected_) selected_->setSelected(false);
    selected_ = item;
    if (item) item->setSelected(true);
}

}  // namespace engine
