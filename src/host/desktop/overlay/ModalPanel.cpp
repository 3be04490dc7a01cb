/*
 * Takes input for a panel from the moment it enters the tree until it leaves, and turns it into
 * one call of the finish callback. The touch listener asks buttonUnder for the button below the
 * finger, has showPressed enlarge it, and calls finish on release; the key listener goes straight
 * to finish with the last button. Both capture a bare `this`, so onExit has to take them off the
 * dispatcher.
 */
#include "host/desktop/overlay/ModalPanel.h"

#include "engine/events/EventDispatcher.h"

namespace tavvy {
namespace {

/// Ahead of every priority that the game uses.
constexpr int kInputPriority = -1'000'000;
constexpr float kPressedScale = 1.12f;

}  // namespace

void ModalPanel::onEnter() {
    Layer::onEnter();
    for (EventListener* listener : {makeTouchListener(), makeKeyListener()}) {
        listeners_.push_back(listener);
        // Lower numbers are served first: a panel at z 2 registers at -1,000,002, ahead of one at
        // z 0 with -1,000,000. The z order is read on entry, so a later change doesn't move the
        // listeners.
        EventDispatcher::instance().addListenerWithFixedPriority(listener, kInputPriority - getLocalZOrder());
    }
}

void ModalPanel::onExit() {
    for (EventListener* listener : listeners_) EventDispatcher::instance().removeListener(listener);
    listeners_.clear();
    Layer::onExit();
}

void ModalPanel::addButton(Node* node, Size reach) { buttons_.push_back({node, reach, node->getScale()}); }

void ModalPanel::finish(int button) {
    // Leaving the parent may drop the last other reference, and the callback is still to be read
    // from this object. The exchange empties it first, so a second finish calls nothing.
    const RefPtr<ModalPanel> keepAlive(this);
    removeFromParent();
    if (const Callback callback = std::exchange(onFinished_, nullptr)) callback(button);
}

int ModalPanel::buttonUnder(const Touch* touch) const {
    for (int i = 0; i < std::ssize(buttons_); ++i) {
        const Button& button = buttons_[i];
        // The area is centred on the node's position in its parent's space, so the touch is
        // converted to that space too, and the pressed scale doesn't widen it. Where areas
        // overlap, the lower index wins.
        const Rect area(button.node->getPosition() - button.reach.center(), button.reach);
        if (area.containsPoint(button.node->getParent()->convertTouchToNodeSpace(touch))) return i;
    }
    return kNone;
}

void ModalPanel::showPressed(int button) {
    for (int i = 0; i < std::ssize(buttons_); ++i) {
        // Starts from the scale stored by addButton, so repeated calls don't pile up: 0.5 becomes
        // 0.56 and returns to 0.5.
        buttons_[i].node->setScale(buttons_[i].scale * (i == button ? kPressedScale : 1));
    }
}

EventListener* ModalPanel::makeTouchListener() {
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        showPressed(buttonUnder(touch));
        // Claims the touch even beside the buttons; otherwise it would pass on to what lies below.
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) { showPressed(buttonUnder(touch)); };
    listener->onTouchCancelled = [this](Touch*, Event*) { showPressed(kNone); };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        showPressed(kNone);
        // The release point decides, so sliding off a button cancels it.
        if (const int button = buttonUnder(touch); button != kNone) finish(button);
    };
    return listener;
}

EventListener* ModalPanel::makeKeyListener() {
    KeyListener* listener = KeyListener::create();
    listener->onKeyReleased = [this](KeyCode key, Event* event) {
        event->stopPropagation();
        if (key == KeyCode::Back && !buttons_.empty()) finish(static_cast<int>(buttons_.size()) - 1);
    };
    return listener;
}

}  // namespace tavvy
