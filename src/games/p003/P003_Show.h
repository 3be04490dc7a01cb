#pragma once

#include "app/GameScene.h"
#include "engine/core/RefVector.h"
#include "world/characters/ModelBase.h"

namespace tavvy {

class DinetteLayer;
class ScrollDiyItem;
class ScrollLayer;

/// The fan dance. Tavvy and the guests that the child brings in all hold the fan that she has made.
class P003_Show : public GameScene<P003_Show, GameNumber::FanShow> {
public:
    static void asyncLoadSceneResource();
    bool init() override;
    void initGameState() override;
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;
    bool onSnapshotBefore() override;
    void onSnapshotClosed() override;
    void onExit() override;

private:
    void initScrollLayer();
    void replaceItemToDiyItem();
    void initCharas();
    void initPrincess();
    /// `inset` is the world point nearest the lower left that its feet may reach; `margin` what the window is larger
    /// by.
    void initCharacter(ModelBase& model, float scale, Vec2 inset, Size margin);

    void receiveFan(DinetteLayer& fan);
    void setSkeletonSlotTexture(ModelBase& model) const;

    ModelBase& guestOf(const ScrollDiyItem& cell) const;
    bool isCellFree(ScrollDiyItem& cell);
    void onClickScrollItem(ScrollDiyItem& cell);
    Node* onScrollDragOutInitNodeCallBack(ScrollDiyItem& cell);
    bool onMovingCollision(ScrollDiyItem& cell);
    void onCollisionEnded(ScrollDiyItem& cell);
    Vec2 entranceFor(const ModelBase& guest) const;
    void putModelIntoScene(ModelBase& model, ScrollDiyItem& cell);
    static void removeModelFromScene(ModelBase& model, ScrollDiyItem& cell);
    void onModelTouchEndCallBack(Node* model, KXTouchEvent*) { bringToFront(*model); }
    void bringToFront(Node& model) { model.setLocalZOrder(++frontZ_); }

    /// In the picker's order, whether they are in the scene or not.
    RefVector<ModelBase> guests_;
    /// Null, as is the picker, if the layout is missing.
    RefPtr<ModelBase> princess_;
    ScrollLayer* picker_ = nullptr;
    RenderTexture* fanPicture_ = nullptr;
    int frontZ_ = 100;
};

}  // namespace tavvy
