/*
 * Makes a folding fan by touch, one Step at a time: work does what a step needs and leave moves on
 * to the next. The steps are meant to run in the order of the enum, as each leaves the fan ready
 * for the one after. Positions are read from the fan on screen at each call.
 */
#pragma once

#include <span>

#include "engine/core/Log.h"
#include "framework/node/KXSprite.h"
#include "games/p003/DinetteLayer.h"
#include "support/GameDriver.h"

namespace tavvy::test {

/// Making a folding fan by touch.
class FanSteps {
public:
    enum Step { kRibs, kBlades, kSideSticks, kPendant, kDecorations, kShow };

    explicit FanSteps(GameDriver& game) : game_(game) {}

    static DinetteLayer& fan() { return *findFirst<DinetteLayer>(); }

    /// `along` runs from 0 at the rib's foot to 1 at the top of its box.
    static Vec2 onRib(int rib, float along = 0.7f) {
        // The point is in the rib's own space, half its width across, and is then converted to the
        // world, so it follows the rib's rotation. On a rib 200 high, 0.7 means 140 up.
        const Node* bone = fan().getBoneFromIndex(rib);
        return bone->convertToWorldSpace({bone->getContentSize().width / 2, bone->getContentSize().height * along});
    }

    // The loose piece for rib 5 is the node "005_0".
    static Node& piece(int rib) { return GameDriver::node(format("%03d_0", rib)); }

    void dragPiece(int rib, Vec2 to) {
        game_.drag(piece(rib).getWorldPosition(), to);
        game_.wait(0.8f);
    }

    void pick(std::initializer_list<int> cells) {
        for (const int cell : cells) {
            game_.tapCell(cell);
            game_.wait(0.6f);
        }
    }

    void placeFirstRib() { dragPiece(kRibOrder[0], onRib(kRibOrder[0])); }

    void placeOtherRibs() {
        // The first rib is left out because placeFirstRib has placed it; the other six follow in
        // the order of kRibOrder.
        for (const int rib : std::span(kRibOrder).subspan(1)) dragPiece(rib, onRib(rib));
        game_.await("the frame", [] { return fan().isReady(); });
    }

    /// Does the least that a step asks for; the decorations earn their star.
    void work(int step) {
        switch (step) {
            case kRibs: placeFirstRib(); return placeOtherRibs();
            // Four of one blade and three of another make seven picks, as many as there are ribs
            // in kRibOrder.
            case kBlades: return pick({0, 0, 0, 0, 1, 1, 1});
            case kSideSticks: return pick({0, 1});
            case kPendant: return pick({0});
            case kDecorations: return pick({1, 2, 1, 2, 1});
            default: return pick({0});
        }
    }

    void leave(int step) {
        // The ribs need no tap on next. Only the decorations lead to another scene, so only they
        // wait for one.
        if (step != kRibs) game_.tapNext();
        if (step == kDecorations) {
            game_.awaitScene(GameNumber::FanShow);
            game_.awaitPlay();
        }
        game_.wait(1);
    }

private:
    static constexpr int kRibOrder[] = {5, 2, 8, 3, 7, 4, 6};

    GameDriver& game_;
};

}  // namespace tavvy::test
