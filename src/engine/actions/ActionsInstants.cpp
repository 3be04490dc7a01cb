/*
 * Makes each instant action from a `Call`, which wraps a function that receives the target node.
 * `InstantAction::step` calls `update` once a run, and that runs the function.
 */
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

class Call : public Copyable<Call, InstantAction> {
public:
    explicit Call(std::function<void(Node*)> function) : function_(std::move(function)) {}

    void update(float) override {
        if (function_) function_(getTarget());
    }

private:
    std::function<void(Node*)> function_;
};

}  // namespace

ActionPtr callWithNode(std::function<void(Node*)> function) { return makeRef<Call>(std::move(function)); }

ActionPtr call(std::function<void()> function) {
    // Wrapping an empty function in the lambda would hide that it is empty, and calling it would
    // throw. Passing null on lets the test in `Call::update` catch it.
    if (!function) return callWithNode(nullptr);
    return callWithNode([function = std::move(function)](Node*) { function(); });
}

ActionPtr showNode() {
    return callWithNode([](Node* node) { node->setVisible(true); });
}

ActionPtr hideNode() {
    return callWithNode([](Node* node) { node->setVisible(false); });
}

ActionPtr place(Vec2 position) {
    return callWithNode([position](Node* node) { node->setPosition(position); });
}

ActionPtr removeSelf(bool cleanup) {
    return callWithNode([cleanup](Node* node) { node->removeFromParent(cleanup); });
}

}  // namespace engine
