/*
 * Searches node trees, sums up transforms along the chain of parents and moves anchors without
 * moving the picture. The upward walks end at a node without a parent, so they work on detached
 * trees too. Nodes are passed as plain pointers; the searches and upward walks accept null, but
 * the bounding-box, anchor and particle functions need a real node.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "framework/node/KXBase.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

// The node itself is never tested. Direct children come first, then each child's subtree in turn,
// so a deep match under the first child is found before a grandchild under the second.
Node* findDescendant(Node* node, const auto& matches) {
    if (!node) return nullptr;
    for (Node* child : node->getChildren()) {
        if (matches(*child)) return child;
    }
    for (Node* child : node->getChildren()) {
        if (Node* found = findDescendant(child, matches)) return found;
    }
    return nullptr;
}

/// A fraction of the node's size, in its own points.
Vec2 inPoints(const Node* node, Vec2 fraction) {
    const Size size = node->getContentSize();
    return {fraction.x * size.width, fraction.y * size.height};
}

}  // namespace

Rect KXUtils::calculateAABBInWorld(const Node* node) {
    const Rect box = node->getBoundingBox();
    // The bounding box is in the parent's space, so it is the parent's transform that leads to the
    // world, not the node's own.
    return node->getParent() ? node->getParent()->getNodeToWorldTransform().transformRect(box) : box;
}

Rect KXUtils::combineAABBInWorld(const Rect& rect, const Node* node) {
    return rect.unionWithRect(calculateAABBInWorld(node));
}

Rect KXUtils::combineAABBInWorld(const std::vector<const Node*>& nodes) {
    Rect bounds;
    // The list ends at the first null, even if nodes follow it.
    for (size_t i = 0; i < nodes.size() && nodes[i]; ++i) {
        // The first box replaces the empty rectangle instead of being joined with it, which would
        // stretch the bounds to the world's origin.
        bounds = i == 0 ? calculateAABBInWorld(nodes[i]) : combineAABBInWorld(bounds, nodes[i]);
    }
    return bounds;
}

bool KXUtils::isVisibleInParent(const Node* node) {
    while (node && node->isVisible()) node = node->getParent();
    // Null is reached only if the node and all its ancestors are visible. A null node therefore
    // counts as visible.
    return node == nullptr;
}

Node* KXUtils::findChildByTag(Node* node, int tag) {
    return findDescendant(node, [tag](const Node& each) { return each.getTag() == tag; });
}

Node* KXUtils::findChildByNameStartWith(Node* node, std::string_view prefix) {
    return findDescendant(node, [prefix](const Node& each) { return each.getName().starts_with(prefix); });
}

Vec2 KXUtils::getNodeToWorldScale(const Node* node) {
    Vec2 scale{1, 1};
    // Multiplies the scales along the way, so 2 under a parent of 0.5 gives 1. Rotation and skew
    // are left out.
    for (; node; node = node->getParent()) scale = {scale.x * node->getScaleX(), scale.y * node->getScaleY()};
    return scale;
}

float KXUtils::getNodeToWorldRotation(const Node* node) { return getNodeToWorldRotationXY(node).x; }

Vec2 KXUtils::getNodeToWorldRotationXY(const Node* node) {
    Vec2 rotation;
    // The angles are plain sums and aren't brought back into one turn: 200 under 200 gives 400.
    for (; node; node = node->getParent()) rotation += {node->getRotationSkewX(), node->getRotationSkewY()};
    return rotation;
}

void KXUtils::setNodeAnchorPoint(Node* node, Vec2 anchor) {
    const Vec2 shift = inPoints(node, anchor - node->getAnchorPoint());
    // Going from anchor (0,0) to (0.5,0.5) with size 100 by 40 and scale 2 moves the position by
    // (100,40). Rotation isn't considered; setNodeAnchorPoint2 covers that through the node's
    // transform.
    node->setPosition(node->getPosition() + Vec2{shift.x * node->getScaleX(), shift.y * node->getScaleY()});
    node->setAnchorPoint(anchor);
}

void KXUtils::setNodeAnchorPoint2(Node* node, Vec2 anchor) {
    if (!node->isIgnoreAnchorPointForPosition()) {
        // Must run before the anchor changes, because the transform depends on the old one. The
        // new position is where the new anchor point already lies in the parent.
        node->setPosition(node->getNodeToParentTransform().transformPoint(inPoints(node, anchor)));
    }
    node->setAnchorPoint(anchor);
}

void KXUtils::showScene(Scene* scene, float fadeSeconds) { Director::instance().replaceScene(scene, fadeSeconds); }

ParticleSystem* KXUtils::playParticle(const std::string& file, Node* parent, int z, bool autoRemove, bool centre,
                                      Vec2 position, float scale, float rotation) {
    ParticleSystem* system = ParticleSystem::create(file);
    if (!system) return nullptr;
    if (centre) {
        const KXBase* base = KXBase::convertToKXBase(parent);
        // Replaces the position passed in. A KXBase may have content that isn't at its own origin,
        // so its content rectangle is used.
        position = base ? base->getContentRectInNode().center() : parent->getContentSize().center();
    }
    system->setAutoRemoveOnFinish(autoRemove);
    system->setPosition(position);
    system->setScale(scale);
    system->setRotation(rotation);
    // The file name becomes the child's name, so the system can be found by it later. With
    // autoRemove the returned pointer shouldn't be kept past the end of the effect.
    parent->addChild(system, z, file);
    return system;
}

}  // namespace tavvy
