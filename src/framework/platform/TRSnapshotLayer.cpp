#include "framework/platform/TRSnapshotLayer.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "framework/node/KXButton.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/TRToolbar.h"

namespace tavvy {
namespace {

constexpr int kBackgroundZ = 0;
constexpr int kPictureZ = 1;
constexpr int kButtonZ = 2;
constexpr int kFlashZ = 10010;

constexpr float kFlashScale = 1000;
constexpr float kFlashFadeSeconds = 0.25f;
constexpr float kFlashPauseSeconds = 0.3f;

constexpr Vec2 kAnchorTop{0.5f, 1};
/// The button row lies midway between the picture and a line this many frame pixels above the frame's bottom.
constexpr float kFrameFoot = 34;
constexpr float kLoneButtonMargin = 20;

Size windowSize() { return Director::instance().getWinSize(); }

Size visibleSize() { return Director::instance().getVisibleSize(); }

/// A missing file gives a blank sprite of one point, on which the layout still works.
Sprite* spriteOrBlank(const char* file) {
    if (Sprite* sprite = Sprite::create(file)) return sprite;
    Sprite* blank = Sprite::create();
    blank->setContentSize({1, 1});
    return blank;
}

}  // namespace

TRSnapshotLayer* TRSnapshotLayer::create(TouchCallback onButtonClick) {
    return engine::create<TRSnapshotLayer>(std::move(onButtonClick));
}

bool TRSnapshotLayer::init(TouchCallback onButtonClick) {
    if (!KXLayer::init()) return false;
    onButtonClick_ = std::move(onButtonClick);
    listenToWholeWindow(*this, /*swallow=*/true);
    setVisible(false);
    setEnabled(false, /*recursive=*/true);

    // The picture is large and seldom seen, so it waits for the first snapshot. The layout works without it too.
    background_ = Sprite::create();
    background_->setContentSize({1, 1});
    addChild(background_, kBackgroundZ);
    addChild(TRToolbar::createBackKey([this] { hide(/*notify=*/true); }));
    return true;
}

KXButton* TRSnapshotLayer::addButton(const std::string& file, int tag, float scale, float x, float y,
                                     const char* separator, const char* suffix, int priority) {
    KXButton* button = createWidgetButton(file, tag, scale, separator, suffix, priority);
    button->setGlobalZOrder(getGlobalZOrder());
    button->setOnClick([this](Node* node, KXTouchEvent* event) { onButtonClick(node, event); });
    if (separator && suffix) button->noClickMoveEffect();
    button->setEnabled(false, /*recursive=*/true);
    button->setPosition(x, y);
    addChild(button, kButtonZ);
    if (tag == kBackButtonTag) {
        closeButton_ = button;
    } else {
        buttons_.push_back(button);
    }
    return button;
}

void TRSnapshotLayer::snapShow(Node* node, const Rect& rect, bool cameraEffect, bool frameSize) {
    show(KXUtils::captureScreen(node, rect, frameSize), cameraEffect);
}

void TRSnapshotLayer::snapShow(Node* node, bool cameraEffect, bool frameSize) {
    snapShow(node, Rect{}, cameraEffect, frameSize);
}

void TRSnapshotLayer::snapShow(const std::string& file, bool cameraEffect) {
    show(KXUtils::captureScreenFromFile(file), cameraEffect);
}

void TRSnapshotLayer::show(Texture* texture, bool cameraEffect) {
    if (!texture) return;
    Sprite* picture = Sprite::createWithTexture(texture);
    if (snapshot_) snapshot_->removeFromParent();
    snapshot_ = picture;
    snapshot_->setAnchorPoint(kAnchorTop);
    addChild(snapshot_, kPictureZ);

    const Size window = windowSize();
    background_->setTexture("snapshotBg.png");
    scaleToWidth_ = visibleSize().width / background_->getContentSize().width;
    scaleToHeight_ = visibleSize().height / background_->getContentSize().height;
    background_->setPosition(window.center());
    window.height > window.width ? layOutPortrait(texture->getContentSize())
                                 : layOutLandscape(texture->getContentSize());
    layOutButtons();
    shrinkToFit();
    setVisible(true);
    cameraEffect ? playCameraEffect() : setControlVisibleEnabled(true);
}

void TRSnapshotLayer::layOutPortrait(Size picture) {
    constexpr float kFrameTrim = 15;
    constexpr float kFrameRims = 16;
    constexpr float kPictureShare = 0.8f;
    constexpr float kCloseInset = 5;

    const Size paper = background_->getContentSize();
    const float height = paper.width * scaleToWidth_ * picture.height / picture.width - kFrameTrim;
    background_->setScale(scaleToWidth_, height / paper.height);
    const Rect frame = background_->getBoundingBox();

    snapshot_->setScale(visibleSize().width / picture.width * kPictureShare);
    const float sideMargin =
        (frame.size.width - kFrameRims * scaleToWidth_ - snapshot_->getBoundingBox().size.width) / 2;
    snapshot_->setPosition(frame.getMidX(), frame.getMaxY() - sideMargin);
    if (!closeButton_) return;
    closeButton_->setAnchorPoint({1, 1});
    closeButton_->setPosition(frame.getMaxX() - kCloseInset, frame.getMaxY());
}

void TRSnapshotLayer::layOutLandscape(Size picture) {
    constexpr float kFrameTrim = 20;
    constexpr float kPictureShare = 0.775f;
    constexpr float kTopShareOfMargin = 0.4f;
    constexpr Vec2 kCloseInset{66, 42};

    const Size paper = background_->getContentSize();
    const float width = paper.height * scaleToHeight_ * picture.width / picture.height - kFrameTrim;
    background_->setScale(width / paper.width, scaleToHeight_);
    const Rect frame = background_->getBoundingBox();

    snapshot_->setScale(visibleSize().height / picture.height * kPictureShare);
    const float margin = frame.size.height - snapshot_->getBoundingBox().size.height;
    snapshot_->setPosition(frame.getMidX(), frame.getMaxY() - kTopShareOfMargin * margin);
    if (!closeButton_) return;
    closeButton_->setAnchorPoint(kAnchorMiddle);
    closeButton_->setPosition(frame.getMaxX() - kCloseInset.x * background_->getScaleX(),
                              frame.getMaxY() - kCloseInset.y * background_->getScaleY());
}

void TRSnapshotLayer::layOutButtons() {
    const Rect picture = snapshot_->getBoundingBox();
    const float foot = background_->getBoundingBox().getMinY() + kFrameFoot * background_->getScaleY();
    const float y = (picture.getMinY() + foot) / 2;

    float freeWidth = picture.size.width;
    for (const KXButton* button : buttons_) freeWidth -= button->getContentScaleSize().width;
    const float gap = buttons_.size() == 1 ? freeWidth - kLoneButtonMargin : freeWidth / (buttons_.size() + 1);

    float left = picture.getMinX();
    for (KXButton* button : buttons_) {
        const float width = button->getContentScaleSize().width;
        button->setPosition(left + gap + width / 2, y);
        left += gap + width;
    }
}

void TRSnapshotLayer::shrinkToFit() {
    const Size frame = background_->getBoundingBox().size;
    const Size visible = visibleSize();
    if (frame.width > visible.width) {
        setScale(visible.width / frame.width);
    } else if (frame.height > visible.height) {
        setScale(visible.height / frame.height);
    }
}

void TRSnapshotLayer::hide(bool notify) {
    setVisible(false);
    if (flash_) {  // The end of a flash would switch the controls on again.
        flash_->stopAllActions();
        flash_->setVisible(false);
    }
    setControlVisibleEnabled(false);
    if (const TouchCallback callback = onButtonClick_; notify && closeButton_ && callback)
        callback(closeButton_, nullptr);
}

void TRSnapshotLayer::setControlVisibleEnabled(bool on) {
    setEnabled(on, /*recursive=*/true);
    if (closeButton_) closeButton_->setVisible(on);
    for (KXButton* button : buttons_) button->setVisible(on && button->getSavedVisible());
    background_->setVisible(on);
    if (snapshot_) snapshot_->setVisible(on);
}

void TRSnapshotLayer::playCameraEffect() {
    if (!flash_) {
        flash_ = spriteOrBlank("snapshotEffect.png");
        flash_->setScale(kFlashScale);
        addChild(flash_, kFlashZ);
    }
    flash_->setPosition(convertToNodeSpace(windowSize().center()));
    setControlVisibleEnabled(false);
    flash_->stopAllActions();
    flash_->setVisible(true);
    flash_->setOpacity(kOpaque);
    flash_->runAction(sequence(fadeOut(kFlashFadeSeconds), hideNode(), delay(kFlashPauseSeconds),
                               call([this] { onCameraEffectEnded(); })));
}

void TRSnapshotLayer::onEnter() {
    KXLayer::onEnter();
    if (!std::exchange(firstEnter_, false)) return;
    for (KXButton* button : buttons_) button->saveCurrentVisible();
}

void TRSnapshotLayer::onButtonClick(Node* button, KXTouchEvent* event) {
    if (button->getTag() == kBackButtonTag) hide(/*notify=*/false);
    if (const TouchCallback callback = onButtonClick_) callback(button, event);
}

}  // namespace tavvy
