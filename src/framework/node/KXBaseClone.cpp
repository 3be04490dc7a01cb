// Copying nodes with their settings and children.

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/NineSliceSprite.h"
#include "framework/node/KXBase.h"

namespace tavvy {
namespace {

// Writes the two skews one by one, so a node whose X and Y rotation differ keeps both. Content
// size and z-order are not carried here: the copyOf overloads set the size where a kind of node
// needs it, and the z-order goes in with addChild.
void copyPlacement(const Node& from, Node& to) {
    to.setScale(from.getScaleX(), from.getScaleY());
    to.setRotationSkewX(from.getRotationSkewX());
    to.setRotationSkewY(from.getRotationSkewY());
    to.setAnchorPoint(from.getAnchorPoint());
    to.setPosition(from.getPosition());
    to.setVisible(from.isVisible());
}

// A sprite may have no texture; its copy then starts as an empty sprite instead of handing a null
// texture to createWithTexture.
Sprite* spriteOf(Texture* texture) { return texture ? Sprite::createWithTexture(texture) : Sprite::create(); }

Node* copyOf(const Sprite& sprite) {
    Sprite* copy = spriteOf(sprite.getTexture());
    copy->setBlendFunc(sprite.getBlendFunc());
    return copy;
}

Node* copyOf(const NineSliceSprite& sprite) {
    NineSliceSprite* copy = NineSliceSprite::create();
    copy->initWithSprite(spriteOf(sprite.getTexture()));
    // Insets and size follow initWithSprite, so the source's values have the last word over
    // whatever the initialisation derived from the picture.
    copy->setCapInsets(sprite.getCapInsets());
    copy->setContentSize(sprite.getContentSize());
    copy->setSlicingEnabled(sprite.isSlicingEnabled());
    return copy;
}

Node* copyOf(const LayerColor& layer) {
    // A gradient is a LayerColor too, so it has to be recognised first. Built as a plain
    // LayerColor it would lose its end colour, end opacity and direction.
    const auto* gradient = dynamic_cast<const LayerGradient*>(&layer);
    LayerColor* copy = gradient ? LayerGradient::create(Color4B(gradient->getStartColor(), gradient->getStartOpacity()),
                                                        Color4B(gradient->getEndColor(), gradient->getEndOpacity()),
                                                        gradient->getVector())
                                : LayerColor::create(Color4B(layer.getColor(), layer.getOpacity()));
    copy->setContentSize(layer.getContentSize());
    copy->setIgnoreAnchorPointForPosition(layer.isIgnoreAnchorPointForPosition());
    return copy;
}

/// Without its children. Null for any node that isn't a plain picture.
Node* copyPicture(const Node& node) {
    Node* copy = nullptr;
    // The three tests run one after another without else, so if a node passes more than one, the
    // last match decides which copy is returned.
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) copy = copyOf(*sprite);
    if (const auto* sliced = dynamic_cast<const NineSliceSprite*>(&node)) copy = copyOf(*sliced);
    if (const auto* layer = dynamic_cast<const LayerColor*>(&node)) copy = copyOf(*layer);
    if (copy) {
        copyPlacement(node, *copy);
        copy->setScale(node.getScale());
    }
    return copy;
}

}  // namespace

// The copy appears where this node appears, though under another parent: placement is converted
// through world space and overwrites what clone() copied. With `node` unscaled, unrotated and its
// origin at world (100, 50), a source at world (300, 200) gives a copy at (200, 150). `node` must
// not be null; the result is null if clone() gives nothing.
KXBase* KXBase::cloneToNode(Node* node, int zOrder, bool copyTouch, bool deep) {
    KXBase* copy = clone(copyTouch, deep);
    if (!copy) return nullptr;

    const Vec2 scale = getScaleInNode(node);
    copy->carrier_.setPosition(getPositionInNode(node));
    copy->carrier_.setRotation(getRotationInNode(node));
    copy->carrier_.setScale(scale.x, scale.y);
    node->addChild(&copy->carrier_, zOrder == kOwnZOrder ? carrier_.getLocalZOrder() : zOrder);
    return copy;
}

void KXBase::cloneSubNodes(const Node* from, Node* to, bool copyTouch, bool deep) {
    // Walks its own copy of the child list, so a change to the children while cloning can't upset
    // the loop.
    for (Node* child : RefVector<Node>(from->getChildren())) {
        Node* copy = nullptr;
        // Framework children are cloned whatever `deep` says and get the flag passed on. Plain
        // pictures are copied only when `deep` is set, and a child that yields no copy is left
        // out.
        if (KXBase* base = convertToKXBase(child)) {
            if (const KXBase* baseCopy = base->clone(copyTouch, deep)) copy = baseCopy->nodeInstance();
        } else if (deep) {
            copy = copyPicture(*child);
        }
        // Neither copyProperties nor copyPicture sets z-order or tag, so both are handed over
        // here.
        if (copy) to->addChild(copy, child->getLocalZOrder(), child->getTag());
    }
}

void KXBase::copyProperties(const KXBase* from, KXBase* to, bool copyTouch) {
    if (copyTouch) {
        to->copyCallbacksFrom(*from);
        to->copyTouchSettingsFrom(*from);
    }
    // An empty source string leaves the target's own string in place.
    if (!from->userString_.empty()) to->userString_ = from->userString_;
    copyPlacement(from->carrier_, to->carrier_);
    to->carrier_.setName(from->carrier_.getName());

    if (from->touchArea_.custom) to->setCustomizeTouchRect(from->touchArea_.rect, from->touchArea_.inNodeSpace);
    // Has to be in place before setIsSelected, which goes through setEffect and showLook and swaps
    // the picture by this very look.
    to->selectedLook_ = {.separator = from->selectedLook_.separator, .suffix = from->selectedLook_.suffix};
    to->setIsSelected(from->selected_);
    // Only now, so that being copied doesn't count as being selected.
    if (copyTouch) to->callbacks_.selected = from->callbacks_.selected;

    to->relativeMove_ = from->relativeMove_;
    to->enabled_ = from->enabled_;
    to->invisibleTouchAble_ = from->invisibleTouchAble_;
    to->userTag_ = from->userTag_;
}

// The `selected` callback is left out on purpose: copyProperties adds it after its call to
// setIsSelected.
void KXBase::copyCallbacksFrom(const KXBase& from) {
    setOnTouchAble(from.callbacks_.touchAble);
    setOnClick(from.callbacks_.click);
    setOnDoubleClick(from.callbacks_.doubleClick);
    setOnWillMoveTo(from.callbacks_.willMoveTo);
    setOnMoving(from.callbacks_.moving);
    setOnMoveEnded(from.callbacks_.moveEnded);
    setOnTouchEnded(from.callbacks_.touchEnded);
}

// Writes the fields directly, not through the setters, because those have side effects.
// setZoomAble(true), for one, also switches clicking on, so a source that zooms but isn't
// clickable would come out clickable.
void KXBase::copyTouchSettingsFrom(const KXBase& from) {
    clickAble_ = from.clickAble_;
    moveAble_ = from.moveAble_;
    horizontalMove_ = from.horizontalMove_;
    verticalMove_ = from.verticalMove_;
    zoomAble_ = from.zoomAble_;
    rotateAble_ = from.rotateAble_;
    zoomMinScale_ = from.zoomMinScale_;
    zoomMaxScale_ = from.zoomMaxScale_;
    touchPriority_ = from.touchPriority_;
    swallowsTouches_ = from.swallowsTouches_;
    effect_ = from.effect_;
}

}  // namespace tavvy
