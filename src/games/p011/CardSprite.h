#pragma once

#include "framework/node/KXSprite.h"

namespace tavvy {

/// The notification that a card has finished turning; its object is the card.
inline constexpr const char* kCardTurnOverNotification = "cardTurnOver";

/// One card of the memory game: a front with one of ten pictures and its little animated figure, and a back that is a
/// separate sprite lying exactly on top of it, in the same parent.
///
/// A turn flips the card about its vertical axis in two halves: one side turns edge-on and hides, then the other swings
/// in. The front and back pictures must be symmetric, as each side is mirrored when it swings in.
class CardSprite : public KXSprite {
public:
    enum CardType { kTurning = 0, kFaceUp = 1, kFaceDown = 2 };

    static constexpr int kPictureCount = 10;
    /// Each half of a turn.
    static constexpr float kHalfTurnSeconds = 0.25f;

    /// Picture 1 to 10. Null when the front can't be loaded; a missing figure or picture only leaves the front plain.
    static CardSprite* create(int pictureIndex);

    using KXSprite::initWithFile;
    /// Keeps the picture number only when the front loaded.
    bool initWithFile(const std::string& file, int pictureIndex);

    /// Makes the back and lays it on the card, one above it in the card's parent. Add the card to its parent first.
    void addBack();

    /// Starts a turn, which posts `kCardTurnOverNotification` at its end when `notify` is set. False, and nothing
    /// happens, while the card is turning already.
    bool runTurnAction(bool notify);
    /// The seconds that the game waits after a face-up card is tapped. There is nothing to see.
    float runSuccessAction() const;

    CardType getCardType() const { return cardType_; }
    /// 1 to 10; -1 while the front hasn't loaded.
    int getPictureIndex() const { return pictureIndex_; }
    /// Null until `addBack`.
    KXSprite* getBack() const { return back_; }
    virtual CardSprite* getSameCardSprite() const { return sameCardSprite_; }
    virtual void setSameCardSprite(CardSprite* card) { sameCardSprite_ = card; }

private:
    void addFace();
    /// `from` turns away and hides while `to` swings in; then the card lies with `to` up.
    void turn(KXSprite& from, KXSprite& to, CardType end, bool notify);
    void finishTurn(KXSprite& hidden, CardType end, bool notify);

    /// The two cards of a pair point at each other, and live as long as each other.
    CardSprite* sameCardSprite_ = nullptr;
    /// Held by the card's parent; its user object is this card.
    KXSprite* back_ = nullptr;
    int pictureIndex_ = -1;
    CardType cardType_ = kFaceDown;
};

}  // namespace tavvy
