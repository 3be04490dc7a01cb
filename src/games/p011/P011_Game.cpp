/*
 * Runs a game of finding pairs: it deals the cards face down, shows them for a few seconds, turns
 * them back and then lets the player open two at a time. Input is shut off with each tap and comes
 * back through the notification that a card posts when its turn ends, or through a delayed call
 * that also checks whether the game is over. The two chosen cards are held in a pair of pointers,
 * and clearing them starts the next try. A hint timer is rearmed whenever play waits for the
 * player.
 */
#include "games/p011/P011_Game.h"

#include <algorithm>
#include <numeric>

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/platform/KXUtils.h"
#include "games/p011/CardSprite.h"
#include "games/p011/P011_Select.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P011_Game>();

constexpr const char* kEasyLayout = "game/json/p011_easy.json";
constexpr const char* kHardLayout = "game/json/p011_hard.json";

constexpr const char* kDealSound = "P011:010";
constexpr const char* kTurnSound = "P011:021";
constexpr const char* kRememberVoice = "P011:008";
constexpr const char* kPairSound = "P011:009";
/// The name of picture P is "P011:0" followed by P + 10.
constexpr int kFirstNameSound = 11;
constexpr const char* kNoPairSounds[] = {"P011:008_1", "P011:022"};

constexpr int kCardZ = 100;
/// Cards wait below the screen to be dealt.
constexpr float kBelowScreenY = -200;
constexpr float kDealInterval = 0.2f;
constexpr float kDealSeconds = 0.5f;
constexpr float kShowSeconds = 5;
constexpr float kRememberVoiceDelay = 2;
constexpr float kNoPairPause = 0.5f;

constexpr int kHintRounds = 2;
constexpr float kHintPause = 1.1f;
constexpr const char* kHintKey = "beginTips";

constexpr const char* kPairParticles = "particles/right.plist";
constexpr int kPairParticleZ = 10000;
constexpr const char* kEndParticles = "particles/yellowstar.plist";
constexpr int kEndParticleZ = 100;
constexpr float kStarDialogDelay = 1;

constexpr int kFirstStarPairs = 1;
constexpr int kSecondStarPairs = 3;

/// Exchanges each entry k with a random one of the first k + 1.
template <class List>
void shuffle(List& list) {
    for (int k = 1; k < static_cast<int>(list.size()); ++k) std::swap(list[k], list[KXUtils::randomInt(k + 1)]);
}

}  // namespace

bool P011_Game::init() {
    if (!PBase::init()) return false;
    const bool hard = sceneArgumentOr<int>(P011_Select::kEasy) == P011_Select::kHard;
    sceneArgument_.reset();
    // Must be set before the layout is loaded, since initSceneJson counts the slots and deals the
    // pairs by it.
    cardCount_ = hard ? kHardCardCount : kEasyCardCount;
    initSceneJson(hard ? kHardLayout : kEasyLayout);
    return true;
}

void P011_Game::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    if (!sceneJson_) return;
    RequiredNodes nodes(sceneJson_);
    for (int slot = 1; slot <= cardCount_; ++slot) {
        KXSprite* place = nodes.get(format("%03d", slot));
        if (place) place->setVisible(false);
        // Missing places are stored as null, so that index j still stands for slot j + 1.
        slots_.push_back(place);
    }
    initCard();
}

