#pragma once

#include <utility>
#include <vector>

#include "games/p011/CardSprite.h"
#include "games/p011/P011_Game.h"
#include "support/GameDriver.h"

namespace tavvy::test {

/// Playing the memory cards by touch, with a perfect memory: the cards are all seen face up before play begins.
class CardSteps {
public:
    explicit CardSteps(GameDriver& game) : game_(game) {}

    static P011_Game& table() { return *findFirst<P011_Game>(); }
    static std::vector<CardSprite*> cards();
    /// Face-down cards, two by two, in the order of the deal.
    static std::vector<std::pair<CardSprite*, CardSprite*>> hiddenPairs();

    /// Waits through the deal and the show, until the cards can be turned.
    void awaitDeal();
    /// Taps the card, or the back that covers it.
    void tapCard(CardSprite& card);
    void awaitAtRest(CardSprite& card);
    /// Turns both, and waits until the game is ready for the next try.
    void turnPair(CardSprite& first, CardSprite& second);
    void matchAll();

private:
    GameDriver& game_;
};

}  // namespace tavvy::test
