/*
 * Checks how sprites, image views and buttons load, swap and size their pictures, and how buttons
 * answer a touch. The pictures are painted beforehand in plain colours, so one pixel tells which
 * file is on show. A load can stay pending for some frames, and an unloaded sprite has the 2 × 2
 * size of the placeholder. The button tests read the scale at chosen times, because the animations
 * advance with the frames.
 */
#include "NodeFixture.h"
#include "engine/text/Label.h"
#include "framework/node/KXButton.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

constexpr Vec2 kSpot{300, 300};

class Sprites : public NodeFixture {
protected:
    Sprites() {
        picture("play.png", {100, 40}, kRed);
        picture("play_on.png", {100, 40}, kGreen);
        picture("other.png", {60, 60}, kBlue);
    }

    template <class T>
    static T* show(T* node) {
        node->setPosition(kSpot);
        return add(node);
    }
};

TEST_F(Sprites, LazySpriteLoadsAndUnloadsInPlace) {
    KXLayer* layer = add(KXLayer::create());
    KXSprite* sprite = KXSprite::spriteWithoutLoad("play.png");
    sprite->setAnchorPoint({0, 0});
    sprite->setOpacity(128);
    layer->addChild(sprite);
    EXPECT_FALSE(sprite->isSpriteLoaded());

    layer->loadSpriteTexture(true);
    // The load is still pending, and the 2 × 2 placeholder does not reach (90, 30). Two frames
    // later the red is there, halved to 128 by the opacity.
    EXPECT_EQ(pixelAt({90, 30}), kBackdrop);
    step(2);
    EXPECT_TRUE(isNear(pixelAt({90, 30}), {128, 0, 0, 255}));

    layer->unloadSpriteTexture();
    EXPECT_EQ(sprite->getContentSize(), (Size{2, 2}));
    // No step is needed this time, as the picture has been loaded before.
    layer->loadSpriteTexture(true);
    EXPECT_TRUE(isNear(pixelAt({90, 30}), {128, 0, 0, 255}));
}

TEST_F(Sprites, PendingLoadHoldsTheSpriteAndAFailedOneChangesNothing) {
    const LogCapture quiet;
    const WeakPtr<KXSprite> sprite = tile(kSpot);
    // After this frame only the parent holds the sprite, so a count above 1 comes from a load.
    step();
    sprite->loadSpriteTexture("missing.png", true);
    EXPECT_EQ(sprite->getReferenceCount(), 1);
    EXPECT_EQ(pixelAt(kSpot), kPaper);
    EXPECT_FALSE(KXSprite::create("missing.png"));

    sprite->loadSpriteTexture("play.png", true);
    EXPECT_EQ(sprite->getReferenceCount(), 2);  // Its parent's, and the pending load's.
    sprite->removeFromParent();
    EXPECT_TRUE(sprite);
    step(2);
    EXPECT_FALSE(sprite);
}

TEST_F(Sprites, PremultiplicationCanBeSkippedForOneLoad) {
    const Color4B faint{200, 0, 0, 128};
    KXSprite* sprite = show(KXSprite::create(picture("raw.png", {9, 9}, faint), false));
    // Without premultiplication the red of 200 is added in full; with it, 200 × 128 / 255 = 100 is
    // left. The flag holds for one load, and the next one multiplies again.
    EXPECT_TRUE(isNear(pixelAt(kSpot), {200, 0, 0, 255}));
    sprite->loadSpriteTexture(picture("cooked.png", {9, 9}, faint));
    EXPECT_TRUE(isNear(pixelAt(kSpot), {100, 0, 0, 255}));
}

TEST_F(Sprites, LooksSwapThePictureWhileTouchedOrDisabled) {
    for (KXSprite* sprite :
         std::initializer_list<KXSprite*>{KXSprite::create("play.png"), KXButton::create("play.png")}) {
        show(sprite)->setClickAble(true);
        sprite->noClickMoveEffect();
        // Both parts go between name and extension: play.png becomes play_on.png, the green file.
        sprite->setSelectedSpriteSuffix("_", "on");
        sprite->setDisabledFileName("other.png");

        touchDown(kSpot);
        EXPECT_EQ(pixelAt(kSpot), kGreen);
        touchUp();
        EXPECT_EQ(pixelAt(kSpot), kRed);
        sprite->setEnabled(false, false);
        EXPECT_EQ(pixelAt(kSpot), kBlue);
        sprite->setEnabled(true, false);
        EXPECT_EQ(pixelAt(kSpot), kRed);
    }
}

