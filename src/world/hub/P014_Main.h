#pragma once

#include "app/GameScene.h"
#include "engine/core/RefVector.h"
#include "world/hub/EntityItemType.h"

namespace engine {
class GridNode;
}

namespace tavvy {

class KXSprite;
class PrincessModel;

/// The hub: an endless beach with an entrance to every game. It drifts by itself, and can be dragged and flung.
class P014_Main : public GameScene<P014_Main, GameNumber::Hub> {
public:
    static void asyncLoadSceneResource();

    P014_Main();
    ~P014_Main() override;

    bool init() override;
    void initSceneJson(const std::string& file) override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float seconds) override;

    bool isExistProgressBar() const override { return false; }
    void onGameIntoNormalState() override;
    void onCurtainFalling() override;
    bool onSnapshotBefore() override;
    void onSnapshotClosed() override;

private:
    void initMapTouch();
    void initEntityBg();
    void addSeaGrid(KXSprite* sea);
    void initEntityItem();
    void initWinodw();
    void replaceSceneItemIntoEntity(const std::string& name, EntityItemType type);
    void initTavro();

    bool onMapTouchBegan(Node* layout, KXTouchEvent* event);
    void onMapTouchEnded(Node* layout, KXTouchEvent* event);
    /// A fling slides the whole layout; this hands the slide over to the ring.
    void resetLayerJsonPosition();
    void setSceneDelayAutoMove(float seconds);
    void stopSceneAutoMove();

    void onClickPrincessCallBack(Node* node, KXTouchEvent* event);
    void setNodeGridVisible(bool visible);
    /// Hook: the place for an advertisement as the hub comes up.
    void showChartBost() {}

    static inline bool s_isFirstHub = true;

    RefVector<GridNode> seaGrids_;
    bool autoMoveStopped_ = true;
    PrincessModel* princess_ = nullptr;
};

}  // namespace tavvy
