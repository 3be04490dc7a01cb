#pragma once

#include <functional>

#include "app/PBase.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "games/p004/DrawLayer.h"
#include "games/p004/FlightLayer.h"
#include "support/GameDriver.h"

namespace tavvy::test {

/// Making and flying a kite by touch.
class KiteSteps {
public:
    enum class Step { Frame, Drawing, Patterns, Drops, Decorations, Flight };
    static constexpr Vec2 kPenTip{-25, 88};
    static constexpr Vec2 kHintedDrag{-300, 0};

    explicit KiteSteps(GameDriver& game) : game_(game) {}

    static DrawLayer& kite() { return *findFirst<DrawLayer>(); }

    static Vec2 onKite(Vec2 offset) { return kite().convertToWorldSpaceAR(offset); }

    static FlightLayer& flight() { return *findFirst<FlightLayer>(); }

    KXSprite& awaitStick(int number) {
        KXSprite* stick = GameDriver::scene()->getSceneJson()->getSubSprite(format("bone%03d", number));
        game_.await("the next stick", [stick] { return isOnScreen(*stick) && stick->isEnabled(); });
        return *stick;
    }

    void placeStick(int number) {
        const Vec2 stick = awaitStick(number).getPositionWorld();
        game_.drag(stick, stick + kHintedDrag, 0.3f);
    }

    /// From the stick of this number on.
    void buildFrame(int first = 1) {
        for (int number = first; GameDriver::scene()->getSceneJson()->getSubNode(format("bone%03d", number));
             ++number) {
            placeStick(number);
        }
        game_.awaitPicker();
    }

    /// The finger starts on the kite, so that the tool comes to it.
    void stroke(std::initializer_list<Vec2> offsets) {
        game_.touchDown(onKite(*offsets.begin()));
        for (const Vec2 offset : offsets) game_.slide(onKite(offset), 0.1f);
        game_.touchUp();
        game_.wait(0.4f);
    }

    void colourIn() {
        game_.tapCell(0);
        stroke({Vec2{0, 50} - kPenTip, Vec2{-250, 60} - kPenTip, Vec2{250, 60} - kPenTip, Vec2{200, -60} - kPenTip,
                Vec2{-200, -60} - kPenTip, Vec2{0, 220} - kPenTip});
    }

    void next() {
        game_.wait(0.6f);
        game_.tapNext();
        game_.wait(2.5f);
    }

    /// Does the least that leads from the start of a step to the start of the next.
    void finish(Step step) {
        if (step == Step::Frame) return buildFrame();
        if (step == Step::Drawing) colourIn();
        if (step == Step::Drops || step == Step::Decorations) game_.tapCell(1);
        next();
        if (step == Step::Decorations) awaitTakeOff();
    }

    void playFromTo(Step first, Step last) {
        for (int step = static_cast<int>(first); step < static_cast<int>(last); ++step) finish(static_cast<Step>(step));
    }

    void playUpTo(Step step) { playFromTo(Step::Frame, step); }

    void awaitTakeOff() {
        game_.await("the first cloud", [] { return findFirst<FlightLayer>() && !flight().getClouds().list().empty(); });
    }

    /// Holds the kite and keeps it clear of the black clouds, as a child who watches them come would, until `enough`
    /// holds; then lets go. A kite that was hit all the same is taken hold of again once it can be steered.
    void steerClear(const std::function<bool()>& enough);
    /// For a while, until no black cloud is in the sky, so that the kite is safe for a moment without a finger.
    void steerClearForAWhile(float seconds);
    void steerClearToTheEnd();

private:
    GameDriver& game_;
};

}  // namespace tavvy::test
