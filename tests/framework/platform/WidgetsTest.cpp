/*
 * Drives the toolbar, the popup menu, the modal dialog and the snapshot layer with made-up touches
 * and keys, and checks which clicks come of them and in what order. The fixtures share a layer at
 * the bottom that notes any touch the widgets above let through, so its tag in the list means that
 * a touch was not swallowed. Animations are run by explicit waits, and a check made before a wait
 * looks at the state in mid-animation. Tests that check several phases empty the list of clicks
 * between them.
 */
#include "PlatformTest.h"
#include "engine/core/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "framework/node/KXButton.h"
#include "framework/platform/TRModalDialog.h"
#include "framework/platform/TRPopupMenu.h"
#include "framework/platform/TRSnapshotLayer.h"

namespace tavvy::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vec2 kMiddle = kDesignSize.center();
constexpr Vec2 kCorner{30, 700};
constexpr int kBeneathTag = 1;

/// Widgets over a window-wide layer. Clicks are noted by tag; negative when they came without a touch.
class Widgets : public PlatformTest {
protected:
    Widgets() {
        // An opened popup menu shows its main button with the _opened picture, so that file must
        // exist too. The width of 90 returns in the layout checks as a half width of 45.
        for (const char* file : {"b.png", "b_opened.png", "on.png", "off.png"}) writePicture(file, 90, 70);
        KXLayer* beneath = add(KXLayer::create());
        beneath->setTag(kBeneathTag);
        beneath->setOnClick(noteClick());
    }

    KXBase::TouchCallback noteClick() {
        return [this](Node* node, KXTouchEvent* event) { clicks.push_back(event ? node->getTag() : -node->getTag()); };
    }
    std::vector<int> takeClicks() { return std::exchange(clicks, {}); }

    // The second of waiting gets past the debouncing of keys, which refuses a press up to 800 ms
    // after the last.
    void pressBackLater() {
        wait(1);
        pressKey(KeyCode::Back);
    }

    std::vector<int> clicks;
};

using Toolbar = Widgets;

TEST_F(Toolbar, KeysAreDebouncedAlsoAfterTheClockWasSetBack) {
    int backs = 0;
    add(TRToolbar::createBackKey([&] { ++backs; }));
    // A press counts when more than 800 ms have passed since the last accepted one: 5800 is
    // exactly 800 after 5000 and is refused, 5801 is taken. At 1000 the clock has gone back; the
    // press is accepted and becomes the new reference, so 1500, only 500 later, is refused.
    const std::pair<int, bool> presses[] = {{5000, true}, {5800, false}, {5801, true}, {1000, true}, {1500, false}};
    for (const auto& [time, accepted] : presses) {
        Clock::useVirtual(time);
        // Both keys are let go at the same instant. An accepted press gives one call of the back
        // callback and one message to the host, a refused one neither.
        EventDispatcher::instance().dispatchKeyReleased(KeyCode::Back);
        EventDispatcher::instance().dispatchKeyReleased(KeyCode::Menu);
        EXPECT_EQ(std::exchange(backs, 0), accepted) << time;
        EXPECT_EQ(host.takeSent(), accepted ? Strings{"16:"} : Strings{}) << time;
    }
}

TEST_F(Toolbar, TheBackKeyGoesToTheFrontmostVisibleToolbarThatCanUseIt) {
    TRToolbar* bar = add(TRToolbar::create(noteClick()));
    bar->addButton("b.png", 100, 100, kBackButtonTag);
    KXButton* back = bar->addButton("b.png", 300, 100, kSecondBackButtonTag);
    // A 0 in the list stands for this callback, as no button here has that tag.
    bar->setOnBackKey([this] { clicks.push_back(0); });
    // This toolbar lies in front but has neither a back button nor a callback, so the key must
    // pass it by. The next one has a callback but is hidden.
    add(TRToolbar::create(noteClick()));
    add(TRToolbar::createBackKey([] { FAIL(); }))->setVisible(false);

    pressBackLater();
    // Of the two back buttons the second is pressed, and then the callback runs. While that button
    // is hidden the first does not step in for it; after setInvisibleBackKey(true) the hidden one
    // is pressed again.
    EXPECT_THAT(takeClicks(), ElementsAre(-kSecondBackButtonTag, 0));
    back->setVisible(false);
    pressBackLater();
    EXPECT_THAT(takeClicks(), ElementsAre(0));
    bar->setInvisibleBackKey(true);
    pressBackLater();
    EXPECT_THAT(takeClicks(), ElementsAre(-kSecondBackButtonTag, 0));
    TRToolbar::setBackKeyEnabled(false);
    pressBackLater();
    EXPECT_THAT(takeClicks(), IsEmpty());
}

