/*
 * Checks touch, animation, debug drawing and cloning of a KXSprite3D that shows two cards. The
 * model stands in the middle of the stage with a click callback that leaves a note, and hitAt
 * turns a tap there into a yes or no.
 */
#include "NodeFixture.h"
#include "framework/node/model/KXSprite3D.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

constexpr Vec2 kMiddle = kDesignSize.center();
constexpr int kLargeCard = 1;

/// A red card of 100 × 100 in front of a white one of 200 × 200.
class Models : public NodeFixture {
protected:
    Models() {
        cards->setPosition(kMiddle);
        cards->setOnClick(note("hit"));
    }

    // Reading the notes also empties them, so an earlier hit does not count for the next tap.
    bool hitAt(Vec2 offset) {
        tap(kMiddle + offset);
        return !notes().empty();
    }

    KXSprite3D* cards = add(KXSprite3D::create(projectPath("tests/engine/model/fixtures/cards.gltf")));
};

TEST_F(Models, TouchHitsTheBoxOfTheVisibleMeshesOrACustomOne) {
    EXPECT_TRUE(hitAt({90, 90}));
    EXPECT_FALSE(hitAt({115, 0}));
    cards->setMeshVisible(kLargeCard, false);
    EXPECT_FALSE(hitAt({90, 90}));

    // The custom box turns with the node: 90 degrees clockwise take its middle from (150, 0) to
    // (0, -150).
    cards->setCustomizeTouchAABB({{100, -10, -1}, {200, 10, 1}});
    cards->setRotation(90);
    EXPECT_TRUE(hitAt({0, -150}));
    EXPECT_FALSE(hitAt({0, 0}));
    cards->cancelCustomizeTouchAABB();
    EXPECT_TRUE(hitAt({0, 0}));
}

TEST_F(Models, AnimationPlaysAsOftenAsAskedAndAnUnknownOneStopsNothing) {
    const LogCapture quiet;
    cards->playAnimation(0, 0.5f, 2, false);
    wait(0.9f);
    // The two rounds end between 0.9 and 1.1 seconds, so the unknown name is asked for while the
    // animation is still running.
    EXPECT_FALSE(cards->playAnimation("", "unknown", 0, 1, 1, true));
    EXPECT_EQ(cards->getNumberOfRunningActions(), 1);
    wait(0.2f);
    EXPECT_EQ(cards->getNumberOfRunningActions(), 0);

    cards->playAnimation(0, 0.5f, 0, true);
    wait(10);
    EXPECT_EQ(cards->getNumberOfRunningActions(), 1);
}

TEST_F(Models, DebugBoxOutlinesTheTouchBox) {
    cards->setCustomizeTouchAABB({{-200, -200.5f, 0}, {200, 200.5f, 0}});
    cards->setDebugDrawEnabled(true);
    // The single switch-off below has to undo both calls, so a second outline would be left over
    // and show.
    cards->setDebugDrawEnabled(true);
    step();
    EXPECT_EQ(pixelAt(kMiddle + Vec2{0, 200.5f}), kGreen);
    cards->setDebugDrawEnabled(false);
    step();
    EXPECT_EQ(pixelAt(kMiddle + Vec2{0, 200.5f}), kBackdrop);
}

TEST_F(Models, CloneIsDrawnAndTouchedLikeItsSource) {
    cards->cloneToNode(stage(), 0, true, true);
    // Without the source, the pixel and the hit can only belong to the clone.
    cards->removeFromParent();
    EXPECT_EQ(pixelAt(kMiddle), kRed);
    EXPECT_TRUE(hitAt({0, 0}));
}

}  // namespace
}  // namespace tavvy::test
