#pragma once

#include "framework/node/KXLayer.h"
#include "world/hub/EntityItemType.h"

namespace tavvy {

class AnimalCardSprite;

enum class EntityClassType { Background, Item };

/// Wraps a node of the hub's layout: a piece of the map, a game's entrance, or a page of the showcase.
class Entity : public KXLayer {
public:
    /// Takes the node out of its parent and stands in for it. The caller adds the entity to that parent.
    static Entity* create(Node* node);
    /// Gives `wrapper` the node's name, size and placement, and moves the node, anchored at its middle, into it.
    static void wrap(Node* node, Node* wrapper);
    /// Starts a game at its first scene. For a type without a game it logs, and the scene that asked, which has turned
    /// its taps off, has them on again.
    static void gotoMiniGame(EntityItemType type);

    using KXLayer::init;
    bool init(Node* node);
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float seconds) override;

    /// Makes this the entrance of its item type. A tap disables `mapLayer`; a drag still reaches what lies below.
    void registClickEvent(KXLayer* mapLayer);
    void onClickEntityItem(Node* node, KXTouchEvent* event);

    Node* getContentNode() const { return contentNode_; }
    /// Where the node stood when it was wrapped.
    Vec2 getStartPoint() const { return startPoint_; }
    void setStartPoint(Vec2 point) { startPoint_ = point; }
    /// The map's last move while this piece was the active one.
    Vec2 getEntityOffset() const { return entityOffset_; }
    void setEntityOffset(Vec2 offset) { entityOffset_ = offset; }
    Entity* getPreEntrty() const { return preEntity_; }
    void setPreEntrty(Entity* entity) { preEntity_ = entity; }
    Entity* getNextEntity() const { return nextEntity_; }
    void setNextEntity(Entity* entity) { nextEntity_ = entity; }
    int getEntityId() const { return entityId_; }
    void setEntityId(int id) { entityId_ = id; }
    EntityClassType getEntityClassTypes() const { return classType_; }
    void setEntityClassTypes(EntityClassType type) { classType_ = type; }
    EntityItemType getEntityItemTypes() const { return itemType_; }
    void setEntityItemTypes(EntityItemType type) { itemType_ = type; }
    KXLayer* getMapLayer() const { return mapLayer_; }
    void setMapLayer(KXLayer* layer) { mapLayer_ = layer; }

private:
    void initCard();
    void flipNextCards();

    Node* contentNode_ = nullptr;
    Vec2 startPoint_;
    Vec2 entityOffset_;
    WeakPtr<Entity> preEntity_;
    WeakPtr<Entity> nextEntity_;
    int entityId_ = -1;
    EntityClassType classType_ = EntityClassType::Item;
    EntityItemType itemType_ = EntityItemType::Cloth;
    WeakPtr<KXLayer> mapLayer_;

    /// The fan of the card game's entrance; a card whose sprite is missing is null.
    RefVector<AnimalCardSprite> cards_;
    float cardTimer_ = 0;
    int cardStep_ = 0;
};

}  // namespace tavvy
