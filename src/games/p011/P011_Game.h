#pragma once

#include <vector>

#include "app/GameScene.h"
#include "engine/core/RefVector.h"

namespace tavvy {

class CardSprite;
class KXSprite;

/// The memory game: 8 or 12 cards are dealt face down, shown for a while and turned back; the child turns two at a time
/// and keeps the pairs. Stars come at the first, third and last pair.
///
/// Its argument is the menu's level: 1 for the hard game, anything else, or none, for the easy one.
class P011_Game : public GameScene<P011_Game, GameNumber::CardGame> {
public:
    static constexpr int kEasyCardCount = 8;
    static constexpr int kHardCardCount = 12;
    /// The hint waits so long after the last arming.
    static constexpr float kHintSeconds = 25;

    /// There is nothing to preload.
    static void asyncLoadSceneResource() {}
    bool init() override;
    void initSceneJson(const std::string& file) override;
    void onGameIntoNormalState() override;
    void onExit() override;

    void initCard();
    void beginGame();
    /// Every card and every back.
    void enableCard(bool enabled);
    /// After the delay: arms the hint, enables or disables the cards, and ends the game when no card is face down.
    void enableCard(bool enabled, float wait);

    void cardTouchClick(Node* node, KXTouchEvent* event);
    void cardTurnOver(Ref* sender);
    void seccess(int pictureIndex);
    void failed();

    void beginTips();
    void endTips();
    void endGame();

    int getCardCount() const { return cardCount_; }
    int getPairCount() const { return pairCount_; }
    /// In dealing order: the card at position j lies in the slot named j + 1.
    const RefVector<CardSprite>& getCardList() const { return cardList_; }
    CardSprite* getFirstCard() const { return firstCard_; }

private:
    void armTips();
    void runMoveAction(Node& node, float wait);
    void turnAll(bool notify);
    bool anyFaceDown() const;

    int cardCount_ = kEasyCardCount;
    int pairCount_ = 0;
    RefVector<CardSprite> cardList_;
    /// The layout's places of the cards, from the first; null where one is missing.
    std::vector<KXSprite*> slots_;
    CardSprite* firstCard_ = nullptr;
    CardSprite* secondCard_ = nullptr;
    bool ended_ = false;
};

}  // namespace tavvy