void P011_Game::initCard() {
    std::vector<int> pictures(CardSprite::kPictureCount);
    std::iota(pictures.begin(), pictures.end(), 1);
    shuffle(pictures);
    // Shuffling first and then cutting gives each pair a different picture: 6 cards keep 3 of the
    // 10. The card count can't exceed 20, or the resize would add pictures numbered 0.
    pictures.resize(cardCount_ / 2);

    for (const int picture : pictures) {
        CardSprite* pair[2] = {CardSprite::create(picture), CardSprite::create(picture)};
        // Both cards or neither: a single one would have no partner to be matched with.
        if (!pair[0] || !pair[1]) {
            logError("The card %d can't be made", picture);
            continue;
        }
        for (CardSprite* card : pair) {
            sceneJson_->addChild(card, kCardZ);
            cardList_.emplace_back(card);
        }
        // Linked before the shuffle, after which neighbours in the list no longer belong together.
        pair[0]->setSameCardSprite(pair[1]);
        pair[1]->setSameCardSprite(pair[0]);
    }
    shuffle(cardList_);

    for (int j = 0; j < static_cast<int>(cardList_.size()); ++j) {
        CardSprite* card = cardList_[j];
        const KXSprite* place = j < std::ssize(slots_) ? slots_[j] : nullptr;
        if (!place) {
            logError("The layout has no slot for card %d", j + 1);
            continue;
        }
        // The game starts with the backs up, so the front stays hidden until its first turn shows
        // it.
        card->setVisible(false);
        card->setPosition({winSize_.width / 2, kBelowScreenY});
        card->setSavedPosition(place->getPosition());
        card->setScaleX(place->getScaleX());
        card->setScaleY(place->getScaleY());
        card->setSavedScaleX(place->getScaleX());
        card->setSavedScaleY(place->getScaleY());
        // Comes after the position and scale are set, because addBack copies them. The saved
        // position, where the deal ends, isn't copied and is given to the back below.
        card->addBack();
        KXSprite* back = card->getBack();
        if (!back) continue;
        back->setSavedPosition(card->getSavedPosition());
        back->setSavedScaleX(place->getScaleX());
        back->setSavedScaleY(place->getScaleY());
        // Either side may be the one on show, so both take taps, through the same handler.
        for (KXSprite* side : {static_cast<KXSprite*>(card), back}) {
            side->noClickMoveEffect();
            side->setOnClick(std::bind_front(&P011_Game::cardTouchClick, this));
        }
    }
}

void P011_Game::onGameIntoNormalState() {
    // Added before the deal, whose closing turn relies on this notification to open the game to
    // taps. onExit removes it.
    NotificationCenter::instance().addObserver(this, kCardTurnOverNotification,
                                               std::bind_front(&P011_Game::cardTurnOver, this));
    beginGame();
    runActionDelay(kRememberVoiceDelay, [] { Common::sound.play(kRememberVoice); });
}

void P011_Game::onExit() {
    NotificationCenter::instance().removeObserver(this, kCardTurnOverNotification);
    Director::instance().setProjection(Director::Projection::Perspective);
    PBase::onExit();
}

// ---- Dealing ----

void P011_Game::runMoveAction(Node& node, float wait) {
    node.runAction(sequence(delay(wait), call([] { Common::sound.play(kDealSound); }),
                            moveTo(kDealSeconds, KXBase::convertToKXBase(&node)->getSavedPosition())));
}

void P011_Game::beginGame() {
    enableCard(false);
    for (int j = 0; j < static_cast<int>(cardList_.size()); ++j) {
        CardSprite* card = cardList_[j];
        runMoveAction(*card, kDealInterval * j);
        // The back gets the same wait and travel time as its card, so the two move as one.
        if (card->getBack()) runMoveAction(*card->getBack(), kDealInterval * j);
    }
    // Covers the whole deal with 0.2 seconds to spare: with 6 cards it is 6 * 0.2 + 0.5 = 1.7,
    // while the last card sets off at 1.0 and lands at 1.5.
    const float dealt = kDealInterval * cardCount_ + kDealSeconds;
    // The first turn is silent, so the cards stay disabled while they are shown. The turn back
    // notifies, and cardTurnOver then enables them. The 5 seconds include the half second of the
    // first turn.
    runAction(sequence(delay(dealt), call([this] { turnAll(false); }), delay(kShowSeconds),
                       call([this] { turnAll(true); }), call([this] { armTips(); })));
}

void P011_Game::turnAll(bool notify) {
    Common::sound.play(kTurnSound);
    for (CardSprite* card : cardList_) card->runTurnAction(notify);
}

void P011_Game::enableCard(bool enabled) {
    for (CardSprite* card : cardList_) {
        card->setEnabled(enabled, true);
        if (card->getBack()) card->getBack()->setEnabled(enabled, true);
    }
}

void P011_Game::enableCard(bool enabled, float wait) {
    // The end is checked here, after the wait, and endGame undoes the arming and enabling just
    // done if no card is face down.
    runActionDelay(wait, [this, enabled] {
        armTips();
        enableCard(enabled);
        if (!anyFaceDown()) endGame();
    });
}

bool P011_Game::anyFaceDown() const {
    return std::ranges::any_of(cardList_,
                               [](const CardSprite* card) { return card->getCardType() == CardSprite::kFaceDown; });
}

// ---- Play ----

