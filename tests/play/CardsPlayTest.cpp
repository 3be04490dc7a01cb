/*
 * Plays the card game at both levels and checks the rules of turning, matching, hinting and
 * leaving. Cards are looked up afresh from the running scene, so a table must be open and dealt
 * before the helpers are used. Many checks come in twos, one just before a time limit and one just
 * after, which pins the limit down from both sides. Changing a duration in the game therefore
 * means changing the waits here.
 */
#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "framework/node/KXButton.h"
#include "games/p011/CardSprite.h"
#include "games/p011/P011_Game.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/games/CardSteps.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

using testing::Contains;
using testing::ElementsAreArray;
using testing::Not;

class CardsPlayTest : public GameTest, public CardSteps {
protected:
    CardsPlayTest() : CardSteps(driver()) {}

    /// Straight into a game, past the menu.
    void openTable(int level) {
        // There is no launch in a SetUp here, so a test may call this more than once and only the
        // first call launches.
        if (!isLaunched()) launchWithoutGift();
        gotoScene(GameNumber::CardGame, level);
        awaitPlay();
        awaitDeal();
    }

    /// Two face-down cards that don't match.
    static std::pair<CardSprite*, CardSprite*> mismatch() {
        // Takes one card from each of two pairs, which is why they can't match. At least two pairs
        // must still be hidden.
        const auto pairs = hiddenPairs();
        return {pairs[0].first, pairs[1].first};
    }

    static bool allEnabled() {
        return std::ranges::all_of(cards(), [](CardSprite* card) { return card->getBack()->isEnabled(); });
    }
    // Not the opposite of allEnabled: with some cards enabled and others not, both are false.
    static bool noneEnabled() {
        return std::ranges::none_of(cards(), [](CardSprite* card) { return card->getBack()->isEnabled(); });
    }
};

// What one menu button should lead to. The list of stars needs one entry for each pair, so 8 cards
// take 4 entries.
struct Level {
    const char* button;
    int cards;
    /// The stars after each pair.
    std::vector<int> stars;
};

class EveryLevelTest : public CardsPlayTest, public testing::WithParamInterface<Level> {};

TEST_P(EveryLevelTest, IsPlayedFromTheHubToThreeStars) {
    const Level& level = GetParam();
    launchWithoutGift();
    const int balance = Star::getTotalStar();
    ASSERT_TRUE(enterFromHub(*this, "cards"));
    awaitPlay();
    tap(level.button);
    awaitScene(GameNumber::CardGame);
    awaitPlay();
    awaitDeal();

    // Counts the cards for each picture: 8 cards must show 4 pictures, each exactly twice.
    std::map<int, int> pictures;
    for (const CardSprite* card : cards()) ++pictures[card->getPictureIndex()];
    ASSERT_EQ(static_cast<int>(cards().size()), level.cards);
    EXPECT_EQ(static_cast<int>(pictures.size()), level.cards / 2);
    for (const auto& [picture, count] : pictures) EXPECT_EQ(count, 2) << picture;

    std::vector<int> stars;
    // The pairs are fetched once, before the first turn, so the loop isn't disturbed as cards
    // leave the hidden ones.
    for (const auto& [first, second] : hiddenPairs()) {
        turnPair(*first, *second);
        stars.push_back(scene()->getProgressStarNum());
    }
    EXPECT_THAT(stars, ElementsAreArray(level.stars));
    await(
        "the star show", [] { return findFirst<ShowStar>(); }, 3);
    awaitScene(GameNumber::Hub);
    // The balance grows only after the hub is back, so it is awaited rather than compared at once.
    await("the stars to land", [&] { return Star::getTotalStar() == balance + 3; });
}

