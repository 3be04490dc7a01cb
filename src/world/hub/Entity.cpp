/*
 * Puts a layer around a node of the hub's layout, so that the node can be placed, linked and
 * tapped as one entity. An entrance needs its item type set before it is registered, because
 * registering also builds the fan of cards for the card game. A tap disables the map layer and
 * goes on to the first scene of the type's game. While the entity is on stage, its update turns
 * the cards over in pairs.
 */
#include "world/hub/Entity.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "engine/core/Log.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "world/hub/AnimalCardSprite.h"

namespace tavvy {
namespace {

constexpr int kContentZ = 10;
constexpr const char* kEntranceSound = "Common:001";

constexpr int kCardCount = 6;
constexpr const char* kCardBack = "game/02_main/chutu/cards/cardfan.png";
constexpr float kCardTurnSeconds = 1;
constexpr float kFirstFlipSeconds = 6;
constexpr float kFlipInterval = 10;
// Indices into the fan, counted from 0: the first pair is the pictures "back001" and "back006".
constexpr int kFlippedPairs[][2] = {{0, 5}, {2, 4}, {1, 3}};

// Hides one of the layout's pictures behind a card that has it as its face.
AnimalCardSprite* replaceByCard(KXSprite* picture, int tag) {
    AnimalCardSprite* card =
        picture ? AnimalCardSprite::create(picture->getSpriteFileName(), kCardBack, kCardTurnSeconds) : nullptr;
    if (!card) return nullptr;
    card->setPosition(picture->getPosition());
    picture->getParent()->addChild(card, picture->getLocalZOrder(), tag);
    picture->setVisible(false);
    return card;
}

}  // namespace

Entity* Entity::create(Node* node) { return engine::create<Entity>(node); }

bool Entity::init(Node* node) {
    if (!node || !KXLayer::init()) return false;
    wrap(node, this);
    contentNode_ = node;
    startPoint_ = getPosition();
    return true;
}

void Entity::wrap(Node* node, Node* wrapper) {
    wrapper->setContentSize(node->getContentSize());
    wrapper->setIgnoreAnchorPointForPosition(false);
    wrapper->setAnchorPoint(kAnchorMiddle);
    wrapper->setScale(node->getScaleX(), node->getScaleY());
    wrapper->setRotation(node->getRotation());
    wrapper->setOpacity(node->getOpacity());
    wrapper->setName(node->getName());
    wrapper->setLocalZOrder(node->getLocalZOrder());
    wrapper->setPosition(node->getPosition());

    // Leaving its parent may drop the last reference to the node, so this one keeps it alive until
    // the wrapper has taken it in.
    const RefPtr<Node> held = node;
    node->removeFromParent(false);
    node->setPosition(wrapper->getContentSize().center());
    // The wrapper has already copied the scale; left on the node as well, it would apply twice.
    node->setScale(1);
    wrapper->addChild(node, kContentZ);
}

void Entity::onEnterTransitionDidFinish() {
    scheduleUpdate();
    KXLayer::onEnterTransitionDidFinish();
}

void Entity::onExit() {
    unscheduleUpdate();
    KXLayer::onExit();
}

void Entity::registClickEvent(KXLayer* mapLayer) {
    mapLayer_ = mapLayer;
    setOnClick(std::bind_front(&Entity::onClickEntityItem, this));
    noClickMoveEffect();
    setTouchSwallowsTouches(false);
    setInvisibleTouchAble(true);
    setCustomizeTouchRect({{}, getContentSize()}, true);
    initCard();
}

void Entity::onClickEntityItem(Node*, KXTouchEvent*) {
    if (mapLayer_) mapLayer_->setEnabled(false, true);
    gotoMiniGame(itemType_);
}

void Entity::gotoMiniGame(EntityItemType type) {
    Common::sound.play(kEntranceSound);
    const int group = gameGroupOf(type);
    const GameNumber scene = firstSceneOf(group);
    if (scene == GameNumber::None) {
        logError("The entrance of type %d starts no game", static_cast<int>(type));
    } else {
        KXUtils::umengEvent1("playGame", gameGroupWord(group));
    }
    // The scene that asked has turned its taps off; a switch that is refused for want of a scene turns them on again.
    Loading::gotoScene(scene);
}

void Entity::initCard() {
    // Registering a second time must not lay another fan over the first.
    if (itemType_ != EntityItemType::Cards || !cards_.empty()) return;
    for (int number = 1; number <= kCardCount; ++number) {
        // A card that could not be made is still stored, as null, so that the later cards keep the
        // indices that the pairs use.
        cards_.push_back(replaceByCard(contentNode_->getChildByName<KXSprite>(format("back%03d", number)), number));
    }
}

void Entity::update(float seconds) {
    if (cards_.empty()) return;
    cardTimer_ += seconds;
    if (cardTimer_ < kFirstFlipSeconds) return;
    // The timer goes back to 6 - 10 = -4, so the first pair turns after 6 seconds and each later
    // one 10 seconds after the last.
    cardTimer_ = kFirstFlipSeconds - kFlipInterval;
    flipNextCards();
}

void Entity::flipNextCards() {
    for (const int index : kFlippedPairs[cardStep_]) {
        if (cards_[index]) cards_[index]->openAndcloseCard();
    }
    cardStep_ = (cardStep_ + 1) % std::ssize(kFlippedPairs);
}

}  // namespace tavvy
