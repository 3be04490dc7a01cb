/*
 * Slides a made-up finger over a gesture detector with a limit of 100 and checks which swipes it
 * reports, true for right and false for left, and that it reports none while its hints are hidden.
 */
#include "games/p002/GestureSprite.h"

#include <vector>

#include "support/EngineTest.h"

namespace tavvy::test {
namespace {

class GestureSpriteTest : public EngineTest {
protected:
    GestureSpriteTest() {
        detector->setTouchListener([this](bool toTheRight) { swipes.push_back(toTheRight); });
    }

    std::vector<bool> swipe(Vec2 way) {
        const Vec2 start{600, 300};
        touchDown(start);
        slide(start + way, 0.25f);
        step();
        touchUp();
        return std::exchange(swipes, {});
    }

    // Must stand before the detector, which takes it on creation, since members are built in the
    // order of their declaration.
    Sprite* arrow = add(Sprite::create());
    GestureSprite* detector = add(GestureSprite::create(arrow, add(Sprite::create()), 100));
    std::vector<bool> swipes;
};

TEST_F(GestureSpriteTest, ReportsOnceWhatIsLongEnoughAndMostlySideways) {
    // The limit itself is too short: 101 counts, 100 does not. The last way is long enough but
    // goes further up than sideways, so it is refused.
    const std::pair<Vec2, std::vector<bool>> cases[] = {
        {{300, 40}, {true}}, {{-101, 0}, {false}}, {{100, 0}, {}}, {{60, 0}, {}}, {{300, 310}, {}}};
    detector->setGuestureVisible(true);
    for (const auto& [way, expected] : cases) EXPECT_EQ(swipe(way), expected) << testing::PrintToString(way);
}

TEST_F(GestureSpriteTest, ListensOnlyWhileItsHintsShow) {
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_TRUE(swipe({300, 0}).empty());
    for (const bool shown : {true, false}) {
        detector->setGuestureVisible(shown);
        EXPECT_EQ(arrow->isVisible(), shown);
        EXPECT_EQ(swipe({300, 0}).size(), shown ? 1u : 0u);
    }
}

}  // namespace
}  // namespace tavvy::test
