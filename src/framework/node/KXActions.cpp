/*
 * Builds steps for action sequences from small callbacks, and a delay of random length. Show and
 * hide keep the node they were made with, while the steps for order, enabling and tag act on the
 * target they run on. Those for enabling and tag first convert the target to KXBase and skip one
 * that isn't.
 */
#include "framework/node/KXActions.h"

#include "framework/node/KXBase.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

constexpr float kDelayStepsPerSecond = 10000;

ActionPtr setVisible(const WeakPtr<Node>& node, bool visible) {
    // Captures a copy of the weak pointer, so the action doesn't keep the node alive and can tell
    // when it is gone.
    return call([node, visible] {
        if (node) node->setVisible(visible);
    });
}

ActionPtr callWithBase(std::function<void(KXBase&)> function) {
    return callWithNode([function = std::move(function)](Node* target) {
        if (KXBase* base = KXBase::convertToKXBase(target)) function(*base);
    });
}

}  // namespace

ActionPtr KXActionShow::create(Node* node) { return setVisible(node, true); }

ActionPtr KXActionHide::create(Node* node) { return setVisible(node, false); }

ActionPtr KXActionSetZOrder::create(int zOrder) {
    return callWithNode([zOrder](Node* target) { target->setLocalZOrder(zOrder); });
}

ActionPtr KXActionSetEnabled::create(bool enabled, bool recursive) {
    return callWithBase([enabled, recursive](KXBase& target) { target.setEnabled(enabled, recursive); });
}

ActionPtr KXActionSetUserTag::create(float tag) {
    return callWithBase([tag](KXBase& target) { target.setUserTag(tag); });
}

ActionPtr KXActionStopEffect::create(int audioId) {
    return call([audioId] { KXUtils::stopEffect(audioId); });
}

RefPtr<KXActionDelayTimeRandom> KXActionDelayTimeRandom::create(float minimum, float maximum) {
    return makeRef<KXActionDelayTimeRandom>(minimum, maximum);
}

KXActionDelayTimeRandom::KXActionDelayTimeRandom(float minimum, float maximum) : minimum_(minimum), maximum_(maximum) {
    // Gives the action a valid duration before its first start, which then draws another.
    setDuration(getNewDuration());
}

float KXActionDelayTimeRandom::getNewDuration() const {
    // Draws in whole steps of a ten-thousandth of a second. From 1 to 3 seconds there are 20000
    // steps, and a draw of 5000 gives 1.5 seconds.
    const int steps = KXUtils::randomInt(static_cast<int>((maximum_ - minimum_) * kDelayStepsPerSecond));
    return minimum_ + static_cast<float>(steps) / kDelayStepsPerSecond;
}

void KXActionDelayTimeRandom::startWithTarget(Node*) { setDuration(getNewDuration()); }

}  // namespace tavvy
