#pragma once

#include "app/GameScene.h"
#include "engine/core/RefVector.h"
#include "framework/node/KXSprite.h"

namespace tavvy {

class KXSkeletonAnimation;
class ModelBase;

/// Sun cream rubbed in: the bowl of cream just made is dragged onto the guest's back, and while a finger stays on
/// the cream its layers soak in one after another.
class P008_Sunshine : public GameScene<P008_Sunshine, GameNumber::SpaSunshine> {
public:
    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    ~P008_Sunshine() override;

    bool init() override { return initWithLayout(kLayout); }
    void initSceneJson(const std::string& file) override;
    bool isExistProgressBar() const override { return false; }
    void onGameIntoNormalState() override;
    bool onSnapshotBefore() override;
    void onSnapshotAfter() override {}
    void onSnapshotClosed() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;
    void update(float seconds) override;

private:
    static constexpr const char* kLayout = "game/json/p008_sunshine.json";

    void beginGame();
    void endGame();
    void finish();
    bool onBowlTouchBegin(Node* node, KXTouchEvent* event);
    void onBowlTouchMove(Node*, KXTouchEvent*) {}
    void onBowlTouchEnd(Node* node, KXTouchEvent* event);
    void spread(Vec2 letGoAt);
    void showRubbingHint();
    void armCream(KXSprite* layer);
    bool onCreamTouchBegin(Node* node, KXTouchEvent* event);
    bool onCreamTouchMove(Node* node, KXTouchEvent* event);
    void onCreamTouchEnd(Node* node, KXTouchEvent* event);

    int creamIndex_ = 0;
    RefVector<KXSprite> creamLayers_;
    ModelBase* guest_ = nullptr;
    bool snapshotOpen_ = false;
    bool finished_ = false;
    KXSkeletonAnimation* bowl_ = nullptr;
    /// Where the bowl pours.
    Node* bowlPos_ = nullptr;
    /// The hand that shows how to rub.
    Node* hand_ = nullptr;
};

}  // namespace tavvy