TEST_F(Sprites, ImageViewStretchesEvenlyOrKeepsItsCorners) {
    KXSpriteImageView* view = add(
        KXSpriteImageView::create(picture("framed.png", {100, 40}, [](int x, int) { return x < 10 ? kGreen : kRed; })));
    view->setAnchorPoint({0, 0});
    // Doubling the width stretches the green border from 10 to 20 points, so it covers x = 15.
    // With the insets set below, the outer 20 points keep their width and the green ends at 10
    // again.
    view->setContentSize({200, 40});
    EXPECT_EQ(pixelAt({15, 20}), kGreen);
    EXPECT_EQ(pixelAt({195, 20}), kRed);

    view->setCapInsets({20, 10, 60, 20});
    view->setScale9Enabled(true);
    EXPECT_EQ(pixelAt({15, 20}), kRed);
    EXPECT_EQ(pixelAt({195, 20}), kRed);

    view->setGrayEnabled(true, false);
    view->loadSpriteTexture("other.png");
    EXPECT_EQ(view->getContentSize(), (Size{60, 60}));
    // The gray outlasts the change of picture: 0.114 × 255 = 29 for blue.
    EXPECT_TRUE(isNear(pixelAt({30, 30}), {29, 29, 29, 255}));
}

TEST_F(Sprites, KeptSizeReturnsAfterAnUnload) {
    KXSpriteImageView* view = show(KXSpriteImageView::create("play.png"));
    view->keepContentSize(true);
    view->setContentSize({200, 80});
    // The size kept is the first one set after keepContentSize, 200 × 80, and not this later one.
    view->setContentSize({5, 5});
    view->unloadSpriteTexture();
    EXPECT_EQ(view->getContentSize(), (Size{2, 2}));

    view->loadSpriteTexture(true);
    EXPECT_EQ(view->getContentSize(), (Size{200, 80}));
    EXPECT_EQ(pixelAt(kSpot + Vec2{95, 35}), kRed);
}

TEST_F(Sprites, CloneOfAButtonKeepsItsPictureAndSize) {
    KXButton* button = KXButton::create("play.png");
    button->setNormalFileName("play.png");
    button->setSelectedFileName("other.png");
    Node* copy = show(button->clone(true, true)->nodeInstance());
    EXPECT_EQ(copy->getContentSize(), (Size{100, 40}));
    // A point 45 from the centre lies inside the normal picture, 100 wide, but outside the
    // selected one, 60 wide.
    EXPECT_EQ(pixelAt(kSpot + Vec2{45, 0}), kRed);
}

TEST_F(Sprites, BouncingButtonDropsClicksUntilItRestsThenIdlesAgain) {
    KXButton* button = KXButton::create("play.png");
    button->setScale(2);
    button->setClickAniType(KXButton::ClickAniType::Bounce);
    button->setNormalAniType(KXButton::NormalAniType::Breathe);
    show(button)->setOnClick(note("click"));

    tap(kSpot);
    wait(0.3f);
    tap(kSpot);
    EXPECT_THAT(notes(), ElementsAre("click"));
    // Breathing takes the scale from 2 down to about 1.6, so a value below 1.61 tells that the
    // idle animation is back. A tap counts again from then on, and its bounce passes 2.3 within
    // 0.2 seconds.
    EXPECT_TRUE(waitUntil([&] { return button->getScale() < 1.61f; }, 1.5f));
    tap(kSpot);
    EXPECT_THAT(notes(), ElementsAre("click"));
    EXPECT_TRUE(waitUntil([&] { return button->getScale() > 2.3f; }, 0.2f));
}

TEST_F(Sprites, PressedButtonSquashesUnderTheFingerAndNeverMoves) {
    KXButton* button = KXButton::create("play.png");
    button->setClickAniType(KXButton::ClickAniType::Press);
    show(button)->setOnClick(note("click"));
    const auto scaleAfter = [&](float seconds) {
        wait(seconds);
        return Vec2{button->getScaleX(), button->getScaleY()};
    };

    touchDown(kSpot);
    EXPECT_TRUE(isNear(scaleAfter(0.2f), {1.1f, 0.8f}));
    touchMove({500, 300});
    EXPECT_TRUE(isNear(scaleAfter(0.7f), {1, 1}));
    touchMove(kSpot);
    EXPECT_TRUE(isNear(scaleAfter(0.2f), {1.1f, 0.8f}));
    touchUp();
    EXPECT_TRUE(isNear(scaleAfter(0.7f), {1, 1}));
    EXPECT_EQ(button->getPosition(), kSpot);
    // The finger left the button and came back before it lifted, so the touch makes no click
    // although it ends on the button.
    EXPECT_THAT(notes(), IsEmpty());
    tap(kSpot);
    EXPECT_THAT(notes(), ElementsAre("click"));
}

TEST_F(Sprites, ButtonTitleIsCentredAndOnlyItsTextCanBeReplaced) {
    KXButton* button = show(KXButton::create("play.png"));
    button->setTitleSystemFont("Go", "", 20, kBlack);
    // The button has a title already, so this call changes nothing and the text stays "Go".
    button->setTitleSystemFont("Stop", "", 20, kBlack);
    const Label* title = button->getTitleControl();
    EXPECT_EQ(title->getString(), "Go");
    EXPECT_EQ(title->getPosition(), (Vec2{50, 20}));
    EXPECT_EQ(button->getChildrenCount(), 0);
    button->setTitle("");
    EXPECT_FALSE(title->isVisible());
}

}  // namespace
}  // namespace tavvy::test
