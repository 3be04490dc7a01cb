/*
 * Renders a scene into a texture, shows it small in the layout's frame and can write it to the
 * game's album as a picture file. `init` works in a fixed order: the layout is loaded,
 * `framePhoto` captures the scene into the hidden `photo_`, and `initEvent` wires the buttons and
 * prepares the album icon. The preview, the saved file and the copy that flies to the icon all
 * draw on `photo_`, so the scene is visited just once. Buttons other than a handled album save are
 * reported to the owner's callback, after which the back button closes the dialog.
 */
#include "ui/dialogs/SavePhotoDialog.h"

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "ui/PictureFiles.h"
#include "ui/Placing.h"

namespace tavvy {
namespace {

constexpr const char* kPhotoCountKey = "photosSum";
constexpr const char* kFlightSound = "P010:024";
constexpr const char* kLandingSound = "Common:053";
constexpr Size kFileSize{1024, 768};
constexpr int kSaveGapMs = 2500;
/// Of the window's height.
constexpr float kPreviewHeight = 0.35f;
constexpr Vec2 kAlbumIconPoint{120, 100};
constexpr int kAlbumIconZ = 1000;
constexpr int kFlyingCopyZ = 2000;
/// Of the captured picture, whose pixels are the window's: on a window of more pixels than points it sets off larger
/// than the preview.
constexpr float kFlyingCopyScale = 0.35f;

static_assert(SAVED_PHOTO_SLOT_COUNT == GameManager::kPhotoSlotCount);

constexpr std::pair<const char*, int> kButtons[] = {{"cancle", kBackButtonTag},
                                                    {"share", SavePhotoDialog::kShareTag},
                                                    {"email", SavePhotoDialog::kEmailTag},
                                                    {"toipad", SavePhotoDialog::kDeviceAlbumTag},
                                                    {"togame", SavePhotoDialog::kGameAlbumTag}};

/// Draws the photo in the middle of a new picture, scaled to its height.
RenderTexture* printPhoto(Node& photo, Size size) {
    const PlacementGuard guard(photo);
    photo.setVisible(true);
    // Only the height is fitted. A photo of 2048 by 1152 printed at 1024 by 768 is scaled by 0.667
    // to a width of 1365, so about 171 pixels on each side fall outside the picture.
    photo.setScale(size.height / photo.getContentSize().height);
    centerAt(photo, size.center());
    return paintOffScreen(size, [&] { photo.visit(); });
}

}  // namespace

SavePhotoDialog* SavePhotoDialog::create(const std::string& file, Node* scene) {
    return engine::create<SavePhotoDialog>(file, scene);
}

bool SavePhotoDialog::init(const std::string& file, Node* scene) {
    // `framePhoto` looks up nodes in the layout, so it can run only after the base `init` has
    // loaded it.
    if (!TipDialog::init(file) || !framePhoto(scene)) return false;
    initEvent();
    return true;
}

RenderTexture* SavePhotoDialog::capturePhoto(Node* scene) {
    const View& view = Director::instance().getView();
    const Vec2 pixelsPerPoint{view.getScaleX(), view.getScaleY()};
    const Size area = VisibleRect::getVisibleSize();

    const PlacementGuard guard(*scene);
    // Multiplies the scene's own scale so that it fills device pixels: a visible area of 1024 by
    // 768 points at a view scale of 2 is drawn 2048 by 1536.
    scene->setScale(scene->getScaleX() * pixelsPerPoint.x, scene->getScaleY() * pixelsPerPoint.y);
    scene->setAnchorPoint({});
    // With the anchor in the corner, this brings the left edge of the visible area to x = 0. A
    // visible origin of 100 points at a scale of 2 gives -200.
    scene->setPosition(-VisibleRect::getVisibleOrigin().x * pixelsPerPoint.x, 0);
    return paintOffScreen(
        {area.width * pixelsPerPoint.x, area.height * pixelsPerPoint.y}, [scene] { scene->visit(); }, true);
}

bool SavePhotoDialog::framePhoto(Node* scene) {
    KXSprite* placeholder = getLayerJson()->getSubSprite("photo");
    Node* frame = getLayerJson()->getSubNode("pic");
    const RenderTexture* capture = capturePhoto(scene);
    if (!placeholder || !frame || !capture) return false;
    const int z = placeholder->getLocalZOrder();

    photo_ = KXSprite::createWithTexture(capture->getTexture());
    // The captured texture is upside down, so each sprite made from it needs this flip;
    // `playPhotoIntoAlbumAni` repeats it for its copy.
    photo_->setFlippedY(true);
    photo_->setVisible(false);
    // `photo_` is a plain pointer, so it is its place in the layout's tree that keeps the hidden
    // sprite for later saves.
    placeholder->getParent()->addChild(photo_, z + 1);
    placeholder->setVisible(false);

    // Printed with as many pixels as it shows, a ninth of the photo's, and no more.
    const float pixelsPerPoint = Director::instance().getView().getScaleY();
    // With a window 768 points high, a photo 1536 high and 2 pixels per point, the preview scale
    // is 0.175. The picture is printed 537.6 pixels high and then shown at half scale, 268.8
    // points, which is 0.35 of the window.
    const float previewScale = kPreviewHeight * VisibleRect::getWinsize().height / photo_->getContentSize().height;
    RenderTexture* framed = printPhoto(*photo_, photo_->getContentSize() * (previewScale * pixelsPerPoint));
    if (!framed) return false;
    framed->setPosition(frame->getContentSize().center());
    framed->setScale(1 / pixelsPerPoint);
    frame->addChild(framed, z + 1);

    KXSprite* appIcon = KXSprite::createOrEmpty("appIcon.png");
    appIcon->setScale(0.5f);
    appIcon->setAnchorPoint({1, 0});
    appIcon->setPosition(frame->getContentSize().width - 5, 13);
    frame->addChild(appIcon, z + 10);
    return true;
}

void SavePhotoDialog::initEvent() {
    for (const auto& [name, tag] : kButtons) {
        Node* button = getLayerJson()->getSubNode(name);
        if (KXBase* base = convertToKXBase(button)) {
            // `onClickButton` tells the buttons apart by this tag alone. A name that yields no
            // clickable node in the layout is skipped.
            button->setTag(tag);
            base->setOnClick(std::bind_front(&SavePhotoDialog::onClickButton, this));
        }
    }
    albumIcon_ = KXSprite::createOrEmpty("game/01_common/albumicon.png");
    // The point is meant in window coordinates, but the icon is a child of the centred layout, so
    // the difference of the two centres is added. For a layout of 800 by 600 and a window centre
    // of (512, 384) that is (-112, -84), which puts the icon at (8, 16) in the layout.
    albumIcon_->setPosition(kAlbumIconPoint + (getLayerJson()->getContentSize().center() - VisibleRect::center()));
    // Leaves the icon faded out until a saved photo flies to it.
    albumIcon_->runActionFadeOut(0.01f, 0, true);
    getLayerJson()->addChild(albumIcon_, kAlbumIconZ);
}

void SavePhotoDialog::doEventClickButtonEndCallBack(Node* button, KXTouchEvent* event) {
    if (onButton_) onButton_(button, event);
}

void SavePhotoDialog::onClickButton(Node* button, KXTouchEvent* event) {
    if (button->getTag() == kGameAlbumTag && KXUtils::canClick("clicsavetogame", kSaveGapMs)) {
        Common::sound.play(kButtonSound);
        if (savePhotos()) {
            playPhotoIntoAlbumAni();
        } else {
            // Ended without a picture written, as when the device's album refuses one: the host tells the child.
            KXUtils::callaction_void(KX_ACTION_ALBUM_SAVE_FINISHED);
        }
        return;
    }
    doEventClickButtonEndCallBack(button, event);
    if (button->getTag() == kBackButtonTag) closeMySelf();
}

bool SavePhotoDialog::savePhotos() {
    const int number = nextPictureNumber(kPhotoCountKey);
    RenderTexture* print = printPhoto(*photo_, kFileSize);
    // A failed print gives an empty name too, so both failures leave by the same return, before
    // any slot is filled. The slot must be filled last, or it could name a file that doesn't
    // exist.
    const std::string fileName = print ? writePictureFile(*print->newImage(), true, "photos", number) : "";
    if (fileName.empty()) return false;
    fillPictureSlot(GameManager::nextPhotoKey(number), fileName, kPhotoCountKey, number);
    return true;
}

void SavePhotoDialog::playPhotoIntoAlbumAni() {
    albumIcon_->runActionFadeIn(0.3f, 0, true);
    KXSprite* copy = KXSprite::createWithTexture(photo_->getTexture());
    copy->setFlippedY(true);
    copy->setScale(kFlyingCopyScale);
    copy->setPosition(getLayerJson()->convertToNodeSpace(VisibleRect::center()));
    getLayerJson()->addChild(copy, kFlyingCopyZ);
    Common::sound.play(kFlightSound);

    const auto land = [this] {
        Common::sound.play(kLandingSound);
        PUtils::playParticelFromNodeCenter("magic002.plist", albumIcon_);
    };
    // The copy lands after 0.5 s, wobbles for 0.2 s, fades for 0.15 s and waits 0.35 s, so the
    // icon starts to fade at 1.2 s and is gone at 1.5 s. That is within `kSaveGapMs`; a shorter
    // gap or a longer animation could let two flights share the one icon.
    copy->runAction(sequence(
        parallel(moveTo(0.5f, albumIcon_->getPosition()), scaleTo(0.5f, 0.05f), rotateBy(0.5f, 2 * kFullTurn)),
        call(land), easeBackOut(rotateBy(0.1f, 15)), easeBackOut(rotateBy(0.1f, -15)), fadeOut(0.15f), hideNode(),
        delay(0.35f), call([this] { albumIcon_->runActionFadeOut(0.3f, 0, true); }), removeSelf()));
}

}  // namespace tavvy
