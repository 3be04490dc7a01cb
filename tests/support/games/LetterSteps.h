#pragma once

#include "support/GameDriver.h"

namespace tavvy::test {

/// Writing a letter, putting it in a bottle and watching it arrive, by touch.
class LetterSteps {
public:
    static constexpr int kPens = 4;
    static constexpr int kBottles = 10;
    static constexpr int kRibbons = 13;

    explicit LetterSteps(GameDriver& game) : game_(game) {}

    /// Until the fourth pen has come in and the paper takes strokes.
    void awaitPens();
    /// A stroke across the paper, between two points given as shares of its size from its middle.
    void stroke(Vec2 from, Vec2 to);
    /// Picks the pen, 1 to 4, and draws a line with it on its own row of the paper.
    void drawWith(int pen);
    void erase(Vec2 from, Vec2 to);
    /// Every pen and the eraser, until Next is there.
    void writeLetter();
    /// Next, then a tap on the paper, which sends it into the envelope.
    void sendLetter();

    /// The bottle scene: a bottle from the picker, Next, the flick, a ribbon, Next.
    void chooseBottle(int cell);
    void bringLetter();
    void flickLetter();
    void chooseRibbon(int cell);
    void putLetterInBottle(int bottle, int ribbon);

    /// From the hub entrance's first play to the star show.
    void playThrough();

    /// The drifting bottle: the water settles and the bottle is thrown to the right, and the water settles again.
    void throwDriftingBottle();
    /// Until the drifting water has come and settled.
    void awaitSettledDrift();
    /// A quick drag from the drifting bottle, far enough to the right to throw it; returns as the finger lifts.
    void flickDriftingBottle();

private:
    GameDriver& game_;
};

}  // namespace tavvy::test
