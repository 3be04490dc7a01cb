#pragma once

#include "app/GameScene.h"
#include "engine/core/RefVector.h"
#include "framework/node/KXSprite.h"

namespace tavvy {

class GuestModel;
class KXSkeletonAnimation;

/// Hot stones: a hand brings up to ten warm stones, and the child lays each on its own shadow on the guest's back.
/// A stone's user tag is its picture's index, and a stone in play has its place in play as node tag.
class P008_Stone : public GameScene<P008_Stone, GameNumber::SpaStone> {
public:
    static constexpr int kStoneCount = 10;

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    ~P008_Stone() override;

    bool init() override { return initWithLayout(kLayout); }
    void initSceneJson(const std::string& file) override;
    bool isExistProgressBar() const override { return false; }
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;
    bool onSnapshotBefore() override;
    void onSnapshotAfter() override {}
    void onSnapshotClosed() override;

    const RefVector<KXSprite>& getPlacedStones() const { return placedStones_; }
    const RefVector<KXSprite>& getPlacedShadows() const { return placedShadows_; }

private:
    static constexpr const char* kLayout = "game/json/p008_stone.json";

    void initAllStone();
    void initAllStoneShadow();
    Node* planLayer() const;
    void showStone();
    void showStoneShadow();
    void beginGame();
    void endGame();
    void hintLoop(float wait, float pause, float lowering);
    bool onStoneTouchBegin(Node* node, KXTouchEvent* event);
    void onStoneTouchMove(Node* node, KXTouchEvent* event);
    void onStoneTouchEnd(Node* node, KXTouchEvent* event);
    void fit(KXSprite& stone, KXSprite& shadow);

    RefVector<KXSprite> stones_;
    RefVector<KXSprite> shadows_;
    RefVector<KXSprite> placedStones_;
    RefVector<KXSprite> placedShadows_;
    bool snapshotOpen_ = false;
    bool allFitted_ = false;
    KXSkeletonAnimation* people_ = nullptr;
    /// The hand that brings the stones, and the plan of shadows drawn for this visit.
    Node* hand_ = nullptr;
    Node* planLayer_ = nullptr;
    int fittedCount_ = 0;
    int plan_ = 1;
    GuestModel* guest_ = nullptr;
    bool firstFit_ = true;
};

}  // namespace tavvy
