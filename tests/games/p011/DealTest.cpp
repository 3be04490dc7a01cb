/*
 * Checks the clock of the card table's opening: the backs are dealt from below the window, all
 * cards are shown and turned down again, and only then do they take taps. The helpers read the
 * state of cards and backs, and waitUntilPlayTime() moves the game to set moments counted from the
 * start of play.
 */
#include <algorithm>
#include <functional>

#include "app/VisibleRect.h"
#include "games/p011/CardSprite.h"
#include "games/p011/P011_Game.h"
#include "support/GameTest.h"

namespace tavvy::test {
namespace {

class DealTest : public GameTest {
protected:
    static P011_Game& table() { return *findFirst<P011_Game>(); }
    static const RefVector<CardSprite>& cards() { return table().getCardList(); }
    // True for an empty list as well, so a test should first make sure that there are cards.
    static bool all(const std::function<bool(const CardSprite&)>& test) {
        return std::ranges::all_of(cards(), [&](const CardSprite* card) { return test(*card); });
    }
    static bool none(const std::function<bool(const CardSprite&)>& test) {
        return std::ranges::none_of(cards(), [&](const CardSprite* card) { return test(*card); });
    }
    // Where a back lies before it is dealt: centred, 200 below the window.
    static bool waiting(const KXSprite& side) {
        return side.getPosition() == Vec2{VisibleRect::getWinsize().width / 2, -200};
    }
    static bool inSlot(const KXSprite& side) { return side.getPosition() == side.getSavedPosition(); }
    static bool faceDown(const CardSprite& card) { return card.getCardType() == CardSprite::kFaceDown; }
    static bool faceUp(const CardSprite& card) { return card.getCardType() == CardSprite::kFaceUp; }
    static bool turning(const CardSprite& card) { return card.getCardType() == CardSprite::kTurning; }
    static bool backEnabled(const CardSprite& card) { return card.getBack()->isEnabled(); }

    /// Seconds since play began.
    void waitUntilPlayTime(float seconds) {
        // Waits only for what is left: after 0.1, a call with 2.1 waits 2 seconds. Moments must
        // therefore be given in rising order.
        wait(seconds - playTime_);
        playTime_ = seconds;
    }

    float playTime_ = 0;
};

TEST_F(DealTest, TheHardTableIsDealtShownAndTurnedDownOnItsClockFromTheStartOfPlay) {
    launchWithoutGift();
    gotoScene(GameNumber::CardGame, 1);
    bool dealtEarly = false;
    await("play", [&] {
        // Runs at each check and keeps a true result, so a back that leaves too soon is noticed
        // even if play begins later.
        dealtEarly = dealtEarly || !all([](const CardSprite& card) { return waiting(*card.getBack()); });
        return scene()->isInNormalState();
    });
    EXPECT_FALSE(dealtEarly) << "the deal waits for play";
    ASSERT_EQ(cards().size(), 12u);
    takeSounds();

    // The backs leave one by one, 0.2 s apart, and take 0.5 s to their slots; the last is there at 2.7 s.
    waitUntilPlayTime(0.1f);
    EXPECT_FALSE(waiting(*cards()[0]->getBack()));
    EXPECT_TRUE(waiting(*cards()[1]->getBack()));
    waitUntilPlayTime(2.1f);
    // Back 7 leaves at 7 * 0.2 = 1.4 s and arrives at 1.9 s, while back 11 leaves only at 2.2 s.
    EXPECT_TRUE(inSlot(*cards()[7]->getBack()));
    EXPECT_FALSE(inSlot(*cards()[11]->getBack()));

    struct Moment {
        float at;
        const char* what;
        std::function<bool()> holds;
    };
    const Moment moments[] = {
        {2.85f, "all dealt face down",
         [] { return all(faceDown) && all([](auto& c) { return inSlot(*c.getBack()); }); }},
        {2.95f, "all turning up at 2.9 s", [] { return all(turning); }},
        {7.85f, "all face up and still", [] { return all(faceUp) && none(backEnabled); }},
        {7.95f, "all turning down at 7.9 s", [] { return all(turning); }},
        {8.35f, "not yet to be tapped", [] { return none(backEnabled); }},
        {8.45f, "face down and to be tapped from 8.4 s", [] { return all(faceDown) && all(backEnabled); }},
    };
    // The moments lie 0.05 s before or after a change, which leaves room for a few frames and
    // still pins the clock down.
    for (const Moment& moment : moments) {
        waitUntilPlayTime(moment.at);
        EXPECT_TRUE(moment.holds()) << moment.what << " (" << moment.at << " s)";
    }
}

TEST_F(DealTest, ATapJustBeforeTheCardsAreReadyTurnsNothingAndOneJustAfterTurnsItsCard) {
    launchWithoutGift();
    gotoScene(GameNumber::CardGame, 1);
    await("play", [] { return scene()->isInNormalState(); });
    CardSprite& card = *cards()[3];
    waitUntilPlayTime(8.2f);  // The finger lifts four frames later.
    tap(*card.getBack());
    // The tap runs frames of its own that waitUntilPlayTime() doesn't see. Without adding them the
    // next wait would end too late.
    playTime_ += 4.f / kFramesPerSecond;
    EXPECT_EQ(table().getFirstCard(), nullptr);
    waitUntilPlayTime(8.5f);
    ASSERT_TRUE(faceDown(card));
    tap(*card.getBack());
    EXPECT_EQ(table().getFirstCard(), &card);
}

}  // namespace
}  // namespace tavvy::test
