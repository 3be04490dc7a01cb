/*
 * Builds a bar with a music button and, where the store allows it, an information button, plus an
 * arrow that slides the bar away and back. Arrow clicks drive a four-step state, and the end of
 * each slide settles it. The information button opens a dialog on this layer's parent; while it is
 * open this layer is disabled and the more-games button hidden, and closing it undoes both.
 */
#include "ui/ToolBar.h"

#include "app/BuildSettings.h"
#include "app/Common.h"
#include "app/Stores.h"
#include "app/VisibleRect.h"
#include "config/CommonTemplate.h"
#include "engine/actions/Actions.h"
#include "framework/node/KXButton.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/TRToolbar.h"
#include "ui/dialogs/InfoDialog.h"

namespace tavvy {
namespace {

constexpr const char* kInfoFile = "button/uiButton014.png";
constexpr const char* kMusicOnFile = "button/uiButton015.png";
constexpr const char* kMusicOffFile = "button/uiButton016.png";
constexpr const char* kArrowShownFile = "button/tool001.png";
constexpr const char* kArrowHiddenFile = "button/tool002.png";
constexpr Vec2 kArrowPosition{20, 7};
constexpr Vec2 kInfoPosition{110, 7};
constexpr Vec2 kMusicPosition{180, 7};
constexpr Vec2 kHiddenOffset{0, -100};
constexpr float kSlideSeconds = 0.5f;
constexpr int kInfoTag = 126;
constexpr int kBarZ = 100;
constexpr int kDialogZ = 1000;
constexpr int kMoreGamesSide = 74;

}  // namespace

bool ToolBar::init() {
    if (!KXLayer::init()) return false;
    setContentSize(kDesignSize);
    setAnchorPoint({});
    setIgnoreAnchorPointForPosition(false);
    initToolBar();
    initArrowButton();
    return true;
}

void ToolBar::initToolBar() {
    bar_ = TRToolbar::create(std::bind_front(&ToolBar::onToolbarClick, this));
    // Both slides aim at this saved position or a fixed offset from it, so repeated slides never
    // drift.
    bar_->saveCurrentPosition();
    addChild(bar_, kBarZ);

    const auto addButton = [this](const char* file, Vec2 position, int tag) {
        // The button's position then means its lower left corner.
        if (KXButton* button = bar_->addButton(file, position.x, position.y, tag)) button->setAnchorPoint({});
    };
    if (storeAllowsInfoButton()) addButton(kInfoFile, kInfoPosition, kInfoTag);
    addButton(kMusicOnFile, kMusicPosition, kMusicButtonTag);
    bar_->setMusicButtonFile(kMusicOnFile, kMusicOffFile);
    resetToolBarMusicPos();
}

void ToolBar::resetToolBarMusicPos() {
    if (KXButton* music = bar_->getButtonByTag(kMusicButtonTag)) music->setPosition(kMusicPosition);
}

void ToolBar::initArrowButton() {
    KXSprite* arrow = KXSprite::createOrEmpty(kArrowShownFile);
    arrow->setAnchorPoint({});
    arrow->setPosition(kArrowPosition);
    arrow->setOnClick([this, arrow](Node*, KXTouchEvent*) { onArrowButtonClick(*arrow); });
    addChild(arrow);
}

void ToolBar::onArrowButtonClick(KXSprite& arrow) {
    onPlayButtonSound();
    // Clicks during a slide match neither branch: they play the sound but start no second slide.
    if (state_ == State::Shown) {
        state_ = State::Hiding;
        arrow.loadSpriteTexture(kArrowHiddenFile);
        // The target is absolute, 100 below the saved position. Only the call at the end makes the
        // state Hidden, which is what lets the arrow bring the bar back.
        bar_->runAction(sequence(easeBackIn(moveTo(kSlideSeconds, bar_->getSavedPosition() + kHiddenOffset)),
                                 call([this] { onHideToolBarEnded(); })));
    } else if (state_ == State::Hidden) {
        state_ = State::Showing;
        arrow.loadSpriteTexture(kArrowShownFile);
        bar_->runAction(sequence(easeBackOut(moveTo(kSlideSeconds, bar_->getSavedPosition())),
                                 call([this] { onShowToolBarEnded(); })));
    }
}

void ToolBar::onPlayButtonSound() { Common::sound.play(kButtonSound); }

void ToolBar::onToolbarClick(Node* button, KXTouchEvent*) {
    if (button->getTag() == kInfoTag) showInfoDialog();
}

void ToolBar::showInfoDialog() {
    // The dialog is handed to the parent and can outlive this layer, so the callback holds a weak
    // pointer and does nothing once the layer is gone.
    const auto whenClosed = [self = WeakPtr<ToolBar>(this)](TRModalDialog*) {
        if (self) self->onDialogClosed();
    };
    // Everything below waits for the dialog to open; if it doesn't, the layer must stay enabled,
    // since no closing callback would enable it again. The layer needs a parent by now.
    if (!popUpInfoDialog(*getParent(), kDialogZ, whenClosed)) return;
    setEnabled(false, true);
    KXUtils::hideMoreGameButton();
    Common::sound.play(kPopupSound);
    if (onDialogOpened_) onDialogOpened_();
}

void ToolBar::onDialogClosed() {
    showMoreGameButton();
    setEnabled(true, true);
    if (onDialogClosed_) onDialogClosed_();
}

void ToolBar::showMoreGameButton() {
    KXUtils::showMoreGameButton(-1, -1, kMoreGamesSide, kMoreGamesSide, CommonTemplate::valueOf("THIS_APP_ID"),
                                settings::kMoreGamesUrl, KXAlignment::FrameStart, '1');
}

void ToolBar::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    if (!KXUtils::isIosLowPerformanceDevice()) showMoreGameButton();
}

void ToolBar::onExit() {
    // The more-games button is shown through KXUtils and not as a child of this layer, so it has
    // to be hidden explicitly on leaving.
    KXUtils::hideMoreGameButton();
    KXLayer::onExit();
}

}  // namespace tavvy
