/*
 * Turns a ring of seven items by drags, free rotation and jumps, and checks which item comes to
 * the front. Most checks need a laid-out ring, which reset or spread provides.
 */
#include "ui/RotateMenu.h"

#include "support/EngineTest.h"

namespace tavvy::test {
namespace {

class RotateMenuTest : public EngineTest {
protected:
    RotateMenuTest() {
        for (MenuItem*& item : items) ring->addMenuItem(item = MenuItem::create());
    }

    /// Drags the ring by so many places; positive is to the right.
    void dragBy(float places) {
        // Half the ring's width counts as one place.
        drag({600, 100}, {600 + places * ring->getContentSize().width / 2, 100});
        wait(0.5f);
    }

    RotateMenu* ring = add(RotateMenu::create());
    std::array<MenuItem*, 7> items{};
};

TEST_F(RotateMenuTest, SpinsUntilItIsTouchedLowDownAndThenSnapsAtAThirdOfAPlace) {
    ring->runRotation();
    tap({600, 700});
    const float before = ring->getAngle();
    step(60);
    // The tap at height 700 was too high to stop the ring, so it still turns 30 degrees in 60
    // frames.
    EXPECT_NEAR(ring->getAngle() - before, toRadians(30), 0.001f);

    ring->reset();
    // Each drag starts from the former result: 0.3 falls short and 0 stays, 0.35 wraps back to 6,
    // and two drags of -0.35 lead to 0 and 1.
    for (const auto& [places, front] : {std::pair{0.3f, 0}, {0.35f, 6}, {-0.3f, 6}, {-0.35f, 0}, {-0.35f, 1}}) {
        dragBy(places);
        EXPECT_EQ(ring->getCurrentItem(), items[front]) << places;
        EXPECT_TRUE(isNear(items[front]->getPosition(), {1363 / 2.0, 768 * 7 / 15.0}, 0.5f));
        EXPECT_NEAR(items[front]->getScale(), 1.1f, 0.001f);
        EXPECT_TRUE(items[(front + 1) % 7]->isBehind(*items[front]));
    }
}

TEST_F(RotateMenuTest, AJumpTurnsItsPlacesAndReportsOnce) {
    dragBy(0.5f);  // Not laid out yet: there is nothing to snap to.
    EXPECT_EQ(ring->getAngle(), 0);

    int reports = 0;
    ring->spread();
    ring->setListener([&] { ++reports; });
    ring->runJump(2, false);
    wait(0.5f);
    EXPECT_EQ(reports, 0);
    wait(1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(ring->getCurrentItem(), items[2]);
}

}  // namespace
}  // namespace tavvy::test
