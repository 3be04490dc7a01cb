/*
 * Draws sprites from small painted pictures and compares pixels, sizes and return values. The
 * nodes are placed, changed through their setters and read back, where `around` gives top left,
 * top right, bottom left and bottom right in that order. Several tests keep changing one node, so
 * a later check builds on the state left by the earlier ones.
 */
#include "engine/nodes/NineSliceSprite.h"
#include "support/DrawingTest.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

constexpr Vec2 kSpot{100, 100};

using SpriteTest = DrawingTest;

TEST_F(SpriteTest, ShowsItsRectangleUprightOrFlipped) {
    Sprite* sprite = add(spriteOf(quarters(), kSpot));
    EXPECT_EQ(around(kSpot), upright);
    sprite->setFlippedY(true);
    EXPECT_EQ(around(kSpot), upsideDown);
    sprite->setFlippedX(true);
    EXPECT_EQ(around(kSpot), (std::vector{kPaper, kBlue, kGreen, kRed}));

    sprite->setTextureRect({20, 0, 20, 20});
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
    EXPECT_EQ(pixelAt(kSpot), kGreen);
}

TEST_F(SpriteTest, InitialisingAgainChangesOnlyThePicture) {
    Sprite* sprite = add(spriteOf(solid(kRed, 10), {80, 80}));
    sprite->setAnchorPoint({0, 0});
    sprite->setFlippedY(true);
    sprite->setOpacity(128);
    sprite->setBlendFunc(kBlendErase);

    ASSERT_TRUE(sprite->initWithFile(save("quarters.png", quarters())));
    const LogCapture log;
    EXPECT_FALSE(sprite->initWithFile("absent.png"));
    EXPECT_EQ(sprite->getBoundingBox(), Rect(80, 80, 40, 40));
    // Flip and opacity outlast both calls, the erasing blend does not: the top left is blue from
    // the flipped picture, at 128 over black. Erasing would have added no blue.
    EXPECT_TRUE(isNear(around(kSpot).front(), Color4B(0, 0, 128, 255)));
}

TEST_F(SpriteTest, FillShortcutsLeaveThePictureAsItIs) {
    Sprite* backdrop = add(spriteOf(quarters(200), kSpot));
    const auto blot = [](int x, int row) { return x > 8 && x < 20 && row > 25 && row < 36 ? kGreen : kNothing; };
    Sprite* sprite = add(spriteOf(paintImage(40, 50, blot), {100.3f, 99.6f}));
    sprite->setTextureRect({4, 10, 30, 40});
    sprite->setScale(3);
    sprite->setRotation(20);

    for (const bool flipped : {false, true}) {
        backdrop->setColor(flipped ? kBlue.rgb() : kWhite);
        sprite->setFlippedX(flipped);
        sprite->setFlippedY(flipped);
        const RefPtr<Image> shortened = screenshot();
        renderer().setFillShortcuts(false);
        const RefPtr<Image> full = screenshot();
        // On again for the next round and for the check after the loop, where a disabled blend has
        // to write blank texels in spite of the shortcuts.
        renderer().setFillShortcuts(true);
        for (int row = full->getHeight() - 200; row < full->getHeight(); ++row) {
            for (int x = 0; x < 200; ++x) ASSERT_TRUE(isNear(shortened->getPixel(x, row), full->getPixel(x, row), 3));
        }
    }
    sprite->setBlendFunc(kBlendDisabled);
    EXPECT_EQ(pixelAt(sprite->convertToWorldSpace({28, 38})), kNothing) << "blank texels overwrite here";
}

TEST_F(SpriteTest, FramesUndoTheSheetsTurnAndTrim) {
    const RefPtr<Image> original = quarters();
    // Turns the picture clockwise: its top left pixel goes to x 49, row 0 of the sheet, and its
    // rows run from right to left.
    save("sheet.png", paintImage(50, 40, [&](int x, int row) { return original->getPixel(row, 49 - x); }));
    folder.write("sheet.plist", R"(<plist><dict><key>frames</key><dict><key>turned</key><dict>
        <key>frame</key><string>{{10,0},{40,40}}</string><key>rotated</key><true/>
        <key>offset</key><string>{30,0}</string><key>sourceSize</key><string>{100,60}</string>
        </dict></dict></dict></plist>)");
    SpriteFrameCache frames;
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(frames.getSpriteFrameByName("unknown"), nullptr);

    Sprite* sprite = add(Sprite::createWithSpriteFrame(frames.getSpriteFrameByName("turned")));
    sprite->setPosition(kSpot);
    EXPECT_EQ(sprite->getContentSize(), Size(100, 60));
    // The 40 wide cut sits 30 right of the middle of the 100 wide source, as the sprite's position
    // is the middle of the untrimmed picture.
    EXPECT_EQ(around(kSpot + Vec2(30, 0)), upright);
}

TEST_F(SpriteTest, NineSliceKeepsItsCaps) {
    const auto frame = [](int x, int row) { return row < 10 ? kGreen : x < 5 ? kRed : kBlue; };
    NineSliceSprite* panel = add(NineSliceSprite::create(save("panel.png", paintImage(30, 30, frame))));
    panel->setAnchorPoint({0, 0});
    // Caps of 8 on the left and 12 on top keep their size: red ends at 5, and y 288 is row 11,
    // still in the top cap but past the 10 green rows.
    panel->setCapInsets({8, 12, 10, 10});
    panel->setContentSize({300, 300});
    EXPECT_EQ(pixelAt({3, 100}), kRed);
    EXPECT_EQ(pixelAt({7, 100}), kBlue);
    EXPECT_EQ(pixelAt({100, 292}), kGreen);
    EXPECT_EQ(pixelAt({100, 288}), kBlue);

    panel->setSlicingEnabled(false);
    EXPECT_EQ(pixelAt({40, 100}), kRed);
    panel->setGray(true);
    EXPECT_TRUE(isNear(pixelAt({40, 100}), Color4B(76, 76, 76, 255)));

    const LogCapture log;
    EXPECT_FALSE(panel->initWithFile("absent.png"));
    // Unlike the plain sprite above, a panel that fails to load gives up its picture and size.
    EXPECT_EQ(panel->getContentSize(), Size());
    EXPECT_EQ(pixelAt({40, 100}), kBackdrop);
}

}  // namespace
}  // namespace tavvy::test
