/*
 * Wraps a clone of a sprite in a layer of the same size; create returns null if the node isn't a
 * KXSprite or the clone fails.
 */
#include "games/p007/DonutsLayer.h"

#include "framework/node/KXSprite.h"

namespace tavvy {
namespace {

constexpr int kCopyZ = 1;

}  // namespace

DonutsLayer* DonutsLayer::create(Node* node) {
    const RefPtr<DonutsLayer> layer = makeRef<DonutsLayer>();
    return layer->init(node) ? autoreleased(layer) : nullptr;
}

bool DonutsLayer::init(Node* node) {
    auto* sprite = dynamic_cast<KXSprite*>(node);
    if (!sprite || !KXLayer::init()) return false;
    auto* copy = dynamic_cast<KXSprite*>(sprite->clone(false, true));
    if (!copy) return false;
    setContentSize(sprite->getContentSize());
    setAnchorPoint(kAnchorMiddle);
    // With the anchor respected, a position given to this layer places its middle.
    setIgnoreAnchorPointForPosition(false);
    copy->setPosition(getContentSize().center());
    addChild(copy, kCopyZ);
    return true;
}

}  // namespace tavvy
