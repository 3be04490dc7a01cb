/*
 * Paints on a canvas with simulated fingers and compares the canvas image and the drawn stage,
 * then tests flood filling and alpha conversion on plain images. The canvas tests run twice, with
 * the render queue on and off, and have to give the same picture both ways. A brush is a picture
 * stamped along the stroke, centered on the touch, so its size decides which pixels an expectation
 * may name. The canvas image also shows marks that other nodes cover on the stage.
 */
#include "NodeFixture.h"
#include "framework/node/paint/KXCanvas.h"
#include "framework/node/paint/KXGraphics.h"
#include "framework/node/paint/KXPenDouble.h"

namespace tavvy::test {
namespace {

/// Every test runs with the stamps queued and with them drawn one by one.
class Painting : public NodeFixture, public testing::WithParamInterface<bool> {
protected:
    // The mode is set for the class and not for one canvas, so it comes before the first canvas,
    // and the destructor sets it back for later tests.
    Painting() {
        KXCanvas::setUseRenderQueueMode(GetParam());
        canvas = add(KXCanvas::create(300, 300));
        canvas->setPen(KXPen::create(picture("red.png", {8, 8}, kRed)));
        canvas->setTouchDrawEnabled(true);
    }
    ~Painting() override { KXCanvas::setUseRenderQueueMode(true); }

    // Takes y counted from the bottom, as touches are, while image rows count from the top: in a
    // canvas 300 high, y = 50 is row 249.
    static Color4B paintAt(const KXCanvas* on, int x, int y) {
        const RefPtr<Image> image = on->getCanvasImageNew();
        return image->getPixel(x, image->getHeight() - 1 - y);
    }
    Color4B paintAt(int x, int y) const { return paintAt(canvas, x, y); }