TEST_F(Toolbar, TheMusicButtonMutesEverythingAndShowsIt) {
    TRToolbar* bar = add(TRToolbar::create(noteClick()));
    bar->setMusicButtonFile("on.png", "off.png");
    const KXButton* music = bar->addButton("on.png", 100, 100, kMusicButtonTag);
    for (const bool muted : {true, false}) {
        tap({100, 100});
        EXPECT_EQ(KXUtils::getIsBGMusicMute(), muted);
        EXPECT_EQ(KXUtils::getIsEffectMute(), muted);
        EXPECT_EQ(music->getSpriteFileName(), muted ? "off.png" : "on.png");
    }
    // The button does its own switching and still reports both clicks.
    EXPECT_THAT(clicks, ElementsAre(kMusicButtonTag, kMusicButtonTag));
}

class PopupMenu : public Widgets {
protected:
    static constexpr Vec2 kMain{1200, 700};

    PopupMenu() {
        menu->setMainButton("b.png", kMain.x, kMain.y, kMainButtonTag, 1, nullptr, nullptr, 100);
        menu->addHorizontalButton("b.png", 10);
        menu->addHorizontalButton("b.png", 11);
        menu->setHorizontalButtonTags({10, 99, 11});
        menu->addVerticalButton("b.png", 20);
        menu->addFixedVerticalButton("b.png", 21);
        add(menu.get());
    }

    // Gives a button's place relative to the main button, so rows to the left and columns downward
    // come out negative.
    Vec2 offsetOf(int tag) const { return menu->getButtonByTag(tag)->getPosition() - kMain; }

    RefPtr<TRPopupMenu> menu = TRPopupMenu::create(noteClick());
};

TEST_F(PopupMenu, RowsSlideTowardTheMiddleAndFixedButtonsStay) {
    tap(kMain);
    wait(0.5f);
    EXPECT_EQ(menu->getButtonByTag(kMainButtonTag)->getSpriteFileName(), "b_opened.png");
    // Places are 100 apart sideways and 80 downward. Button 11 is second in its row at -200, and
    // the fixed button 21 is pushed to the second place of the column, -160, while 20 holds the
    // first.
    EXPECT_TRUE(isNear(offsetOf(11), {-200, 0})) << "a tag without a button takes no place";
    EXPECT_TRUE(isNear(offsetOf(21), {0, -160}));
    tap(kMain + offsetOf(20));
    tap(kMain);
    wait(0.5f);
    EXPECT_THAT(clicks, ElementsAre(kMainButtonTag, 20, kMainButtonTag));
    EXPECT_FALSE(menu->getButtonByTag(20)->isVisible());
    EXPECT_TRUE(menu->getButtonByTag(21)->isVisible());
    // With the column closed the fixed button moves up into the first place.
    EXPECT_TRUE(isNear(offsetOf(21), {0, -80}));
}

TEST_F(PopupMenu, ATouchElsewhereClosesItAndGoesOn) {
    menu->setAutoCloseMenu(true);
    menu->openMenu(false);
    tap(kMiddle);
    EXPECT_FALSE(menu->isOpened());
    // The tap closes the menu as a click on the main button without a touch, hence the minus, and
    // then reaches the layer beneath.
    EXPECT_THAT(clicks, ElementsAre(-kMainButtonTag, kBeneathTag));
}

