/*
 * Builds a fan from copies of a layout's parts and lets the child dress it. Blades hang on the
 * ribs and decorations hang on the blades, while user tags record which outer ribs are dressed and
 * which pendant is on. A decoration needs a picture of its blade to find an opaque spot, so
 * initBladeImageVector has to run after the blades are in place and before
 * randomPutDecorIntoBlade. Drawing takes two passes, so that decorations lie above all the ribs.
 */
#include "games/p003/DinetteLayer.h"

#include "app/Common.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "ui/AdornLayer.h"
#include "ui/Placing.h"
#include "ui/picker/ScrollItem.h"

namespace tavvy {
namespace {

constexpr int kBladeTag = 9963;
constexpr int kBladeZ = 1000;
constexpr int kBladeParticleZ = 1500;
constexpr int kPendantParticleZ = 100;

/// User tags.
constexpr float kPlainRib = 1;
constexpr float kDressedOuterRib = 6623;
constexpr float kNoPendant = -1;

/// The strip at the right that takes no taps, as the picker lies there.
constexpr float kDeafStrip = 80;
constexpr float kRingScale = 1.5f;
constexpr float kLowestDecoration = 50;
constexpr float kPendantFlightSeconds = 0.3f;
constexpr int kPendantWobbles = 2;

constexpr const char* kBladeSound = "P003:011";
constexpr const char* kPendantSound = "P003:012";

}  // namespace

DinetteLayer* DinetteLayer::create(Node* source) { return engine::create<DinetteLayer>(source); }

bool DinetteLayer::init(Node* source) {
    if (!source || !KXLayer::init()) return false;
    const Size size = source->getContentSize();
    setContentSize(size);
    centerAt(*this, {});
    noClickMoveEffect();
    setOnClick(std::bind_front(&DinetteLayer::onClickEvent, this));
    setCustomizeTouchRect({0, 0, size.width - kDeafStrip, size.height});
    // Stops at the first part that is missing, and creation fails with it.
    return initRibs(*source) && initPendant(*source) && initRings(*source);
}

// Clones the part and leaves the source as it was. The copy keeps the layer of the original, and a
// missing part is logged and gives null.
template <class Part>
Part* DinetteLayer::copyPart(const Node& source, const std::string& name) {
    Part* original = source.getChildByName<Part>(name);
    Part* copy = original ? static_cast<Part*>(original->clone(false, true)) : nullptr;
    if (!copy) {
        logError("the fan's layout lacks \"%s\"", name.c_str());
        return nullptr;
    }
    addChild(copy, original->getLocalZOrder());
    copy->saveCurrentProperties();
    return copy;
}

bool DinetteLayer::initRibs(const Node& source) {
    for (int n = kFirstRib; n <= kLastRib; ++n) {
        auto* rib = copyPart<KXSprite>(source, format("%03d", n));
        if (!rib) return false;
        rib->setTag(n);
        rib->setIgnoreAnchorPointForPosition(false);
        rib->setUserTag(kPlainRib);
        // The inner ribs start out grey and the outer two in colour.
        rib->setGrayEnabled(n >= kFirstInnerRib && n <= kLastInnerRib, true);
        // Added in rising order, which lets getBoneFromIndex turn a rib's number into an index by
        // subtraction.
        ribs_.emplace_back(rib);
    }
    return true;
}

bool DinetteLayer::initPendant(const Node& source) {
    pendant_ = copyPart<KXSkeletonAnimation>(source, "pend");
    if (!pendant_) return false;
    pendant_->setVisible(false);
    // No item has this index, so the first pendant dropped always replaces the layout's own.
    pendant_->setUserTag(kNoPendant);
    // copyPart has saved the part as visible; saving again makes hidden the state to which it is
    // restored.
    pendant_->saveCurrentProperties();
    return true;
}

bool DinetteLayer::initRings(const Node& source) {
    rings_ = {copyPart<KXSprite>(source, "circle1"), copyPart<KXSprite>(source, "circle2")};
    for (KXSprite* ring : rings_) {
        if (!ring) return false;
        ring->setVisible(false);
        // Divides out the fan's own scale, so the rings look the same size on any fan. At a fan
        // scale of 0.75 they get 2, which shows as 1.5.
        ring->setScale(kRingScale / getScaleX(), kRingScale / getScaleY());
        ring->saveCurrentProperties();
    }
    return true;
}

void DinetteLayer::onExit() {
    bladeImages_ = {};
    KXLayer::onExit();
}

// The number must lie between kFirstRib and kLastRib; it is not checked.
KXSprite* DinetteLayer::getBoneFromIndex(int rib) const { return ribs_[rib - kFirstRib]; }

// Null for a rib that has no blade yet.
Node* DinetteLayer::getBladeFromIndex(int rib) const { return getBoneFromIndex(rib)->getChildByTag(kBladeTag); }

// Removing the children takes the old blade away together with its decorations. The picture in
// bladeImages_ still shows the old blade until initBladeImageVector runs again.
void DinetteLayer::dressRib(const std::string& file, int rib) {
    KXSprite* bone = getBoneFromIndex(rib);
    bone->removeAllChildren();
    KXSprite* blade = KXSprite::createOrEmpty(file);
    blade->setAnchorPoint(kAnchorMiddleBottom);
    // With its anchor at the middle of the bottom edge, the blade stands on the foot of the rib: a
    // rib 80 wide puts it at (40, 0).
    blade->setPosition(bone->getContentSize().width / 2, 0);
    bone->addChild(blade, kBladeZ, kBladeTag);
    blade->saveCurrentProperties();
    Common::sound.play(kBladeSound);
    PUtils::playParticelFromNodeCenter("blade.plist", bone, kBladeParticleZ);
}

// True means that every inner rib now has a blade, not that this one was put on.
bool DinetteLayer::putBladeIntoBone(ScrollItem* item, int rib) {
    dressRib(item->getItemFilePath(), rib);
    for (int n = kFirstInnerRib; n <= kLastInnerRib; ++n) {
        if (!getBladeFromIndex(n)) return false;
    }
    return true;
}

// An outer rib takes the picture itself as well as a blade, and its tag is what
// isMaxFlabeCompleted looks for.
bool DinetteLayer::replaceMaxBlade(ScrollItem* item, int rib) {
    KXSprite* bone = getBoneFromIndex(rib);
    bone->loadSpriteTexture(item->getItemFilePath());
    bone->setUserTag(kDressedOuterRib);
    dressRib(item->getItemFilePath(), rib);
    return true;
}

bool DinetteLayer::isMaxFlabeCompleted() const {
    return ribs_.front()->getUserTag() == kDressedOuterRib && ribs_.back()->getUserTag() == kDressedOuterRib;
}

// Multiplies the transforms from the part up to the fan; for a blade that is the rib's times the
// blade's. The part must be the fan or lie inside it, or the recursion would run past the root.
Mat4 DinetteLayer::toFanSpace(const Node& part) const {
    return &part == this ? Mat4{} : toFanSpace(*part.getParent()) * part.getNodeToParentTransform();
}

void DinetteLayer::initBladeImageVector() {
    bladeImages_ = {};
    for (int n = kFirstRib; n <= kLastRib; ++n) {
        const Node* blade = getBladeFromIndex(n);
        if (!blade) continue;
        RenderTexture* picture = paintOffScreen(blade->getContentSize(), [&] {
            // Drawing the rib with the inverse of the blade's transform cancels both their
            // transforms, so the blade lands at the origin and fills its picture exactly.
            getBoneFromIndex(n)->visit(Director::instance().getRenderer(), toFanSpace(*blade).inversed());
        });
        if (picture) bladeImages_[n - kFirstRib] = picture->newImage();
    }
}

AdornLayer* DinetteLayer::randomPutDecorIntoBlade(ScrollItem* item) {
    if (!isReady()) return nullptr;
    // The previous rib is left out of the draw, so two decorations in a row never go to the same
    // one.
    lastDecoratedRib_ = kFirstInnerRib + PUtils::randomIntExcept(kInnerRibCount, lastDecoratedRib_ - kFirstInnerRib);
    Node* blade = getBladeFromIndex(lastDecoratedRib_);
    if (!blade) return nullptr;

    const Size size = blade->getContentSize();
    // The lowest 50 are left out: on a blade of 90 by 300 the search covers 90 by 250, starting at
    // height 50. Without an opaque spot there is no decoration.
    const std::optional<Vec2> spot = findOpaqueSpot(
        getBladeImageFromIndex(lastDecoratedRib_), {0, kLowestDecoration, size.width, size.height - kLowestDecoration});
    AdornLayer* decoration =
        spot ? AdornLayer::create(item->getItemFilePath(), DragoutType::SpriteAdornment, 1) : nullptr;
    if (!decoration) return nullptr;
    decoration->setPosition(*spot);
    // One more than the number of children, so a new decoration lies above those already there.
    blade->addChild(decoration, static_cast<int>(blade->getChildren().size()) + 1);
    return decoration;
}

// The target is converted to the space of the dragged node's parent, where the move takes place.
// The node removes itself last, as the sequence runs on it, and the item must outlive the flight
// of 0.3 seconds.
void DinetteLayer::moveDropIntoLayer(ScrollItem* item, Node* dragged) {
    stopplayCircleAni();
    dragged->runAction(sequence(moveTo(kPendantFlightSeconds, pendant_->getPositionInNode(dragged->getParent())),
                                hideNode(), call([this, item] { putDropIntoLayer(item); }), removeSelf()));
}

void DinetteLayer::putDropIntoLayer(ScrollItem* item) {
    stopplayCircleAni();
    Common::sound.play(kPendantSound);
    // Dropping the pendant that is already on changes nothing but is still celebrated.
    if (static_cast<float>(item->getItemIndex()) != pendant_->getUserTag()) replacePendant(*item);
    Common::sound.play(kWellDoneSound);
    PUtils::playNodeWaveEffect(pendant_, kPendantWobbles);
    PUtils::playParticle("magic.plist", this, pendant_->getPosition(), kPendantParticleZ);
}

void DinetteLayer::replacePendant(const ScrollItem& item) {
    KXSkeletonAnimation* fresh = KXSkeletonAnimation::createWithFile(item.getItemFilePath());
    // If the file can't be loaded, the old pendant stays.
    if (!fresh) return;
    fresh->setPosition(pendant_->getPosition());
    fresh->playAnimation("aniIdle", true);
    fresh->setUserTag(static_cast<float>(item.getItemIndex()));
    addChild(fresh, pendant_->getLocalZOrder());
    // The member points to the new pendant before the old one goes. Position and layer have to be
    // read from the old one before this.
    std::exchange(pendant_, fresh)->removeFromParent();
}

std::vector<Node*> DinetteLayer::visibleDecorations() const {
    std::vector<Node*> decorations;
    for (int n = kFirstRib; n <= kLastRib; ++n) {
        const Node* blade = getBladeFromIndex(n);
        if (!blade) continue;
        for (Node* decoration : blade->getChildren()) {
            if (decoration->isVisible()) decorations.push_back(decoration);
        }
    }
    return decorations;
}

void DinetteLayer::visit(Renderer& renderer, const Mat4& parentTransform) {
    // The second pass draws the decorations directly, so without this check they would show on a
    // hidden fan.
    if (!isVisible()) return;
    const std::vector<Node*> decorations = visibleDecorations();
    // Hides them from the normal pass, in which a later rib would cover them. Only those that were
    // visible are collected, so decorations hidden by others stay hidden.
    for (Node* decoration : decorations) decoration->setVisible(false);
    KXLayer::visit(renderer, parentTransform);

    const Mat4 transform = parentTransform * getNodeToParentTransform();
    for (Node* decoration : decorations) {
        decoration->setVisible(true);
        // Passes the transform of the blade, since the decoration's own is added by its visit.
        decoration->visit(renderer, transform * toFanSpace(*decoration->getParent()));
    }
}

}  // namespace tavvy
