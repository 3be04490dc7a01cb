/*
 * Provides the base of the layout dialogs and the pop-up with "yes" and "no" buttons. A layout is
 * loaded and centred in `init`, the banner's state is noted and the banner hidden on entering, and
 * `closeMySelf` brings it back. Both buttons go through `press`, which plays the sound, tells the
 * owner and then closes.
 */
#include "ui/dialogs/TipDialog.h"

#include "app/Common.h"
#include "app/VisibleRect.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "ui/Placing.h"

namespace tavvy {

bool LayoutDialog::initFromJsonFile(const std::string& file) {
    KXLayerJson* layout = KXLayerJson::create(file);
    if (!layout) return false;
    centerAt(*layout, VisibleRect::center());
    if (!TRModalDialog::init(layout, true)) return false;
    layout_ = layout;
    return true;
}

void LayoutDialog::onEnter() {
    TRModalDialog::onEnter();
    bannerWasVisible_ = KXUtils::isAdsVisible();
    if (bannerWasVisible_) KXUtils::hideAds();
}

// True only if the banner was showing when this dialog entered and nothing has shown it again
// since.
bool LayoutDialog::isBannerOwed() const { return bannerWasVisible_ && !KXUtils::isAdsVisible(); }

TipDialog* TipDialog::create(const std::string& file) { return engine::create<TipDialog>(file); }

bool TipDialog::init(const std::string& file) {
    // An owner's callbacks must be set after `init`, which clears them.
    onOk_ = onClose_ = nullptr;
    if (!initFromJsonFile(file)) return false;
    initButtonEvent();
    return true;
}

void TipDialog::initButtonEvent() {
    if (KXSprite* no = getLayerJson()->getSubSprite("no")) {
        no->setTag(kBackButtonTag);
        no->setOnClick(std::bind_front(&TipDialog::onClickClose, this));
    }
    if (KXSprite* yes = getLayerJson()->getSubSprite("yes")) {
        yes->setOnClick(std::bind_front(&TipDialog::onClickOkButton, this));
    }
}

void TipDialog::show(TRModalDialogAnimationType type) {
    Common::sound.play(kPopupSound);
    TRModalDialog::show(type);
}

void TipDialog::popUp(Node* parent, int z) {
    (parent ? parent : Director::instance().getRunningScene())->addChild(this, z);
    show(TRModalDialogAnimationType::Ease);
}

void TipDialog::closeMySelf() {
    close();
    if (isBannerOwed()) Common::showAds(false);
}

void TipDialog::onClickOkButton(Node* button, KXTouchEvent*) {
    press(button, kButtonSound, &TipDialog::doEventClickOk);
}

void TipDialog::onClickClose(Node* button, KXTouchEvent*) { press(button, kCloseSound, &TipDialog::doEventClickClose); }

void TipDialog::press(Node* button, const char* sound, void (TipDialog::*report)()) {
    // The owner's callback may let go of the dialog, which is still needed for `closeMySelf`
    // below; this reference keeps it until the end.
    const RefPtr<TipDialog> held = this;
    // Disabled before the callback runs, so that a second tap on the button doesn't report twice.
    // The button is null when a timer closes the dialog.
    if (KXBase* base = convertToKXBase(button)) base->setClickAble(false);
    Common::sound.play(sound);
    (this->*report)();
    closeMySelf();
}

void TipDialog::doEventClickOk() {
    if (onOk_) onOk_(this);
}

void TipDialog::doEventClickClose() {
    if (onClose_) onClose_(this);
}

}  // namespace tavvy
