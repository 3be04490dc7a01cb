#include "framework/platform/TRModalDialog.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/TRToolbar.h"

namespace tavvy {
namespace {

constexpr int kBackKeyZ = -1;
constexpr int kMaskZ = 1;
constexpr int kContentZ = 100;

constexpr float kSmallScale = 0.5f;
constexpr float kFadeInSeconds = 0.3f;
constexpr float kFadeOutSeconds = 0.2f;
constexpr float kEaseSeconds = 0.5f;
constexpr float kHideDelaySeconds = 0.6f;
constexpr float kRemovalDelaySeconds = 0.7f;

/// Null for an unknown type.
ActionPtr growTo(float scale, int type) {
    switch (static_cast<TRModalDialogAnimationType>(type)) {
        case TRModalDialogAnimationType::Pop:
            return sequence(scaleTo(0.2f, scale * 1.2f), scaleTo(0.1f, scale * 0.8f), scaleTo(0.1f, scale));
        case TRModalDialogAnimationType::Ease: return easeBackOut(scaleTo(kEaseSeconds, scale));
    }
    return nullptr;
}

}  // namespace

TRModalDialog* TRModalDialog::create(KXBase* content, bool removeOnClose) {
    return engine::create<TRModalDialog>(content, removeOnClose);
}

bool TRModalDialog::init(KXBase* content, bool removeOnClose) {
    if (!content || !KXLayer::init()) return false;
    removeOnClose_ = removeOnClose;
    setVisible(false);
    listenToWholeWindow(*this, /*swallow=*/true);
    mask_ = LayerColor::create({0, 0, 0, 0});
    addChild(mask_, kMaskZ);
    adoptContent(*content);
    setKeyEscapeClose(true);
    return true;
}

void TRModalDialog::adoptContent(KXBase& content) {
    content_ = {&content, content.nodeInstance()};
    content.saveCurrentScale();
    content.saveCurrentPosition();
    content.saveCurrentRotation();
    content.setClickAble(true);
    content.noClickMoveEffect();
    content.setTouchSwallowsTouches(true);
    content.saveCurrentEnabled(/*recursive=*/true);
    content.setEnabled(false, /*recursive=*/true);
    addChild(content.nodeInstance(), kContentZ);
}

void TRModalDialog::show(int type) {
    if (isVisible() || !content_) return;
    animationType_ = type;
    shown_ = false;
    getContentNode()->setVisible(false);
    content_->restoreSavedEnabled(/*recursive=*/true);
    setVisible(true);

    const Rect window = getWorldToNodeTransform().transformRect({{}, Director::instance().getWinSize()});
    mask_->setContentSize(window.size);
    mask_->setPosition(window.origin);
    doShowMaskLayer();
    doShowAnimation(type);
}

void TRModalDialog::close(int type) {
    if (!content_ || !content_->isEnabled()) return;
    const RefPtr<TRModalDialog> keepAlive(this);
    content_->setEnabled(false, /*recursive=*/true);
    stopAllActions();
    doHideMaskLayer();
    doEventClosed();
    doCloseHide();
    if (content_) doCloseAnimation(type == kSameAnimation ? animationType_ : type);
}

void TRModalDialog::invokeOrClose() {
    KXBase* button = findCloseButton();
    const TouchCallback onClick = button ? button->getOnClick() : nullptr;
    if (!button || !onClick) return close();
    const RefPtr<Node> node = button->nodeInstance();
    if (button->isEnabled() && KXUtils::isVisibleInParent(node)) onClick(node, nullptr);
}

KXBase* TRModalDialog::findCloseButton() const {
    for (const int tag : {kCloseButtonTag, kBackButtonTag}) {
        if (KXBase* button = convertToKXBase(KXUtils::findChildByTag(getContentNode(), tag))) return button;
    }
    return nullptr;
}

void TRModalDialog::setOnClickOutside(TouchCallback callback) {
    setOnClick(std::move(callback));
    setClickAble(true);  // Without a callback the dialog must still swallow the touches outside.
}

void TRModalDialog::setClickOutsideClose(bool on) {
    setOnClickOutside(on ? TouchCallback([this](Node*, KXTouchEvent*) { invokeOrClose(); }) : nullptr);
}

void TRModalDialog::setKeyEscapeClose(bool on) {
    if (on && !backKey_) {
        backKey_ = TRToolbar::createBackKey([this] { invokeOrClose(); });
        addChild(backKey_, kBackKeyZ);
    } else if (!on && backKey_) {
        std::exchange(backKey_, nullptr)->removeFromParent();
    }
}

bool TRModalDialog::touchBegan(Touch* touch, Event* event) {
    if (!isVisible() || !isEnabled() || (content_ && content_->containsTouchLocation(touch))) return false;
    return KXLayer::touchBegan(touch, event);
}

void TRModalDialog::doShowMaskLayer() { fadeMaskTo(maskOpacity_); }

void TRModalDialog::doHideMaskLayer() { fadeMaskTo(0); }

void TRModalDialog::fadeMaskTo(int opacity) {
    mask_->stopAllActions();
    mask_->runAction(fadeTo(maskDuration_, opacity));
}

void TRModalDialog::doShowAnimation(int type) {
    Node* node = getContentNode();
    const float scale = content_->getSavedScale();
    node->stopAllActions();
    node->setScale(scale * kSmallScale);
    const ActionPtr grow = growTo(scale, type);
    if (!grow) return;
    content_->runActionFadeInSavedOpacity(kFadeInSeconds, 0, /*show=*/true);
    node->runAction(sequence(showNode(), grow, call([this] { onDialogShown(); })));
}

void TRModalDialog::onDialogShown() {
    shown_ = true;
    if (const DialogCallback callback = onShown_) callback(this);
}

void TRModalDialog::doEventClosed() {
    if (const DialogCallback callback = onClose_) callback(this);
}

void TRModalDialog::doCloseHide() {
    runAction(sequence(delay(kHideDelaySeconds), hideNode()));
    if (removeOnClose_) runAction(sequence(delay(kRemovalDelaySeconds), removeSelf()));
}

void TRModalDialog::doCloseAnimation(int type) {
    Node* node = getContentNode();
    const float scale = content_->getSavedScale();
    node->stopAllActions();
    switch (static_cast<TRModalDialogAnimationType>(type)) {
        case TRModalDialogAnimationType::Pop:
            content_->runActionFadeOut(kFadeOutSeconds, /*wait=*/0.2f);
            node->runAction(sequence(scaleTo(0.2f, scale * 1.3f), scaleTo(0.2f, scale * 0.1f), hideNode()));
            break;
        case TRModalDialogAnimationType::Ease:
            content_->runActionFadeOut(kFadeOutSeconds, /*wait=*/0.3f);
            node->runAction(
                sequence(parallel(fadeOut(kEaseSeconds), easeBackIn(scaleTo(kEaseSeconds, kSmallScale))), hideNode()));
            break;
    }
}

}  // namespace tavvy
