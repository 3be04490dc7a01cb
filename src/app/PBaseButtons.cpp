/*
 * Builds the corner buttons of a game scene and runs what they do; in the hub the three init
 * methods return at once and make no button. Each button goes through createButton, which saves
 * its resting look, and later animations return to those saved values. The photo and next buttons
 * share the top right corner: showNextButton moves the photo button aside, hideNextButton sends it
 * back. The next button's user tag, rather than its visibility, records whether it is meant to be
 * shown.
 */
#include "app/Common.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/Notifications.h"
#include "app/PBase.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"
#include "framework/node/KXButton.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/TRToolbar.h"

namespace tavvy {
namespace {

constexpr int kHomeButtonZ = 100;
constexpr int kNextButtonZ = 500;
constexpr int kPhotoButtonZ = 600;

/// From the window's edges to the centre of a corner button.
constexpr float kCornerInset = 60;
/// From the right edge, while the next button has the corner.
constexpr float kPhotoButtonInset = 175;
constexpr float kPhotoSlideSeconds = 0.5f;

constexpr const char* kNextButtonSound = "Common:046";
constexpr float kNextBounceDelay = 0.3f;
constexpr float kReminderInterval = 10;

/// Halts the actions, updates and timers of the node and all below it.
void pauseTree(Node& node) {
    node.pause();
    for (Node* child : node.getChildren()) pauseTree(*child);
}

// Each peak takes two steps, up to scale * peak and back, so the node ends at the scale given.
// With scale 0.5, peaks 1.4 and 1.2 and steps of 0.3 s it goes to 0.7, 0.5, 0.6 and 0.5 in 1.2 s.
ActionPtr swell(float scale, std::initializer_list<float> peaks, float stepSeconds) {
    std::vector<ActionPtr> steps;
    for (const float peak : peaks)
        steps.push_back(sequence(scaleTo(stepSeconds, scale * peak), scaleTo(stepSeconds, scale)));
    return sequence(std::move(steps));
}

}  // namespace

KXButton* PBase::createButton(const std::string& file, Vec2 position, ClickHandler onClick) {
    KXButton* button = KXButton::create(file);
    button->setOnClick(std::bind_front(onClick, this));
    button->setPosition(position);
    button->setClickAniType(KXButton::ClickAniType::Bounce);
    button->setNormalAniType(KXButton::NormalAniType::Squash);
    button->saveCurrentProperties();
    return button;
}

void PBase::initPhotoButton(Vec2 position) {
    if (isHub()) return;
    if (position == Vec2()) position = winSize_.toVec2() - Vec2(kPhotoButtonInset, kCornerInset);
    photoButton_ = createButton("button/camera.png", position, &PBase::onClickPhotoButton);
    // Moved after createButton has saved the place, so the saved position stays clear of the
    // corner. By default, in a window 1000 wide, the button waits at x = 940 and
    // restoreSavedPosition takes it to 825.
    photoButton_->setPositionX(winSize_.width - kCornerInset);
    topUiLayer_->addChild(photoButton_, kPhotoButtonZ, "photoButton");
}

void PBase::initNextButton() {
    if (isHub()) return;
    const Vec2 corner = winSize_.toVec2() - Vec2(kCornerInset, kCornerInset);
    nextButton_ = createButton("button/next.png", corner, &PBase::onClickNextButton);
    nextButton_->setNormalAniType(KXButton::NormalAniType::Breathe);
    nextButton_->setUserTag(kNextButtonHidden);
    nextButton_->setVisible(false);
    nextButton_->saveCurrentVisible();
    topUiLayer_->addChild(nextButton_, kNextButtonZ, "nextButton");
}

void PBase::initHomeButton() {
    if (isHub()) return;
    homeButton_ =
        createButton("button/home.png", {kCornerInset, winSize_.height - kCornerInset}, &PBase::onClickHomeButton);
    topUiLayer_->addChild(homeButton_, kHomeButtonZ, "homeButton");
    addChild(TRToolbar::createBackKey([this] {
        // The back key ends in the same handler as a tap, but only while the button itself would
        // take one; the handler ignores its event, so null will do.
        if (homeButton_->isEnabled() && homeButton_->isClickAble()) onClickHomeButton(homeButton_, nullptr);
    }));
}

void PBase::showNextButton(bool slidePhoto, float wait, bool playSound) {
    if (!nextButton_ || nextButton_->isVisible()) return;
    if (playSound) Common::sound.play(kNextButtonSound);
    nextButton_->stopAllActions();
    // Set before the wait is over, so isNextButtonShown is already true while the button is still
    // invisible.
    nextButton_->setUserTag(kNextButtonShown);

    const auto appear = [this, slidePhoto] {
        nextButton_->setVisible(true);
        if (slidePhoto) photoButton_->restoreSavedPosition(kPhotoSlideSeconds);
    };
    nextButton_->runAction(sequence(delay(wait), call(appear), delay(kNextBounceDelay),
                                    swell(nextButton_->getSavedScale(), {1.4f, 1.2f, 1.1f}, 0.1f),
                                    call([this] { onShowNextButtonEnded(); })));
    if (slidePhoto) {
        KXUtils::playParticle("particles/fangshe.plist", nextButton_, PUtils::kParticleZ);
    } else {
        photoButton_->restoreSavedPosition();
    }
}

void PBase::onShowNextButtonEnded() {
    KXUtils::playParticle("particles/hint.plist", nextButton_, PUtils::kParticleZ);
    nextButton_->setNormalAniType(KXButton::NormalAniType::Squash);
    // One round lasts 10 + 4 * 0.3 = 11.2 s, and the pause comes first, so the reminder doesn't
    // follow straight on the entrance.
    nextButton_->runAction(
        repeatForever(sequence(delay(kReminderInterval), swell(nextButton_->getSavedScale(), {1.4f, 1.2f}, 0.3f))));
}

void PBase::hideNextButton() {
    if (!nextButton_ || !nextButton_->isVisible()) return;
    nextButton_->setVisible(false);
    nextButton_->setUserTag(kNextButtonHidden);
    photoButton_->runAction(moveTo(kPhotoSlideSeconds, {winSize_.width - kCornerInset, photoButton_->getPositionY()}));
}

bool PBase::isNextButtonShown() const { return nextButton_ && nextButton_->getUserTag() == kNextButtonShown; }

void PBase::onClickNextButton(Node*, KXTouchEvent*) { Common::sound.play(kButtonSound); }

void PBase::onClickHomeButton(Node*, KXTouchEvent*) {
    // If the switch is refused, nothing has been touched yet and the scene plays on.
    if (!Loading::gotoScene(GameNumber::Hub)) return;
    // Stops before playing, or the click would be cut off with the rest.
    Common::sound.stopAll();
    Common::sound.play(kButtonSound);
    setEnabled(false, true);
    GameManager::getInstance()->cleanAllGameCommandFromVector();
    NotificationCenter::instance().postNotification(kGoHomeNotification);
    // The game stands still and silent while the curtain falls over it.
    pauseTree(*this);
}

}  // namespace tavvy