// The button's name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelTest,
                         testing::Values(Level{"easy", 8, {1, 1, 2, 3}}, Level{"hard", 12, {1, 1, 2, 2, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(CardsPlayTest, OnlyTheFirstChoiceInTheMenuCountsAndTheChatterStops) {
    launchWithoutGift();
    gotoScene(GameNumber::CardSelect);
    awaitPlay();
    wait(1);
    tap("easy");
    tap("hard");
    // Throws away what was heard up to the choice, so that the later check covers only the time
    // after it.
    takeSounds();
    wait(2.3f);
    EXPECT_EQ(sceneNumber(), GameNumber::CardSelect) << "the switch waits for the bounce";
    wait(20);
    EXPECT_THAT(takeSounds(), Not(Contains("P011:023")));
    ASSERT_EQ(sceneNumber(), GameNumber::CardGame);
    EXPECT_EQ(table().getCardCount(), P011_Game::kEasyCardCount);
}

TEST_F(CardsPlayTest, CardsShownBeforePlayDoNotTurn) {
    launchWithoutGift();
    gotoScene(GameNumber::CardGame, 1);
    // Catches the short time when the cards lie open before play, which is why this test doesn't
    // use openTable: that waits until the deal is over.
    await("the show", [] {
        return std::ranges::all_of(cards(),
                                   [](CardSprite* card) { return card->getCardType() == CardSprite::kFaceUp; });
    });
    tap(*cards().front());
    wait(1);
    EXPECT_FALSE(table().getFirstCard());
    EXPECT_EQ(cards().front()->getCardType(), CardSprite::kFaceUp);
    awaitDeal();
}

TEST_F(CardsPlayTest, AMismatchShowsForASecondAndAThirdCardWaits) {
    openTable(0);
    const auto [first, second] = mismatch();
    // The mismatch comes from the first two pairs, so a card of the third matches neither.
    CardSprite* third = hiddenPairs()[2].first;

    tapCard(*first);
    awaitAtRest(*first);
    // Three fingers at once: the third card is one too many.
    for (const auto& [finger, card] : {std::pair{0, second}, {1, third}})
        touchDown(centerOnScreen(*card->getBack()), finger);
    touchUp(0);
    touchUp(1);
    wait(0.5f + 0.05f);
    EXPECT_EQ(second->getCardType(), CardSprite::kFaceUp);
    EXPECT_EQ(third->getCardType(), CardSprite::kFaceDown);
    tapCard(*third);
    // The two waits add up to 0.95 s since the fingers were lifted, besides what the tap takes,
    // and the cards must still be up. The 0.7 s below bring it to 1.65 s, by when they must be
    // down again.
    wait(0.4f);
    EXPECT_EQ(third->getCardType(), CardSprite::kFaceDown) << "both cards of the try are up";
    EXPECT_EQ(first->getCardType(), CardSprite::kFaceUp);

    wait(0.7f);
    EXPECT_EQ(first->getCardType(), CardSprite::kFaceDown);
    EXPECT_EQ(second->getCardType(), CardSprite::kFaceDown);
    EXPECT_TRUE(allEnabled());
    EXPECT_EQ(table().getPairCount(), 0);
    // Playing on to the end shows that the failed try left no card locked.
    matchAll();
    awaitScene(GameNumber::Hub);
}

TEST_F(CardsPlayTest, AMatchedCardHoldsTheGameForTwoSeconds) {
    openTable(0);
    const auto [card, twin] = hiddenPairs().front();
    turnPair(*card, *twin);
    ASSERT_EQ(table().getPairCount(), 1);
    EXPECT_EQ(scene()->getProgressStarNum(), 1);

    await("the cards", allEnabled);
    // The cards are enabled just before, so it is this tap that disables them: still so after 1.9
    // s, over after 2.1 s.
    tapCard(*card);
    EXPECT_TRUE(noneEnabled());
    wait(1.9f);
    EXPECT_TRUE(noneEnabled());
    wait(0.2f);
    EXPECT_TRUE(allEnabled());
    EXPECT_EQ(card->getCardType(), CardSprite::kFaceUp);
    EXPECT_FALSE(table().getFirstCard());
}

TEST_F(CardsPlayTest, TheHintPulsesOnePairOnceAfterTwentyFiveQuietSeconds) {
    openTable(1);
    // A pulse is recognised by an action running on the card's back, so cards at rest must have
    // none there.
    const auto pulsing = [] {
        std::vector<CardSprite*> found;
        for (CardSprite* card : cards()) {
            if (card->getBack()->getNumberOfRunningActions() > 0) found.push_back(card);
        }
        return found;
    };
    wait(P011_Game::kHintSeconds - 1);
    EXPECT_TRUE(pulsing().empty());
    // Brings the quiet time to 0.2 s past the limit, after a check one second short of it.
    wait(1.2f);
    const auto pair = pulsing();
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0]->getSameCardSprite(), pair[1]);
    wait(10);
    EXPECT_TRUE(pulsing().empty());
    // A whole further period without a pulse: the hint doesn't arm itself again.
    wait(P011_Game::kHintSeconds);
    EXPECT_TRUE(pulsing().empty()) << "it waits for the next arming";

    // A mismatch arms it as the cards turn back, and again when they lie down.
    const auto [first, second] = mismatch();
    tapCard(*first);
    awaitAtRest(*first);
    tapCard(*second);
    await("the cards", allEnabled);
    // Counted from when the cards can be tapped again: 0.3 s too early here, 0.2 s past the limit
    // after the next wait.
    wait(P011_Game::kHintSeconds - 0.3f);
    EXPECT_TRUE(pulsing().empty());
    wait(0.5f);
    EXPECT_EQ(pulsing().size(), 2u);
}

TEST_F(CardsPlayTest, GoingHomeWithACardAtRestOrTurningFreesTheTableAndRestoresTheView) {
    for (const bool midTurn : {false, true}) {
        openTable(0);
        // Weak pointers keep nothing alive, so they turn empty only if the game lets go of the
        // scene and card by itself, even with a turn under way.
        const WeakPtr<Node> game = scene();
        const WeakPtr<Node> card = cards().front();
        turnPair(*hiddenPairs().front().first, *hiddenPairs().front().second);
        CardSprite* next = hiddenPairs().front().first;
        await("the cards", allEnabled);
        tapCard(*next);
        if (!midTurn) awaitAtRest(*next);
        // Read after a pair has been matched: leaving early must not pay out the progress made.
        const int stars = Star::getTotalStar();
        goHome();
        wait(5);
        EXPECT_FALSE(game) << midTurn;
        EXPECT_FALSE(card) << midTurn;
        EXPECT_EQ(Star::getTotalStar(), stars);
        EXPECT_EQ(Director::instance().getProjection(), Director::Projection::Perspective);
    }
}

}  // namespace
}  // namespace tavvy::test
