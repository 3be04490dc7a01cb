/*
 * Gives the hub its popup menu and answers the taps on it. initPopupMenu builds the menu once,
 * each item with a tag, and onPopupMenuClick picks the action by that tag; photos and the info
 * dialog are handed to other methods of PBase.
 */
#include "app/BuildSettings.h"
#include "app/Common.h"
#include "app/PBase.h"
#include "app/Stores.h"
#include "app/debug/TestGameMenu.h"
#include "config/CommonTemplate.h"
#include "engine/scene/Director.h"
#include "framework/node/KXButton.h"
#include "framework/platform/TRPopupMenu.h"
#include "framework/platform/WidgetBasics.h"
#include "ui/dialogs/InfoDialog.h"

namespace tavvy {
namespace {

constexpr int kCameraItemTag = 109;
constexpr int kInfoItemTag = 111;
constexpr int kMoreGamesItemTag = 125;

constexpr int kMenuZ = 1000;
constexpr int kMainButtonZ = 100;
/// From the window's top right corner.
constexpr Vec2 kMainButtonInset{80, 60};
constexpr const char* kMusicOnFile = "button/music_on.png";

void styleMenuButton(KXButton* button, const char* name) {
    button->setName(name);
    button->setClickAniType(KXButton::ClickAniType::Press);
    button->noClickMoveEffect();
}

void showMoreGames() {
    if (settings::DEBUG_APP) return TestGameMenu::show();
    KXUtils::showMoreGameDialog(CommonTemplate::valueOf("THIS_APP_ID"), settings::kMoreGamesUrl);
}

}  // namespace

void PBase::initPopupMenu() {
    // Outside the hub no menu is made here; a second call in the hub keeps the first menu.
    if (!isHub() || popupMenu_) return;
    popupMenu_ = TRPopupMenu::create(std::bind_front(&PBase::onPopupMenuClick, this));
    popupMenu_->setAutoCloseMenu(true);

    // The top is taken from the visible rectangle, the right edge from the window. With a width of
    // 1000 and a visible top of 700 the button sits at (920, 640).
    const Vec2 place = Vec2(winSize_.width, visibleRect_.getMaxY()) - kMainButtonInset;
    styleMenuButton(popupMenu_->setMainButton("button/menu.png", place.x, place.y, kMainButtonTag, 1, nullptr, nullptr,
                                              kMainButtonZ),
                    "menuButton");
    styleMenuButton(popupMenu_->addVerticalButton(kMusicOnFile, kMusicButtonTag), "musicButton");
    styleMenuButton(popupMenu_->addVerticalButton("button/camera.png", kCameraItemTag), "cameraButton");
    if (storeAllowsInfoButton()) {
        styleMenuButton(popupMenu_->addVerticalButton("button/rate.png", kInfoItemTag), "infoButton");
    }
    if (KXUtils::isMoreGameEnabled()) {
        styleMenuButton(popupMenu_->addFixedVerticalButton("button/moregame.png", kMoreGamesItemTag),
                        "moreGamesButton");
    }
    popupMenu_->setMusicButtonFile(kMusicOnFile, "button/music_off.png");
    popupMenu_->saveCurrentPosition();
    topUiLayer_->addChild(popupMenu_, kMenuZ);
}

// The music button's tag has no case, so a tap on it does nothing here.
void PBase::onPopupMenuClick(Node* button, KXTouchEvent*) {
    switch (button->getTag()) {
        case kMainButtonTag: Common::sound.play(kButtonSound); break;
        case kInfoItemTag: showInfoDialog(); break;
        case kMoreGamesItemTag: showMoreGames(); break;
        case kCameraItemTag:
            // Shares its click gap with the photo button through mayTakePhoto, so a quick second
            // tap takes no second photo.
            if (mayTakePhoto()) showSnapshot();
            break;
    }
}

void PBase::showInfoDialog() {
    Common::sound.play(kPopupSound);
    popUpInfoDialog(*Director::instance().getRunningScene(), 0, {});
}

}  // namespace tavvy