TEST_F(PopupMenu, ClosingAtOnceEndsTheOpeningAndARemovedItemLeavesNoGap) {
    menu->openMenu(false);
    // Three frames leave the opening under way, so closing has to stop the slide as well;
    // otherwise it would carry the buttons out again.
    step(3);
    menu->closeMenu(false, true);
    wait(0.5f);
    EXPECT_EQ(offsetOf(10), Vec2());

    menu->openMenu(false);
    menu->removeItem(20);
    wait(0.6f);
    EXPECT_EQ(menu->getButtonByTag(20), nullptr);
    menu->openMenu(false);
    wait(0.5f);
    // Without 20 the fixed button has the first place, -80, even in the open menu, where it would
    // otherwise be at -160.
    EXPECT_TRUE(isNear(offsetOf(21), {0, -80}));
}

class ModalDialog : public Widgets {
protected:
    void build(bool removeOnClose, int buttonTag = 5) {
        KXSprite* content = KXSprite::create(writePicture("card.png", 400, 300));
        content->setPosition(kMiddle);
        // A scale other than 1 shows whether the opening animation returns to the content's own
        // scale.
        content->setScale(0.9f);
        button = KXButton::create("b.png");
        button->setPosition(200, 150);
        button->setOnClick(noteClick());
        content->addChild(button, 0, buttonTag);
        dialog = add(TRModalDialog::create(content, removeOnClose));
        dialog->setOnDialogClose([this](TRModalDialog*) { ++closings; });
    }

    // Becomes empty when the dialog is destroyed, which is how a test sees that closing has
    // removed it.
    WeakPtr<TRModalDialog> dialog;
    KXButton* button = nullptr;
    int closings = 0;
};

TEST_F(ModalDialog, TakesEveryTouchFromShowUntilItHasGoneAndCanComeBack) {
    build(/*removeOnClose=*/false);
    dialog->setClickOutsideClose(false);
    // Closing a dialog that is not showing must do nothing; if it were reported, the closings
    // would come to 4 and not 3.
    dialog->close();
    for (const auto type :
         {TRModalDialogAnimationType::Pop, TRModalDialogAnimationType::Ease, TRModalDialogAnimationType::Pop}) {
        // Nothing is shown yet, also after the previous round, so this tap must reach the layer
        // beneath.
        tap(kMiddle);
        dialog->show(type);
        step(10);
        EXPECT_FALSE(dialog->isShown());
        wait(0.5f);
        EXPECT_TRUE(dialog->isShown());
        EXPECT_NEAR(dialog->getContentNode()->getScale(), 0.9f, 0.001f);
        EXPECT_EQ(dialog->getContentNode()->getOpacity(), 255);
        tap(kCorner);
        // The card is 400 * 0.9 = 360 wide, so 150 from its middle is still on the card but beside
        // the button: the touch is swallowed without a click.
        tap(kMiddle + Vec2{150, 0});
        tap(kMiddle);
        dialog->close();
        // The second call comes while the dialog is closing and must not be reported again. The
        // tap after it falls into the same animation and must still be swallowed.
        dialog->close();
        tap(kCorner);
        wait(0.7f);
        EXPECT_THAT(takeClicks(), ElementsAre(kBeneathTag, 5));
    }
    EXPECT_EQ(closings, 3);
}