    KXCanvas* canvas;
};

TEST_P(Painting, FingerPaintsAnUnbrokenLineThatTheEraserCuts) {
    canvas->setPosition(100, 100);
    // In the canvas this runs from x = 20 to 350, past the right edge at 300. The 8-point brush
    // reaches 4 to each side, so 17 is painted and y = 56 is not. The speed leaves wide gaps
    // between touches that the stroke has to fill.
    drag({120, 150}, {450, 150}, 0.05f);
    for (const int x : {17, 100, 299}) EXPECT_EQ(paintAt(x, 50), kRed);
    EXPECT_EQ(paintAt(100, 56), kNothing);
    EXPECT_EQ(pixelAt({200, 150}), kRed);

    canvas->getPen()->setPenEraserMode(true);
    // Starts below the canvas, so it erases nothing until drawing from outside is allowed.
    drag({200, 50}, {200, 200});
    EXPECT_EQ(paintAt(100, 50), kRed);
    canvas->setTouchDrawOutside(true);
    drag({200, 50}, {200, 200});
    EXPECT_EQ(paintAt(100, 50), kNothing);
    EXPECT_EQ(paintAt(110, 50), kRed);
}

TEST_P(Painting, OffsetAndFlipMoveTheTipAndASecondFingerIsRefused) {
    canvas->setTouchDrawOffset({20, 0});
    canvas->setTouchDrawFlipY(true);
    touchDown({50, 10});
    touchDown({150, 150}, 1);
    touchCancel();
    EXPECT_FALSE(canvas->isTouchDrawing());
    // The offset moves x from 50 to 70 and the flip turns y = 10 into 300 - 10. A canceled touch
    // keeps what it has painted.
    EXPECT_EQ(paintAt(70, 290), kRed);
    EXPECT_EQ(paintAt(170, 150), kNothing);
}

TEST_P(Painting, TemporaryStrokeShowsOnlyWhileItIsDrawn) {
    canvas->setTouchDrawEnabled(true, true);
    touchDown({50, 50});
    touchMove({100, 50});
    EXPECT_EQ(pixelAt({75, 50}), kRed);
    touchUp();
    EXPECT_EQ(pixelAt({75, 50}), kBackdrop);
}

TEST_P(Painting, SmoothedStrokeIsReplacedByItsCurve) {
    canvas->setTouchDrawEnabled(true, false, true);
    touchDown({50, 50});
    for (const Vec2 point : {Vec2{53, 50}, {100, 100}, {150, 50}}) touchMove(point);
    EXPECT_EQ(pixelAt({100, 100}), kRed);
    touchUp();
    // Four touches leave three points, as (53, 50) is too close to the first to be kept.
    EXPECT_EQ(canvas->getTouchDrawPoints().size(), 3u);
    EXPECT_EQ(pixelAt({100, 100}), kBackdrop);
    EXPECT_EQ(paintAt(100, 50), kRed);
}

TEST_P(Painting, DoubleBrushKeepsItsFillingOverItsOutline) {
    canvas->setPen(KXPenDouble::create(picture("blue.png", {20, 20}, kBlue), kOpaque, "red.png"));
    touchDown({50, 50});
    // The way back runs 12 points higher, so its 20-point outline covers the first pass down to y
    // = 52. Red at 53 therefore shows that outlines are laid below all filling of the stroke.
    touchMove({150, 50});
    touchMove({150, 62});
    touchMove({50, 62});
    touchUp();
    EXPECT_EQ(paintAt(100, 53), kRed);
    EXPECT_EQ(paintAt(100, 43), kBlue);
}

TEST_P(Painting, AutoRotatingBrushFollowsTheStrokeAndMarksATapInEveryMode) {
    canvas->setPen(KXPen::create(picture("bar.png", {40, 8}, kRed)));
    canvas->getPen()->setPenAutoRotate(true);
    drag({50, 50}, {100, 100});
    // The bar is 40 long and turned along the diagonal, so it reaches about 14 points past the end
    // of the stroke to here, but not as far to the side. A tap has no direction to follow and must
    // still leave a mark.
    EXPECT_EQ(paintAt(110, 110), kRed);
    EXPECT_EQ(paintAt(110, 90), kNothing);

    tap({200, 100});
    canvas->setTouchDrawEnabled(true, false, true);
    tap({200, 200});
    canvas->setPen(KXPenDouble::create("bar.png", kOpaque, picture("speck.png", {2, 2}, kNothing)));
    canvas->getPen()->setPenAutoRotate(true);
    tap({100, 200});
    for (const Vec2 point : {Vec2{200, 100}, {200, 200}, {100, 200}}) EXPECT_EQ(pixelAt(point), kRed);
}

TEST_P(Painting, StrokeThatIsCutShortDoesNotLockTheCanvas) {
    // Keeps the canvas alive while it is off the stage.
    const RefPtr<KXCanvas> held = canvas;
    touchDown({20, 20});
    canvas->setTouchDrawEnabled(false);
    touchUp();
    canvas->setTouchDrawEnabled(true);
    touchDown({50, 50});
    canvas->removeFromParent(false);
    touchUp();
    add(canvas);
    tap({80, 80});
    EXPECT_EQ(paintAt(50, 50), kRed);
    EXPECT_EQ(paintAt(80, 80), kRed);
}

TEST_P(Painting, UndoGoesBackAsFarAsItsDepthAndNotAcrossAResize) {
    using enum CanvasUndoType;
    std::vector<CanvasUndoType> changes;
    canvas->setOnUndoChanged([&](KXCanvas*, CanvasUndoType type) { changes.push_back(type); });
    canvas->setEnableUndo(true, 2);
    // The third tap exceeds the depth of 2 and drops the oldest step. Two undos then lead back to
    // the first tap, which can no longer be undone.
    for (const int x : {20, 60, 100}) tap({x, 20});
    EXPECT_TRUE(canvas->undo() && canvas->undo());
    EXPECT_FALSE(canvas->undo());
    EXPECT_EQ(pixelAt({20, 20}), kRed);
    EXPECT_EQ(pixelAt({60, 20}), kBackdrop);

    tap({140, 20});
    canvas->setCanvasSize(300, 300);
    EXPECT_TRUE(canvas->isUndoAble());
    canvas->setCanvasSize(400, 400);
    EXPECT_FALSE(canvas->undo());
    EXPECT_THAT(changes, ElementsAre(Pushed, Pushed, PushedDroppingOldest, Undone, Undone, Pushed, Cleared));
    // Growing from 300 to 400 keeps the picture in the middle, so each mark moves by 50: 20
    // becomes 70 and 140 becomes 190.
    EXPECT_EQ(paintAt(70, 70), kRed);
    EXPECT_EQ(paintAt(190, 70), kRed);
}

TEST_P(Painting, CloneHasItsOwnPictureAndBrush) {
    // With a single color to choose from, the random choice is known.
    canvas->setRandomCanvasColorArray({kGreen.rgb()});
    canvas->clearWithRandomColor();
    EXPECT_EQ(paintAt(1, 1), kGreen);
    canvas->getPen()->setPenSize(3);
    tap({50, 50});

    auto* copy = static_cast<KXCanvas*>(add(canvas->clone(false, true)->nodeInstance()));
    tap({200, 200});
    // The copy lies on top and takes the second tap. Its mark at (210, 210) shows that the pen
    // size of 3 came along, as 8 * 3 / 2 reaches 12 points; green at y = 250 shows that the
    // picture was not copied upside down.
    EXPECT_EQ(paintAt(copy, 50, 50), kRed);
    EXPECT_EQ(paintAt(copy, 50, 250), kGreen);
    EXPECT_EQ(paintAt(copy, 210, 210), kRed);
    EXPECT_EQ(paintAt(200, 200), kGreen);
}

INSTANTIATE_TEST_SUITE_P(Queued, Painting, testing::Bool());

/// Floods a picture given as text: '#' is the boundary, '+' nearly so, and 'o' comes out for the filling.
std::vector<std::string> flooded(std::vector<std::string> rows, Vec2 seed, int tolerance) {
    const RefPtr<Image> image = Image::blank(rows[0].size(), rows.size());
    const auto forEachPixel = [&](auto visit) {
        for (int y = 0; y < image->getHeight(); ++y) {
            for (int x = 0; x < image->getWidth(); ++x) visit(x, y, rows[y][x]);
        }
    };
    forEachPixel([&](int x, int y, char c) {
        KXGraphics::setImagePointColor(image, x, y, c == '#' ? kBackdrop : c == '+' ? Color4B{5, 5, 0, 255} : kPaper);
    });
    KXGraphics::fillColor(image, seed, kRed, kBackdrop, tolerance);
    // Takes the character by reference, so the result is written into rows, whereas the first
    // visit only reads it.
    forEachPixel([&](int x, int y, char& c) { c = KXGraphics::getImagePointColor(image, x, y) == kRed ? 'o' : c; });
    return rows;
}

TEST(FloodFill, GoesRoundCornersAndStopsWithinTheTolerance) {
    const std::vector<std::string> maze{"........",  //
                                        "..#.+...",  //
                                        "..#.#...",  //
                                        "....#...",  //
                                        "........"};
    // The filling runs down column 1, below the wall and up column 3. At a tolerance of 10 the '+'
    // closes the gap to the right; at 9 it no longer counts as boundary and is filled over.
    EXPECT_THAT(flooded(maze, {1, 1}, 10), ElementsAre("........", ".o#o+...", ".o#o#...", ".ooo#...", "........"));
    EXPECT_THAT(flooded(maze, {1, 1}, 9), ElementsAre("........", ".o#oooo.", ".o#o#oo.", ".ooo#oo.", "........"));
    // A seed outside the picture is brought inside, to the bottom row here.
    EXPECT_EQ(flooded(maze, {-5, 99}, 10).back(), "ooooooo.");
}

TEST(Alpha, IsMultipliedInAndDividedOutWithoutOverflow) {
    const RefPtr<Image> image = Image::blank(3, 1);
    image->setPixel(0, 0, {250, 100, 0, 51});
    KXGraphics::blendAlpha(image);
    // 250 * 51 / 255 = 50 and 100 * 51 / 255 = 20.
    EXPECT_EQ(image->getPixel(0, 0), (Color4B{50, 20, 0, 51}));

    image->setPixel(1, 0, {9, 0, 0, 0});
    image->setPixel(2, 0, {200, 0, 0, 100});
    KXGraphics::unblendAlpha(image);
    EXPECT_TRUE(isNear(image->getPixel(0, 0), {250, 100, 0, 51}, 1));
    // With an alpha of 0 there is nothing to divide by, and any color left becomes 255. In the
    // next pixel 200 * 255 / 100 = 510 is held at 255 and does not wrap round.
    EXPECT_EQ(image->getPixel(1, 0), (Color4B{255, 0, 0, 0}));
    EXPECT_EQ(image->getPixel(2, 0), (Color4B{255, 0, 0, 100}));
}

}  // namespace
}  // namespace tavvy::test