void P011_Game::cardTouchClick(Node* node, KXTouchEvent*) {
    CardSprite* card = dynamic_cast<CardSprite*>(node);
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): a failed cast doesn't make the node null
    if (!card) card = dynamic_cast<CardSprite*>(node->getUserObject());
    if (!card) return;
    endTips();
    // Shut off before anything turns, so that a third card can't be opened while two are being
    // compared.
    enableCard(false);
    // An open card isn't taken as a choice, so tapping the first card again can't pair it with
    // itself.
    if (card->getCardType() == CardSprite::kFaceUp) {
        enableCard(true, card->runSuccessAction());
    } else if (!firstCard_) {
        firstCard_ = card;
        Common::sound.play(kTurnSound);
        card->runTurnAction(true);
    } else if (!secondCard_) {
        secondCard_ = card;
        Common::sound.play(kTurnSound);
        card->runTurnAction(true);
    }
}

void P011_Game::cardTurnOver(Ref* sender) {
    const CardSprite* turned = dynamic_cast<CardSprite*>(sender);
    if (!turned) return;
    // Only the second chosen card goes on to the comparison. The first one lands here, and so do
    // the cards turned back after the opening show or a failed try: both pointers are null by
    // then, so the sender differs from secondCard_.
    if (turned == firstCard_ || turned != secondCard_) {
        enableCard(true);
        armTips();
        return;
    }
    if (firstCard_->getPictureIndex() == secondCard_->getPictureIndex()) {
        seccess(firstCard_->getPictureIndex());
        return;
    }
    for (const char* sound : kNoPairSounds) Common::sound.play(sound);
    // The cards stay disabled through this pause, so both pointers still hold the compared cards
    // when failed runs.
    runActionDelay(kNoPairPause, [this] { failed(); });
}

void P011_Game::seccess(int pictureIndex) {
    for (CardSprite* card : {firstCard_, secondCard_}) KXUtils::playParticle(kPairParticles, card, kPairParticleZ);
    Common::sound.play(kPairSound);
    // Picture 3 gives 3 + 11 - 1 = 13, hence "P011:013".
    Common::sound.play(format("P011:%03d", pictureIndex + kFirstNameSound - 1));
    // This overload is used even without a wait because it also looks for the end of the game,
    // which a found pair can bring.
    enableCard(true, 0);
    firstCard_ = nullptr;
    secondCard_ = nullptr;
    ++pairCount_;
    // The marks are tested in rising order, so if one pair count meets two of them, as 3 would
    // with 6 cards, the higher star number is set last.
    if (pairCount_ == kFirstStarPairs) setProgressStarNum(1, false, true);
    if (pairCount_ == kSecondStarPairs) setProgressStarNum(2, false, true);
    if (pairCount_ == cardCount_ / 2) setProgressStarNum(3, false, true);
}

void P011_Game::failed() {
    Common::sound.play(kTurnSound);
    // Only the second card notifies, so the pair causes one call of cardTurnOver. It comes half a
    // second later, when the pointers below are already null, and enables the cards for the next
    // try.
    if (firstCard_) firstCard_->runTurnAction(false);
    if (secondCard_) secondCard_->runTurnAction(true);
    firstCard_ = nullptr;
    secondCard_ = nullptr;
    armTips();
}

// ---- The hint ----

void P011_Game::armTips() {
    // A pending timer would keep its start: the hint counts from the last arming.
    endTips();
    scheduleOnce(
        kHintKey, [this](float) { beginTips(); }, kHintSeconds);
}

void P011_Game::endTips() { unschedule(kHintKey); }

void P011_Game::beginTips() {
    endTips();
    if (cardList_.empty()) return;
    CardSprite* card = cardList_[KXUtils::randomInt(static_cast<int>(cardList_.size()))];
    for (CardSprite* each : {card, card->getSameCardSprite()}) {
        // The backs are animated because they are the sides on show while a pair is still to be
        // found.
        if (each && each->getBack()) PUtils::playNodeScaleAni(each->getBack(), kHintRounds, kHintPause);
    }
}

// ---- The end ----

void P011_Game::endGame() {
    endTips();
    enableCard(false);
    // Keeps the stars and the dialog from being started twice if the end is reached again.
    if (ended_) return;
    ended_ = true;
    PUtils::playParticelFromNodeCenter(kEndParticles, sceneJson_, kEndParticleZ);
    showStarDialog(kStarDialogDelay, GAME_NUMBER_SELF);
}

}  // namespace tavvy
