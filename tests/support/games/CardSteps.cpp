/*
 * Plays the memory cards by asking each card for its twin and tapping the two in turn. awaitDeal
 * comes first, then matchAll or single calls of turnPair. The state is read from the table on each
 * call, so nothing is kept between calls.
 */
#include "support/games/CardSteps.h"

#include <algorithm>

namespace tavvy::test {
namespace {

bool isTurnable(const CardSprite* card) {
    return card->getCardType() == CardSprite::kFaceDown && card->getBack() && card->getBack()->isEnabled();
}

}  // namespace

std::vector<CardSprite*> CardSteps::cards() {
    std::vector<CardSprite*> list;
    for (CardSprite* card : table().getCardList()) list.push_back(card);
    return list;
}

std::vector<std::pair<CardSprite*, CardSprite*>> CardSteps::hiddenPairs() {
    std::vector<std::pair<CardSprite*, CardSprite*>> pairs;
    for (CardSprite* card : cards()) {
        // Each pair is entered at its first card, and the twin is skipped later as some pair's
        // second. A deal of A, B, A, B gives the pairs A and B, in that order.
        CardSprite* twin = card->getSameCardSprite();
        const bool seen = std::ranges::any_of(pairs, [&](const auto& pair) { return pair.second == card; });
        if (!seen && card->getCardType() == CardSprite::kFaceDown) pairs.emplace_back(card, twin);
    }
    return pairs;
}

void CardSteps::awaitDeal() {
    game_.await("the cards to be turnable", [] { return std::ranges::all_of(cards(), isTurnable); });
}

void CardSteps::tapCard(CardSprite& card) {
    game_.tap(card.getCardType() == CardSprite::kFaceDown ? *card.getBack() : static_cast<Node&>(card));
}

void CardSteps::awaitAtRest(CardSprite& card) {
    game_.await("the card to lie still", [&] { return card.getCardType() != CardSprite::kTurning; });
}

void CardSteps::turnPair(CardSprite& first, CardSprite& second) {
    game_.await("the first card", [&] { return isTurnable(&first); });
    tapCard(first);
    game_.await("the second card", [&] { return isTurnable(&second); });
    tapCard(second);
    awaitAtRest(second);
    // Both conditions are needed: the table must have forgotten its first card, and no card may
    // still be turning.
    game_.await("the next try", [] {
        return !table().getFirstCard() && std::ranges::none_of(cards(), [](const CardSprite* card) {
            return card->getCardType() == CardSprite::kTurning;
        });
    });
}

void CardSteps::matchAll() {
    for (const auto& [first, second] : hiddenPairs()) turnPair(*first, *second);
}

}  // namespace tavvy::test
