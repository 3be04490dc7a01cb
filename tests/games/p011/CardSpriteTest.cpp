/*
 * Checks a card and the separate back that covers it: how the back is laid over the card, and how
 * a turn swaps which of the two is seen, blocks further turns while it runs and posts a
 * notification on request.
 */
#include "games/p011/CardSprite.h"

#include "engine/events/NotificationCenter.h"
#include "framework/platform/PlatformTest.h"

namespace tavvy::test {
namespace {

constexpr int kCardZ = 5;

class CardSpriteTest : public PlatformTest {
protected:
    // The pictures must exist before the card is created. The back is added last because it takes
    // its parent, position, scale and z-order from the card.
    CardSpriteTest() {
        writePicture("game/03_minigame/p011/front.png", 20, 30);
        writePicture("game/03_minigame/p011/back.png", 20, 30, kBlue);
        table->setPosition(100, 100);
        card = CardSprite::create(3);
        card->setPosition(40, 50);
        card->setScale(0.5f);
        table->addChild(card, kCardZ);
        card->addBack();
        NotificationCenter::instance().addObserver(table, kCardTurnOverNotification,
                                                   [this](Ref* object) { posted.push_back(object); });
    }
    // The callback captures this test, so it must not outlive it.
    ~CardSpriteTest() override { NotificationCenter::instance().removeAllObservers(table); }

    Node* table = add(Node::create());
    CardSprite* card = nullptr;
    std::vector<Ref*> posted;
};

TEST_F(CardSpriteTest, ANewCardLiesFaceDownUnderItsBack) {
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getCardType(), CardSprite::kFaceDown);
    EXPECT_EQ(card->getPictureIndex(), 3);
    KXSprite* back = card->getBack();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getParent(), table);
    EXPECT_EQ(back->getLocalZOrder(), kCardZ + 1);
    EXPECT_EQ(back->getUserObject(), card);
    EXPECT_EQ(back->getPosition(), card->getPosition());
    EXPECT_FLOAT_EQ(back->getScaleX(), 0.5f);
    EXPECT_TRUE(back->isVisible());

    // Only a loaded front gives the card its picture.
    const RefPtr<CardSprite> blank = makeRef<CardSprite>();
    EXPECT_FALSE(blank->initWithFile("game/03_minigame/p011/none.png", 3));
    EXPECT_EQ(blank->getPictureIndex(), -1);
}

TEST_F(CardSpriteTest, TurnsUpAndDownInHalfASecondAndTellsOnlyWhenAsked) {
    // Each pass ends with the card face down again, so the second starts from the same state.
    for (const bool notify : {true, false}) {
        SCOPED_TRACE(notify);
        posted.clear();
        ASSERT_TRUE(card->runTurnAction(notify));
        EXPECT_EQ(card->getCardType(), CardSprite::kTurning);
        // Just past the middle of the half-second turn, where the back has already given way to
        // the front.
        wait(0.3f);
        EXPECT_FALSE(card->runTurnAction(true)) << "a card that turns can't be turned again";
        EXPECT_FALSE(card->getBack()->isVisible());
        EXPECT_TRUE(card->isVisible());
        wait(0.25f);
        EXPECT_EQ(card->getCardType(), CardSprite::kFaceUp);
        EXPECT_TRUE(isNear(Vec2(card->getRotation3D().y, 0), {}, 0.5f));

        ASSERT_TRUE(card->runTurnAction(notify));
        wait(0.55f);
        EXPECT_EQ(card->getCardType(), CardSprite::kFaceDown);
        EXPECT_FALSE(card->isVisible());
        EXPECT_TRUE(card->getBack()->isVisible());
        // One post for the turn up and one for the turn down, both naming the card.
        EXPECT_EQ(posted, (notify ? std::vector<Ref*>{card, card} : std::vector<Ref*>{}));
    }
}

}  // namespace
}  // namespace tavvy::test
