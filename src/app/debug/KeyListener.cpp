/*
 * Attaches itself to its parent while initialising, and files callbacks by digit.
 */
#include "app/debug/KeyListener.h"

namespace tavvy {

KeyListener* KeyListener::create(Node* parent) { return engine::create<KeyListener>(parent); }

bool KeyListener::init(Node* parent) {
    if (!parent || !Node::init()) return false;
    schedule(&KeyListener::dispatcher);
    parent->addChild(this);
    return true;
}

void KeyListener::onExit() {
    unschedule(&KeyListener::dispatcher);
    Node::onExit();
}

bool KeyListener::registeReceiver(char key, Receiver receiver) {
    if (key < '0' || key > '9') return false;
    // Digit characters are consecutive, so '7' goes to index 7; the test above keeps the index
    // within the ten places.
    receivers_[key - '0'] = std::move(receiver);
    return true;
}

}  // namespace tavvy