TEST_F(ModalDialog, AClickOutsideClosesAndRemovesIt) {
    build(/*removeOnClose=*/true);
    dialog->setClickOutsideClose(true);
    dialog->show(TRModalDialogAnimationType::Pop);
    wait(1);
    tap(kCorner);
    wait(0.8f);
    EXPECT_FALSE(dialog);
    // The tap that closes the dialog is used up by it and does not reach the layer beneath.
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(ModalDialog, TheBackKeyPressesTheCloseButtonOnlyWhileAFingerCould) {
    build(/*removeOnClose=*/false, kCloseButtonTag);
    dialog->show(TRModalDialogAnimationType::Pop);
    pressBackLater();
    button->setEnabled(false, true);
    pressBackLater();
    EXPECT_THAT(clicks, ElementsAre(-kCloseButtonTag));
    // The key merely clicks the button, whose callback here notes the tag, so the dialog is not
    // closed.
    EXPECT_EQ(closings, 0);
}

TEST_F(ModalDialog, TheMaskCoversTheWindowWhereverTheDialogStands) {
    // Eight pixels scaled by 1000 make a white ground larger than the window, on which the
    // darkening by the mask can be measured.
    stage()->addChild(KXSprite::create(writePicture("white.png", 8, 8, {255, 255, 255, 255})), 0, 7);
    stage()->getChildByTag(7)->setScale(1000);
    build(/*removeOnClose=*/false);
    dialog->setPosition(200, -100);
    dialog->setScale(0.5f);
    dialog->show(TRModalDialogAnimationType::Ease);
    wait(1);
    // The mask takes 150 of 255 away, which leaves white at 105. The points lie near opposite
    // corners, which a mask that moved and shrank with the dialog would miss.
    for (const Vec2 point : {Vec2{2, 2}, Vec2{1360, 765}}) EXPECT_NEAR(pixelAt(point).r, 255 - 150, 2);
}

class Snapshot : public Widgets {
protected:
    Snapshot() {
        writePicture("snapshotBg.png", 512, 384);
        writePicture("snapshotEffect.png", 2, 2);
        writePicture("wide.png", 200, 100);
        preview = TRSnapshotLayer::create(noteClick());
        close = preview->addButton("b.png", kBackButtonTag);
        first = preview->addButton("b.png", 10);
    }

    RefPtr<TRSnapshotLayer> preview;
    KXButton* close;
    KXButton* first;
};

TEST_F(Snapshot, FramesThePictureAndSpreadsTheButtonsUnderIt) {
    add(preview.get())->snapShow("wide.png", false);
    const Rect picture = preview->getSnapshotSprite()->getBoundingBox();
    EXPECT_NEAR(picture.size.height, 768 * 0.775f, 0.01f);
    EXPECT_NEAR(preview->getScale(), 1363.0f / (2 * 768 - 20), 0.001f);
    // A single button stands at the right: its centre is half its width, 45, and a margin of 20 in
    // from the picture's edge.
    EXPECT_TRUE(isNear(first->getPosition(), {picture.getMaxX() - 45 - 20, (picture.getMinY() + 2 * 34) / 2}));

    const KXButton* second = preview->addButton("b.png", 11, 1, 5, 5);
    preview->snapShow("wide.png", false);
    // Two buttons of 90 leave three equal gaps, at both sides and between them. A picture 1190.4
    // wide, for example, gives (1190.4 - 180) / 3 = 336.8.
    const float gap = (picture.size.width - 2 * 90) / 3;
    EXPECT_NEAR(first->getPositionX(), picture.getMinX() + gap + 45, 0.01f);
    EXPECT_NEAR(second->getPositionX(), picture.getMaxX() - gap - 45, 0.01f);
}

TEST_F(Snapshot, IsModalFromTheEndOfTheFlashUntilItIsClosed) {
    KXButton* unwanted = preview->addButton("b.png", 11);
    unwanted->setVisible(false);
    add(preview.get())->snapShow(stage(), true, true);
    wait(0.5f);
    EXPECT_FALSE(close->isVisible());
    wait(0.1f);
    // The end of the flash shows the buttons again, but not one that the caller had hidden.
    EXPECT_FALSE(unwanted->isVisible());
    // The layer swallows this tap. The same tap after the close button reaches the layer beneath,
    // so the tag of that layer appears once, at the end.
    tap(kMiddle);
    tap(first->getWorldPosition());
    tap(close->getWorldPosition());
    tap(kMiddle);
    EXPECT_THAT(takeClicks(), ElementsAre(10, kBackButtonTag, kBeneathTag));

    preview->snapShow(stage(), true, false);
    // One key comes at once, during the flash, and another a second later, yet a single click may
    // be noted.
    pressKey(KeyCode::Back);
    pressBackLater();
    EXPECT_THAT(clicks, ElementsAre(-kBackButtonTag));
    EXPECT_FALSE(preview->isEnabled()) << "the end of the flash must not bring it back";
}

}  // namespace
}  // namespace tavvy::test
