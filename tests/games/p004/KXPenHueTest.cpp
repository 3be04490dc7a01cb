/*
 * Draws lines with a hue-changing pen on a small canvas and reads the pixel at the middle, or the
 * pen's hue afterwards. Covered are the turning of the colour, the conditions for an automatic
 * advance, and the start angle that bars some hues.
 */
#include "games/p004/KXPenHue.h"

#include "framework/node/paint/KXCanvas.h"
#include "support/EngineTest.h"

namespace tavvy::test {
namespace {

/// The colour of the first plain pen.
constexpr Color4B kInk{255, 79, 123, 255};

class KXPenHueTest : public EngineTest {
protected:
    KXPenHueTest() { canvas->setPen(pen); }

    /// Draws a line on a clean canvas, and gives the colour at its middle.
    Color4B paint(Vec2 from, Vec2 to) {
        canvas->beginDrawWithClear(0, 0, 0, 0);
        canvas->drawLine(from, to);
        canvas->endDraw();
        return canvas->getCanvasImageNew()->getPixel(50, 50);
    }

    KXCanvas* canvas = add(KXCanvas::create(100, 100));
    KXPenHue* pen = KXPenHue::create("game/03_minigame/p004/kite_draw/nomal_s/001.png");
};

TEST_F(KXPenHueTest, TurnsItsColourAboutTheGreyAxis) {
    // A turn of 120 degrees moves the channels on by one place: 255, 79, 123 becomes 123, 255, 79.
    const std::pair<float, Color4B> cases[] = {
        {0, kInk}, {120, {123, 255, 79, 255}}, {240, {79, 123, 255, 255}}, {360, kInk}, {-5, kInk}};
    for (const auto& [hue, colour] : cases) {
        pen->setPenHue(hue);
        EXPECT_TRUE(isNear(paint({30, 50}, {70, 50}), colour)) << hue;
    }
    pen->setPenOpacity(128);
    // The colour is multiplied by the opacity: 79 * 128 / 255 is about 40, and 123 gives 62.
    EXPECT_TRUE(isNear(paint({50, 50}, {50, 50}), {128, 40, 62, 128}));
}

TEST_F(KXPenHueTest, OnlyLongLinesOnTheCanvasAdvanceTheRainbowAndNotTooOften) {
    pen->setAutoAddHueEachDraw(true);
    const auto hueAfter = [this](Vec2 from, Vec2 to, float pause = 1) {
        wait(pause);
        paint(from, to);
        return pen->getPenHue();
    };
    // The automatic advance alone does nothing until setHueChangeAble allows it.
    EXPECT_EQ(hueAfter({0, 50}, {90, 50}), 0);
    pen->setHueChangeAble(true);
    EXPECT_EQ(hueAfter({50, 50}, {53, 50}), 0);
    // The line is 202 long, but only 2 of that lie on the canvas.
    EXPECT_EQ(hueAfter({98, 50}, {300, 50}), 0);
    EXPECT_EQ(hueAfter({0, 50}, {90, 50}), 10);
    // A pause of 0.2 s is too short for another advance.
    EXPECT_EQ(hueAfter({0, 50}, {90, 50}, 0.2f), 10);
    pen->setPenEraserMode(true);
    EXPECT_EQ(hueAfter({0, 50}, {90, 50}), 10);
}

TEST_F(KXPenHueTest, AStartHueKeepsItOnItsSideOfTheBand) {
    pen->setHueChangeAble(true);
    pen->setStartHueAngle(60);
    pen->addPenHue(10);
    // With the start angle set, a step of 10 must lead to 220 and not to 10.
    EXPECT_EQ(pen->getPenHue(), 220);

    pen->setStartHueAngle(100);
    pen->addPenHue(0);  // Gets nowhere, and must not try for ever.
    pen->addPenHue(10);
    EXPECT_EQ(pen->getPenHue(), 340);
}

}  // namespace
}  // namespace tavvy::test
