/*
 * Walks the tree to queue its drawing, and spreads colour and opacity down it. A visit multiplies
 * the parent's transform by the node's own and passes the product on to the children. Displayed
 * colour and opacity are worked out when something changes, not during the visit: the node's own
 * value is scaled by the parent's displayed one if the parent cascades, and by full white or
 * opaque otherwise.
 */
#include <algorithm>

#include "engine/render/ProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Rounds down: 128 under 128 gives 16384 / 255 = 64, while an inherited 255 leaves the own value
// as it is.
int modulate(int own, int inherited) { return own * inherited / kOpaque; }

}  // namespace

void Node::visit() { visit(Director::instance().getRenderer(), Mat4{}); }

void Node::visit(Renderer& renderer, const Mat4& parentTransform) {
    // Hides the whole subtree. The transform isn't touched, so a change made while hidden is still
    // flagged when the node is shown again.
    if (!visible_) return;
    const Mat4 transform = updateTransform(parentTransform);
    visitChildrenBehind(renderer, transform);
    // The mask holds back only the node's own picture; its children are visited regardless.
    if (isSeenByCamera()) {
        renderer.beginDrawing();
        draw(renderer, transform);
    }
    visitChildrenInFront(renderer, transform);
}

Mat4 Node::updateTransform(const Mat4& parentTransform) {
    transformChanged_ = false;
    return parentTransform * getNodeToParentTransform();
}

void Node::visitChildrenBehind(Renderer& renderer, const Mat4& transform) {
    sortAllChildren();
    for (const auto& child : children_) {
        // Sorting has put the negative z first, so the first child without one ends the search.
        if (child->localZ_ >= 0) break;
        child->visit(renderer, transform);
    }
}

void Node::visitChildrenInFront(Renderer& renderer, const Mat4& transform) {
    // Drawing the node may have reordered its children; if not, this costs one flag test.
    sortAllChildren();
    for (const auto& child : children_) {
        if (child->localZ_ >= 0) child->visit(renderer, transform);
    }
}

void Node::setColor(Color3B color) {
    color_ = color;
    refreshDisplayedColor();
}

void Node::setOpacity(int opacity) {
    // Clamped before it is narrowed to a byte: 300 becomes 255 instead of wrapping round to 44.
    opacity_ = std::clamp<int>(opacity, 0, kOpaque);
    refreshDisplayedOpacity();
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (std::exchange(cascadesColor_, enabled) == enabled) return;
    enabled ? refreshDisplayedColor() : disableCascadeColor();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (std::exchange(cascadesOpacity_, enabled) == enabled) return;
    enabled ? refreshDisplayedOpacity() : disableCascadeOpacity();
}

void Node::refreshDisplayedColor() {
    updateDisplayedColor(parent_ && parent_->cascadesColor_ ? parent_->displayedColor_ : kWhite);
}

void Node::refreshDisplayedOpacity() {
    updateDisplayedOpacity(parent_ && parent_->cascadesOpacity_ ? parent_->displayedOpacity_ : kOpaque);
}

void Node::updateDisplayedColor(Color3B parentColor) {
    displayedColor_ = {modulate(color_.r, parentColor.r), modulate(color_.g, parentColor.g),
                       modulate(color_.b, parentColor.b)};
    updateColor();
    // The spreading ends at a node that doesn't cascade, as nothing below it depends on the colour
    // passed in.
    if (!cascadesColor_) return;
    for (const auto& child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    displayedOpacity_ = modulate(opacity_, parentOpacity);
    updateColor();
    if (!cascadesOpacity_) return;
    for (const auto& child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::disableCascadeColor() {
    // White is the neutral factor, so the children show their own colours again and pass them on
    // if they cascade.
    for (const auto& child : children_) child->updateDisplayedColor(kWhite);
}

void Node::disableCascadeOpacity() {
    for (const auto& child : children_) child->updateDisplayedOpacity(kOpaque);
}

void Node::setProgramState(ProgramState* state) { programState_ = state; }

void Node::setCameraMask(unsigned short mask, bool applyToChildren) {
    cameraMask_ = mask;
    if (!applyToChildren) return;
    // Replaces whatever masks the descendants had; children added later keep their own.
    for (const auto& child : children_) child->setCameraMask(mask, true);
}

}  // namespace engine
