/*
 * Shows a saved photo in a clipped viewer that pans and zooms, beside a share and a close button.
 * The dialog loads its layout, swaps the "photo" node for a `ZoomPhotoLayer` and then wires the
 * buttons. In the viewer, the single-touch events and the multi-touch callbacks share `grip_`: a
 * second finger turns the pan into a pinch, and lifting a finger ends it. Pans and zooms are
 * tested with `checkLayerInView` before they are applied, and one that would uncover the move area
 * is dropped.
 */
#include "ui/dialogs/ShowPhotoDialog.h"

#include <algorithm>

#include "app/BuildSettings.h"
#include "app/Common.h"
#include "app/GameManager.h"
#include "app/VisibleRect.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "ui/Placing.h"
#include "ui/dialogs/SavePhotoDialog.h"

namespace tavvy {
namespace {

constexpr float kMinZoom = 0.75f;
constexpr float kMaxZoom = 1.6f;
constexpr float kMoveMargin = 15;
/// The frame's window is this much narrower than the layout's picture on the left, and wider on the right.
constexpr float kClipInset = 10;
constexpr float kClipOverhang = 1;

std::string photoPath(int slot) { return GameManager::savedFilePath(GameManager::getShowPhotosFileFromIndex(slot)); }

}  // namespace

ZoomPhotoLayer* ZoomPhotoLayer::create(int slot) { return engine::create<ZoomPhotoLayer>(slot); }

bool ZoomPhotoLayer::init(int slot) {
    KXSprite* photo = KXSprite::create(photoPath(slot));
    if (!photo || !KXLayer::init()) return false;
    setContentSize(photo->getContentSize());
    // The anchor has to count for the position, because `tryZoom` moves it and `checkLayerInView`
    // reckons from it.
    setIgnoreAnchorPointForPosition(false);
    photo->setPosition(getContentSize().center());
    addChild(photo);

    setMoveAble(true);
    setZoomAble(true);
    setZoomMinScale(kMinZoom);
    setZoomMaxScale(kMaxZoom);
    setTouchSwallowsTouches(false);
    noClickMoveEffect();
    return true;
}

bool ZoomPhotoLayer::checkLayerInView(Vec2 position, float scale) const {
    // The rectangle the photo would cover in the parent's space. A photo of 1024 by 768 at scale
    // 0.75, anchored in the middle at (400, 300), spans (16, 12) to (784, 588). Both rectangles
    // are upright, so testing two opposite corners of the move area is enough.
    const Rect photo{position - getAnchorPointInPoints() * scale, getContentSize() * scale};
    return photo.containsPoint(moveArea_.origin) && photo.containsPoint({moveArea_.getMaxX(), moveArea_.getMaxY()});
}

bool ZoomPhotoLayer::doEventTouchAble(Node*, KXTouchEvent* event) {
    return !grip_.twoFingerActive && getClipArea().containsPoint(locationInParent(event->touch));
}

bool ZoomPhotoLayer::doEventWillMoveTo(Node*, KXTouchEvent* event) {
    // The layer is moved here, not through the return value, which is false in both cases. A
    // refused move leaves it where it was.
    if (!grip_.twoFingerActive && checkLayerInView(event->location, getScale())) setPosition(event->location);
    return false;
}

void ZoomPhotoLayer::doEventTouchEnded(Node* node, KXTouchEvent* event) {
    endPinch();
    KXLayer::doEventTouchEnded(node, event);
}

void ZoomPhotoLayer::touchesBegan(const std::vector<Touch*>& touches, Event*) {
    // A pinch needs a first finger already holding the layer. The second must have another id and
    // must also start inside the clip area.
    if (!grip_.touching || !(isZoomAble() || isRotateAble())) return;
    const auto second = std::ranges::find_if(touches, [this](Touch* t) { return t->getId() != grip_.touchId; });
    if (second == touches.end() || !getClipArea().containsPoint(locationInParent(*second))) return;
    grip_.secondTouchId = (*second)->getId();
    grip_.twoFingerActive = true;
}

void ZoomPhotoLayer::touchesMoved(const std::vector<Touch*>& touches, Event*) {
    const auto second = std::ranges::find(touches, grip_.secondTouchId, &Touch::getId);
    if (!grip_.twoFingerActive || grip_.forcedEnd || second == touches.end()) return;
    const float distance = (*second)->getLocation().distance(grip_.lastWorldLocation);
    const float previous = std::exchange(pinchDistance_, distance);
    // The first move of a pinch only records the distance, as there is nothing yet to compare it
    // with.
    if (previous == 0) return;

    // In a window 1024 wide, fingers that spread from 200 to 251.2 points give a growth of 1.1. A
    // scale of 1.5 would become 1.65 and is held at 1.6.
    const float growth = 1 + 2 * (distance - previous) / VisibleRect::getWinsize().width;
    const float scale = std::clamp(getScale() * growth, kMinZoom, kMaxZoom);
    const Vec2 between = (*second)->getLocation().midpoint(grip_.lastWorldLocation);
    const Vec2 pivot = convertToNodeSpace(between);
    // Zooms about the point between the fingers, given as a fraction of the layer's size. If that
    // would uncover an edge, the second try pins the corner on the fingers' side: for a midpoint
    // of (700, 200) and a centre of (512, 384) the anchor is (1, 0), the lower right. If both
    // fail, the scale stays.
    if (tryZoom({pivot.x / getContentSize().width, pivot.y / getContentSize().height}, scale)) return;
    tryZoom({between.x > VisibleRect::center().x, between.y > VisibleRect::center().y}, scale);
}

bool ZoomPhotoLayer::tryZoom(Vec2 anchor, float scale) {
    // The anchor must be set before the test, which depends on it. It stays changed when the zoom
    // is refused, until `endPinch` returns it to the middle.
    KXUtils::setNodeAnchorPoint(this, anchor);
    if (!checkLayerInView(getPosition(), scale)) return false;
    stopAllActions();
    setScale(scale);
    return true;
}

void ZoomPhotoLayer::touchesEnded(const std::vector<Touch*>&, Event*) { endPinch(); }

void ZoomPhotoLayer::endPinch() {
    KXUtils::setNodeAnchorPoint(this, kAnchorMiddle);
    grip_.twoFingerActive = false;
    // Otherwise the next pinch would be compared with the last distance of this one, and the photo
    // would jump in size.
    pinchDistance_ = 0;
}

ShowPhotoDialog* ShowPhotoDialog::create(const std::string& file, int slot) {
    return engine::create<ShowPhotoDialog>(file, slot);
}

bool ShowPhotoDialog::init(const std::string& file, int slot) {
    if (!initFromJsonFile(file)) return false;
    initPhotosFromSaved(slot);
    initButtonEvent();
    return true;
}

// Without a photo the layout's own picture stays.
void ShowPhotoDialog::initPhotosFromSaved(int slot) {
    slot_ = slot;
    const KXSprite* place = getLayerJson()->getSubSprite("photo");
    ZoomPhotoLayer* viewer = ZoomPhotoLayer::create(slot);
    if (!place || !viewer) return;
    const Size size = place->getContentScaleSize();
    const Vec2 corner = place->getPosition() - size.center();
    viewer->setPosition(place->getPosition());
    viewer->setLocalZOrder(place->getLocalZOrder());
    // Given in the parent's space, as the touch tests expect. A picture with its corner at x = 100
    // and a width of 600 is clipped from 110 to 701.
    viewer->setClipArea({corner.x + kClipInset, corner.y, size.width - kClipInset + kClipOverhang, size.height}, true);
    viewer->setClipEnabled(true);
    viewer->setMoveArea(
        {corner.x - kMoveMargin, corner.y - kMoveMargin, size.width + 2 * kMoveMargin, size.height + 2 * kMoveMargin});
    viewer->setScale(kMinZoom);
    getLayerJson()->replaceSubNode("photo", viewer, false);
}

void ShowPhotoDialog::initButtonEvent() {
    if (KXSprite* cancel = getLayerJson()->getSubSprite("cancle")) {
        cancel->setTag(kBackButtonTag);
        cancel->setOnClick([this](Node*, KXTouchEvent*) {
            Common::sound.play(kCloseSound);
            close();
            if (isBannerOwed()) Common::showAds();
        });
    }
    if (KXSprite* share = getLayerJson()->getSubSprite("share")) {
        share->setTag(SavePhotoDialog::kShareTag);
        share->setOnClick([this](Node*, KXTouchEvent*) {
            Common::sound.play(kButtonSound);
            KXUtils::sharePhoto(photoPath(slot_), "", settings::kSocialAppId);
        });
    }
}

void ShowPhotoDialog::doEventClickButtonEndCallBack(Node* button, KXTouchEvent* event) {
    if (onButton_) onButton_(button, event);
}

}  // namespace tavvy
