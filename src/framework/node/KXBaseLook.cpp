// How a node shows that it is touched, selected or greyed.

#include "framework/node/KXBase.h"
#include "framework/node/shader/KXSpriteShaderEffects.h"

namespace tavvy {
namespace {

constexpr std::uint8_t kPresetEffectOpacity = 180;

void drawInGray(Node& node, bool gray) {
    node.setProgramState(gray ? ProgramState::create(KXSpriteShaderGray::getShader()) : nullptr);
}

}  // namespace

// The two nulls differ: a null separator becomes empty, while a null suffix keeps the one set
// before.
void KXBase::Look::set(const char* newSeparator, const char* newSuffix) {
    separator = newSeparator ? newSeparator : "";
    if (newSuffix) suffix = newSuffix;
}

void KXBase::setSelectedSpriteSuffix(const char* separator, const char* suffix, bool async) {
    selectedLook_.set(separator, suffix);
    selectedLook_.async = async;
}

void KXBase::setDisabledSpriteSuffix(const char* separator, const char* suffix) {
    disabledLook_.set(separator, suffix);
}

void KXBase::showLook(const Look& look, bool on) {
    // Lets setEffect call this for nodes that have no such look; they keep their picture.
    if (!look.exists()) return;
    if (on) {
        loadSpriteTextureAddSuffix(look.separator, look.suffix, look.async);
    } else {
        loadSpriteTextureRemoveSuffix(look.separator, look.async);
    }
}

// A touch shows if the node can be clicked or moved and that ability has its effect switched on. A
// picture to swap to counts for either ability, even with both effect flags off.
bool KXBase::showsTouchLook() const {
    const bool swapsPicture = selectedLook_.exists();
    return (clickAble_ && (effect_.onClick || swapsPicture)) || (moveAble_ && (effect_.onMove || swapsPicture));
}

void KXBase::setEffect(bool on) {
    showLook(selectedLook_, on);
    // Switching off sets white and full opacity; it doesn't bring back an earlier tint or fade.
    // Touch code passes `selected_` when a touch ends, so a selected node keeps its look.
    if (effect_.tints) setColorAndChildren(on ? effect_.color : kWhite);
    if (effect_.fades) setOpacityAndChildren(on ? effect_.opacity : kOpaque);
}

void KXBase::noClickMoveEffect() {
    effect_ = {.onClick = false, .onMove = false, .tints = false, .fades = false, .color = kWhite, .opacity = kOpaque};
}

// Only the opacity is named, so the other settings fall back to their declared defaults.
void KXBase::defaultClickMoveEffect() { effect_ = {.opacity = kPresetEffectOpacity}; }

// Runs the effect and the event even if the value is unchanged.
void KXBase::setIsSelected(bool selected) {
    selected_ = selected;
    setEffect(selected);
    doEventSelected(&carrier_, selected);
}

void KXBase::setOpacityAndChildren(std::uint8_t opacity) {
    carrier_.setOpacity(opacity);
    // With cascading on, the engine hands the opacity down itself. Otherwise framework children
    // pass it on in turn, while a plain child gets it without its own children.
    // setColorAndChildren follows the same pattern.
    if (carrier_.isCascadeOpacityEnabled()) return;
    for (Node* child : carrier_.getChildren()) {
        if (KXBase* base = convertToKXBase(child)) {
            base->setOpacityAndChildren(opacity);
        } else {
            child->setOpacity(opacity);
        }
    }
}

void KXBase::setColorAndChildren(Color3B color) {
    carrier_.setColor(color);
    if (carrier_.isCascadeColorEnabled()) return;
    for (Node* child : carrier_.getChildren()) {
        if (KXBase* base = convertToKXBase(child)) {
            base->setColorAndChildren(color);
        } else {
            child->setColor(color);
        }
    }
}

void KXBase::setGrayEnabled(bool gray, bool recursive) {
    // The exchange stores the new state and tells whether it changed, so the shader is replaced
    // only on a real change. The children are visited either way, as their state may differ from
    // this node's.
    if (std::exchange(gray_, gray) != gray) drawInGray(carrier_, gray);
    if (!recursive) return;
    for (Node* child : carrier_.getChildren()) {
        if (KXBase* base = convertToKXBase(child)) {
            base->setGrayEnabled(gray, true);
        } else if (dynamic_cast<Sprite*>(child)) {
            drawInGray(*child, gray);
        }
    }
}

}  // namespace tavvy
