#pragma once

#include <array>

#include "engine/scene/Node.h"
#include "framework/Prelude.h"

namespace tavvy {

/// A developer's node that keeps a callback for each digit key. No host reports digit keys, so none of them runs.
class KeyListener : public Node {
public:
    using Receiver = std::function<void(float seconds)>;

    /// Adds itself to `parent`.
    static KeyListener* create(Node* parent);

    using Node::init;
    bool init(Node* parent);
    void onExit() override;

    /// Replaces the key's callback; false for a key that is no digit.
    bool registeReceiver(char key, Receiver receiver);

private:
    void dispatcher(float seconds) {}

    std::array<Receiver, 10> receivers_;
};

}  // namespace tavvy
