#include <algorithm>

#include "games/p011/CardSprite.h"
#include "games/p011/P011_Game.h"
#include "support/GameTest.h"

namespace tavvy::test {
namespace {

class DealTest : public GameTest {
protected:
    static const RefVector<CardSprite>& cards() { return findFirst<P011_Game>()->getCardList(); }
    static bool anyBackOnScreen() {
        return std::ranges::any_of(cards(), [](const CardSprite* card) { return isOnScreen(*card->getBack()); });
    }
    static bool anyBackEnabled() {
        return std::ranges::any_of(cards(), [](const CardSprite* card) { return card->getBack()->isEnabled(); });
    }
};

TEST_F(DealTest, TheCardsComeAsTheCurtainLiftsAndTurnOnlyOnceTheyHaveBeenShown) {
    launchWithoutGift();
    gotoScene(GameNumber::CardGame);
    wait(0.5f);
    EXPECT_TRUE(anyBackOnScreen()) << "the table lies bare";
    awaitPlay();
    EXPECT_FALSE(anyBackEnabled());
    await("the cards to be shown and turned down", [] {
        return std::ranges::all_of(cards(), [](const CardSprite* card) {
            return card->getCardType() == CardSprite::kFaceDown && card->getBack()->isEnabled();
        });
    });
}

}  // namespace
}  // namespace tavvy::test
