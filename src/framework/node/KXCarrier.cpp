/*
 * Keeps one extra node, the protected node, in step with its carrier. The node is in no child
 * list, so the passes over the children don't reach it. The overrides for entering, leaving,
 * colour, opacity and camera therefore run the base version first and then hand the call on.
 * getProtectedNode makes the node late, and the other methods skip it while it is null.
 */
#include "framework/node/KXCarrier.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

namespace tavvy {

template <class EngineNode>
KXDecoratedCarrier<EngineNode>::KXDecoratedCarrier() {
    this->setCascadeOpacityEnabled(true);
    this->setCascadeColorEnabled(true);
}

template <class EngineNode>
Node* KXDecoratedCarrier<EngineNode>::getProtectedNode() {
    if (protectedNode_) return protectedNode_;

    protectedNode_ = makeRef<Node>();
    protectedNode_->setCascadeColorEnabled(true);
    protectedNode_->setCascadeOpacityEnabled(true);
    // It catches up with what the carrier has been through.
    protectedNode_->updateDisplayedColor(this->getDisplayedColor());
    protectedNode_->updateDisplayedOpacity(this->getDisplayedOpacity());
    // A node made while the carrier is on screen has missed both calls, so it gets them here, in
    // their usual order.
    if (this->isRunning()) {
        protectedNode_->onEnter();
        protectedNode_->onEnterTransitionDidFinish();
    }
    return protectedNode_;
}

template <class EngineNode>
void KXDecoratedCarrier<EngineNode>::visit(Renderer& renderer, const Mat4& parentTransform) {
    if (protectedNode_) {
        visitProtectedNode(renderer, parentTransform);
    } else {
        EngineNode::visit(renderer, parentTransform);
    }
}

template <class EngineNode>
void KXDecoratedCarrier<EngineNode>::visitProtectedNode(Renderer& renderer, const Mat4& parentTransform) {
    if (!this->isVisible() || !this->isSeenByCamera()) return;
    const Mat4 transform = this->updateTransform(parentTransform);
    // Sorting comes before the two child passes, which split the list by z order.
    this->sortAllChildren();
    this->visitChildrenBehind(renderer, transform);
    this->draw(renderer, transform);
    // The carrier's transform is passed as the parent's. A child at z -1 ends up under the
    // carrier's own picture, a child at z 0 over the decoration.
    if (protectedNode_) protectedNode_->visit(renderer, transform);
    this->visitChildrenInFront(renderer, transform);
}

template <class EngineNode>
void KXDecoratedCarrier<EngineNode>::onEnter() {
    KXCarrier<EngineNode>::onEnter();
    // Code that runs inside the base call may make the node, and getProtectedNode then enters it
    // if the carrier already runs. The check prevents a second onEnter.
    if (protectedNode_ && !protectedNode_->isRunning()) protectedNode_->onEnter();
}

template <class EngineNode>
void KXDecoratedCarrier<EngineNode>::onEnterTransitionDidFinish() {
    EngineNode::onEnterTransitionDidFinish();
    if (protectedNode_) protectedNode_->onEnterTransitionDidFinish();
}

template <class EngineNode>
void KXDecoratedCarrier<EngineNode>::onExitTransitionDidStart() {
    EngineNode::onExitTransitionDidStart();
    if (protectedNode_) protectedNode_->onExitTransitionDidStart();
}

template <class EngineNode>
void KXDecoratedCarrier<EngineNode>::onExit() {
    KXCarrier<EngineNode>::onExit();
    if (protectedNode_) protectedNode_->onExit();
}

template <class EngineNode>
void KXDecoratedCarrier<EngineNode>::cleanup() {
    EngineNode::cleanup();
    if (protectedNode_) protectedNode_->cleanup();
}

template <class EngineNode>
void KXDecoratedCarrier<EngineNode>::updateDisplayedColor(Color3B parentColor) {
    EngineNode::updateDisplayedColor(parentColor);
    // Passes on the carrier's displayed colour, not `parentColor`, so that the carrier's own tint
    // counts too. The base call has to come first, because it works that colour out.
    if (protectedNode_) protectedNode_->updateDisplayedColor(this->getDisplayedColor());
}

template <class EngineNode>
void KXDecoratedCarrier<EngineNode>::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    EngineNode::updateDisplayedOpacity(parentOpacity);
    if (protectedNode_) protectedNode_->updateDisplayedOpacity(this->getDisplayedOpacity());
}

template <class EngineNode>
void KXDecoratedCarrier<EngineNode>::disableCascadeColor() {
    EngineNode::disableCascadeColor();
    if (protectedNode_) protectedNode_->updateDisplayedColor(kWhite);
}

template <class EngineNode>
void KXDecoratedCarrier<EngineNode>::disableCascadeOpacity() {
    EngineNode::disableCascadeOpacity();
    if (protectedNode_) protectedNode_->updateDisplayedOpacity(kOpaque);
}

template <class EngineNode>
void KXDecoratedCarrier<EngineNode>::setCameraMask(unsigned short mask, bool applyToChildren) {
    EngineNode::setCameraMask(mask, applyToChildren);
    if (protectedNode_) protectedNode_->setCameraMask(mask, applyToChildren);
}

template <class EngineNode>
void KXDecoratedCarrier<EngineNode>::cloneContentTo(KXDecoratedCarrier& copy, bool copyTouch, bool deep) const {
    // Tests the field first, so that a source without decoration doesn't make the copy create an
    // empty node.
    if (protectedNode_) KXBase::cloneSubNodes(protectedNode_, copy.getProtectedNode(), copyTouch, deep);
    KXBase::cloneSubNodes(this, &copy, copyTouch, deep);
}

// The bodies are only in this file, so a carrier of another engine class needs its own line here
// to link.
template class KXDecoratedCarrier<Layer>;
template class KXDecoratedCarrier<Sprite>;

}  // namespace tavvy
