/*
 * Designs a mermaid tail by dragging picker cells onto bones of the princess's skeleton, and
 * closes each step with Next. Bone positions are read at the moment of the drag, so they fit the
 * pose she has then.
 */
#pragma once

#include "app/PBase.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "support/GameDriver.h"
#include "world/characters/PrincessModel.h"

namespace tavvy::test {

/// Designing a mermaid tail by touch.
class MermaidSteps {
public:
    static constexpr int kDesignSteps = 4;

    explicit MermaidSteps(GameDriver& game) : game_(game) {}

    static ModelBase& tavvy() { return *findFirst<PrincessModel>(GameDriver::scene()); }

    static Vec2 bone(const char* name, ModelBase& model = tavvy()) {
        return model.getSkeleton()->getBoneWorldPosition(name);
    }

    void conjure(int cell) {
        game_.dragCell(cell, bone("tail2"));
        game_.wait(2);
    }

    void closeStep() {
        game_.tapNext();
        game_.wait(1);
    }

    /// Does the least that each step asks for.
    void passSteps(int count) {
        for (int step = 0; step < count; ++step) {
            // Steps count from 0, so with four design steps it is step 3 that drops on k001; the
            // others drop on deco.
            game_.dragCell(1, bone(step == kDesignSteps - 1 ? "k001" : "deco"));
            closeStep();
        }
        // Only after all four steps does the show follow. With fewer, the picker awaited below is
        // that of the next design step.
        if (count == kDesignSteps) game_.awaitScene(GameNumber::TailShow);
        game_.awaitPicker();
    }

    void swim(ModelBase& model, Vec2 to) {
        const Vec2 grip{0, 250};
        // The same grip is added to both ends, so it cancels out: the model is held 250 above its
        // position, and the drag is as long as the way from that position to the target.
        game_.drag(model.getPositionWorld() + grip, to + grip);
        game_.step();
    }

private:
    GameDriver& game_;
};

}  // namespace tavvy::test
