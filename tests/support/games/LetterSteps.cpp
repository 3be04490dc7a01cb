/*
 * Plays the letter game by touch, from pens and eraser through envelope, bottle and ribbon, and
 * throws the drifting bottle. The methods keep no progress of their own: each looks up the scene's
 * nodes by name when it needs them, so they have to be called in the order of the game. Between
 * gestures they poll the scene for the sign that the next one will be taken, such as an enabled
 * eraser, a visible arrow or a step number. playThrough shows the full order up to the reading
 * scene.
 */
#include "support/games/LetterSteps.h"

#include "app/PBase.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "framework/node/paint/KXCanvas.h"
#include "games/p009/P009_Bottle.h"
#include "games/p009/P009_Drift.h"
#include "games/p009/P009_Letter.h"

namespace tavvy::test {
namespace {

constexpr float kStrokeSeconds = 0.6f;
constexpr float kSettleSeconds = 4;
/// Far enough to the right, and quick enough, to throw the bottle or flick the letter.
constexpr Vec2 kFlick{260, 40};
constexpr float kFlickSeconds = 0.2f;

// The share is scaled by the paper's content size and added to the paper's point. On a paper 400
// wide, a share of 0.35 lies 140 to the right of that point, and a negative share lies to the left
// or below.
Vec2 onPaper(Vec2 share) {
    const Node& paper = GameDriver::node("paper");
    const Size size = paper.getContentSize();
    return GameDriver::pointOf("paper") + Vec2{share.x * size.width, share.y * size.height};
}

}  // namespace

void LetterSteps::awaitPens() {
    game_.await("the pens", [] {
        // The condition is polled while the scene may still be another one, so a failed cast
        // counts as not ready yet.
        const auto* letter = dynamic_cast<P009_Letter*>(GameDriver::scene());
        return letter && letter->getCanvas()->isTouchDrawEnabled();
    });
}

void LetterSteps::stroke(Vec2 from, Vec2 to) { game_.drag(onPaper(from), onPaper(to), kStrokeSeconds); }

void LetterSteps::drawWith(int pen) {
    game_.tap(format("%03d", pen));
    // Pens 1 to 4 get the rows 0.3, 0.15, 0 and -0.15, from the top down, so that no line covers
    // another.
    const float row = 0.3f - 0.15f * static_cast<float>(pen - 1);
    stroke({-0.35f, row}, {0.35f, row});
}

void LetterSteps::erase(Vec2 from, Vec2 to) {
    game_.await("the eraser", [] { return GameDriver::scene()->getSceneJson()->getSubBase("earse")->isEnabled(); });
    game_.touchDown(GameDriver::pointOf("earse"));
    // The finger goes from the eraser to the start of the stroke in one move; only the way from
    // there to the end takes time.
    game_.touchMove(onPaper(from));
    game_.slide(onPaper(to), kStrokeSeconds);
    game_.touchUp();
    game_.wait(1);
}

void LetterSteps::writeLetter() {
    awaitPens();
    for (int pen = 1; pen <= kPens; ++pen) drawWith(pen);
    // This is the row of pen 1. The stroke is shorter than the line, 0.3 to each side against
    // 0.35. If the rows in drawWith change, this has to follow.
    erase({-0.3f, 0.3f}, {0.3f, 0.3f});
    stroke({-0.35f, -0.35f}, {0.35f, 0.35f});
    game_.await("Next", [] { return GameDriver::scene()->isNextButtonShown(); });
}

void LetterSteps::sendLetter() {
    game_.tapNext();
    game_.await("the arrows", [] { return GameDriver::scene()->getSceneJson()->getSubNode("up1")->isVisible(); });
    game_.tap("paper");
}

void LetterSteps::chooseBottle(int cell) { game_.tapCell(cell); }

void LetterSteps::bringLetter() {
    game_.tapNext();
    game_.await("the letter", [] {
        const auto* bottle = dynamic_cast<P009_Bottle*>(GameDriver::scene());
        // A tag above zero is the sign that the letter can be flicked; until then flickLetter
        // would come too early.
        return bottle && bottle->getSceneJson()->getSubBase("letter")->getUserTag() > 0;
    });
}

void LetterSteps::flickLetter() {
    const Vec2 letter = GameDriver::pointOf("letter");
    game_.drag(letter, letter + kFlick, kFlickSeconds);
    game_.await("the ribbons", [] {
        const auto* bottle = dynamic_cast<P009_Bottle*>(GameDriver::scene());
        return bottle && bottle->getStep() == P009_Bottle::kChoosingRibbon;
    });
}

void LetterSteps::chooseRibbon(int cell) { game_.tapCell(cell); }

void LetterSteps::putLetterInBottle(int bottle, int ribbon) {
    // There are two pickers one after the other, and the flick brings the second. Each is awaited
    // before a cell of it is tapped.
    game_.awaitPicker();
    chooseBottle(bottle);
    bringLetter();
    flickLetter();
    game_.awaitPicker();
    chooseRibbon(ribbon);
    game_.tapNext();
}

void LetterSteps::playThrough() {
    writeLetter();
    sendLetter();
    game_.awaitScene(GameNumber::LetterBottle);
    game_.awaitPlay();
    putLetterInBottle(2, 3);
    game_.awaitScene(GameNumber::LetterRead);
}

void LetterSteps::awaitSettledDrift() {
    game_.await("the water", [] {
        const auto* drift = dynamic_cast<P009_Drift*>(GameDriver::scene());
        return drift && drift->getParticleSystem();
    });
    // The particle system shows only that the water exists, so a fixed time is added for it to
    // settle.
    game_.wait(kSettleSeconds);
}

void LetterSteps::flickDriftingBottle() {
    const Vec2 bottle = GameDriver::pointOf("layer");
    game_.drag(bottle, bottle + kFlick, kFlickSeconds);
}

void LetterSteps::throwDriftingBottle() {
    awaitSettledDrift();
    flickDriftingBottle();
    game_.wait(kSettleSeconds);
}

}  // namespace tavvy::test
