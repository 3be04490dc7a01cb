#pragma once

#include "framework/node/KXBase.h"

namespace tavvy {

/// An engine node class joined with the mix-in. It listens for touches while it is in the scene.
template <class EngineNode>
class KXCarrier : public EngineNode, public KXBase {
public:
    KXCarrier() : KXBase(static_cast<Node&>(*this)) {}
    /// For an engine node that is constructed from something.
    template <class Source>
    explicit KXCarrier(Source source) : EngineNode(std::move(source)), KXBase(static_cast<Node&>(*this)) {}

    void onEnter() override {
        doOnEnter();
        EngineNode::onEnter();
    }
    void onExit() override {
        doOnExit();
        EngineNode::onExit();
    }
};

/// A carrier that cascades colour and opacity and can hold a protected node: decoration that is no child, so that
/// searches, content rectangles and look changes miss it. It is drawn between the negative-z children and the others.
///
/// Exists for Layer and Sprite.
template <class EngineNode>
class KXDecoratedCarrier : public KXCarrier<EngineNode> {
public:
    KXDecoratedCarrier();

    bool hasProtectedNode() const { return protectedNode_ != nullptr; }
    /// Made on first use. Its children are placed in the carrier's own space.
    Node* getProtectedNode();

    using Node::visit;
    void visit(Renderer& renderer, const Mat4& parentTransform) override;
    void visitProtectedNode(Renderer& renderer, const Mat4& parentTransform);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void updateDisplayedColor(Color3B parentColor) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void disableCascadeColor() override;
    void disableCascadeOpacity() override;
    void setCameraMask(unsigned short mask, bool applyToChildren = true) override;

protected:
    /// Gives `copy` copies of the decoration and of the children.
    void cloneContentTo(KXDecoratedCarrier& copy, bool copyTouch, bool deep) const;

private:
    RefPtr<Node> protectedNode_;
};

}  // namespace tavvy
