/*
 * Takes photos of the scene and serves the buttons for sharing and saving them. Two routes lead
 * in, showSnapshot with its layer and onClickPhotoButton with its dialog; both capture through
 * captureWithWatermark and send their taps to onSnapshotClick. onSnapshotBefore clears the scene
 * of furniture and ads and sets photoOpen_; _onSnapshotClosed puts the scene back, then runs an
 * ending held in heldEnding_.
 */
#include "app/BuildSettings.h"
#include "app/Common.h"
#include "app/Notifications.h"
#include "app/PBase.h"
#include "app/VisibleRect.h"
#include "config/CommonTemplate.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LayerColor.h"
#include "framework/node/KXButton.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/TRPopupMenu.h"
#include "framework/platform/TRSnapshotLayer.h"
#include "framework/platform/WidgetBasics.h"
#include "ui/dialogs/SavePhotoDialog.h"
#include "ui/stars/ProgressBar.h"
#include "ui/stars/Star.h"

namespace tavvy {
namespace {

constexpr int kSnapshotZ = 9000;
constexpr float kWatermarkMargin = 20;
constexpr int kClickGapMilliseconds = 2000;
constexpr const char* kAlbumName = "Solvanta";

struct ShareButton {
    const char* file;
    int tag;
    float scale;
};

// The tags are the dialog's own, so onSnapshotClick serves the layer and the dialog with one
// switch.
constexpr ShareButton kShareButtons[] = {
    {"button/snapshot/facebook.png", SavePhotoDialog::kShareTag, 0.8f},
    {"button/snapshot/email.png", SavePhotoDialog::kEmailTag, 0.7f},
    {"button/snapshot/photos.png", SavePhotoDialog::kDeviceAlbumTag, 0.7f},
};

std::string saveScreenshotAsJpeg() { return KXUtils::saveLastScreenShot(true, false); }

void mailScreenshot() {
    std::string mail = CommonTemplate::valueOf("EMAIL_SHARE");
    KXUtils::replaceAll(mail, "%s", CommonTemplate::valueOf("THIS_APP_STORE_URL_LONG"));
    KXUtils::callaction_void(KX_ACTION_SEND_EMAIL, mail + saveScreenshotAsJpeg());
}

}  // namespace

void PBase::initSnapshot() {
    if (snapshotLayer_) return;
    snapshotLayer_ = TRSnapshotLayer::create(std::bind_front(&PBase::onSnapshotClick, this));
    snapshotLayer_->addButton("button/snapshot/close.png", kBackButtonTag);
    for (const auto& [file, tag, scale] : kShareButtons) {
        snapshotLayer_->addButton(file, tag, scale * TO_SCALE_HEIGHT, 0, 0, "_", "selected");
    }
    addChild(snapshotLayer_, kSnapshotZ);
}

bool PBase::mayTakePhoto() { return KXUtils::canClick("camera", kClickGapMilliseconds); }

void PBase::showSnapshot(const std::string& imageFile) {
    // The capture runs before captureWithWatermark returns, which is why the lambda may hold
    // references. An empty imageFile means a shot of this scene, otherwise the given picture is
    // shown.
    captureWithWatermark(0, [&] {
        if (imageFile.empty()) return snapshotLayer_->snapShow(this, true, true);
        snapshotLayer_->snapShow(imageFile, true);
    });
    onSnapshotAfter();
}

void PBase::onClickPhotoButton(Node*, KXTouchEvent*) {
    if (!mayTakePhoto()) return;
    captureWithWatermark(kWatermarkMargin, [this] { KXUtils::takeScreenShot(this, true); });

    SavePhotoDialog* dialog = SavePhotoDialog::create("game/json/savealbum.json", this);
    // By now the furniture is hidden and the photo counts as open, so without a dialog it must be
    // closed here; no button would do it later.
    if (!dialog) return onSnapshotClosed();
    // A weak pointer, so a tap after the scene is gone does nothing.
    dialog->setClickButtonEndCallBack([scene = WeakPtr(this)](Node* button, KXTouchEvent* event) {
        if (scene) scene->onSnapshotClick(button, event);
    });
    dialog->popUp();
}

void PBase::captureWithWatermark(float lift, const std::function<void()>& capture) {
    onSnapshotBefore();
    Common::sound.play(kCameraSound);
    Sprite* watermark = Sprite::create("appIcon.png");
    // Without the icon the photo is still taken, only unmarked.
    if (!watermark) return capture();

    watermark->setScale(TO_SCALE_HEIGHT);
    // Anchored by its lower right corner: with the visible right edge at 1000 it ends at x = 980,
    // and its foot is lift points above the visible bottom.
    watermark->setAnchorPoint({1, 0});
    watermark->setPosition(visibleRect_.getMaxX() - kWatermarkMargin, visibleOrigin_.y + lift);
    addChild(watermark, kSnapshotZ);
    // The capture must do its work before it returns, since the watermark goes right after.
    capture();
    watermark->removeFromParent();
}

void PBase::onSnapshotClick(Node* button, KXTouchEvent*) {
    switch (button->getTag()) {
        case SavePhotoDialog::kEmailTag:
            Common::sound.play(kButtonSound);
            mailScreenshot();
            break;
        case SavePhotoDialog::kShareTag:
            Common::sound.play(kButtonSound);
            KXUtils::sharePhoto(saveScreenshotAsJpeg(), "", settings::kSocialAppId);
            break;
        case SavePhotoDialog::kDeviceAlbumTag:
            // The gap keeps a double tap from putting two copies into the album.
            if (!KXUtils::canClick("photos", kClickGapMilliseconds)) break;
            Common::sound.play(kButtonSound);
            KXUtils::saveLastScreenShotToSystemAlbum(kAlbumName, true, false);
            break;
        case kBackButtonTag:
            Common::sound.play(kCloseSound);
            onSnapshotClosed();
            break;
    }
}

bool PBase::onSnapshotBefore() {
    photoOpen_ = true;
    setFurnitureVisible(false);
    NotificationCenter::instance().postNotification(kStartPhotoNotification);
    KXUtils::hideAds();
    refreshAdBanner(0);
    return true;
}

void PBase::_onSnapshotClosed(bool showBanner) {
    photoOpen_ = false;
    // Nothing saves it once the photo has closed, and it is as large as the window.
    KXUtils::releaseLastScreenShot();
    setFurnitureVisible(true);
    NotificationCenter::instance().postNotification(kEndPhotoNotification);
    if (showBanner) showGameAds();
    Common::showChartBoost(KXChartboostLocation::SnapshotClosed, true, false);
    // The member is emptied before the ending runs, so it can't run twice, and an ending that
    // stores another doesn't lose it.
    if (heldEnding_) std::exchange(heldEnding_, nullptr)();
}

void PBase::setFurnitureVisible(bool visible) {
    Node* const furniture[] = {popupMenu_, adBannerBackdrop_, sceneStar_, homeButton_, photoButton_};
    for (Node* node : furniture) {
        if (node) node->setVisible(visible);
    }
    if (progressBar_) progressBar_->setVisible(visible && isExistProgressBar());
    // Asks the user tag, since isVisible is false for a button this method has hidden and couldn't
    // bring it back.
    if (isNextButtonShown()) nextButton_->setVisible(visible);
}

}  // namespace tavvy
