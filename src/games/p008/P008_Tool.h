#pragma once

#include "app/GameScene.h"
#include "engine/core/RefVector.h"
#include "engine/skeleton/TrackPlayer.h"
#include "framework/node/KXSprite.h"

namespace tavvy {

class KXSkeletonAnimation;

/// Sun cream in the making: four flowers go into the bowl, then the milk, and the wand stirs it for as long as it is
/// held. The mat of the guest's lounger, which is the scene's argument, goes on to the rubbing.
/// A flower's user tag is its index, which is also that of its mark in the bowl.
class P008_Tool : public GameScene<P008_Tool, GameNumber::SpaTool> {
public:
    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    ~P008_Tool() override;

    bool init() override;
    bool isExistProgressBar() const override { return false; }
    void onEnterTransitionDidFinish() override;
    void onGameIntoNormalState() override {}
    void onFingerMoveBegin(NoviceFinger* finger) override;
    void onFingerMoveEnd(NoviceFinger* finger) override {}
    void onClickNextButton(Node* button, KXTouchEvent* event) override;
    void update(float seconds) override;

    bool isIdle() const { return idle_; }

private:
    static constexpr const char* kLayout = "game/json/p008_tool.json";

    /// Fetches the layout's nodes and its flowers with their marks; false, with a log line, when one is missing.
    bool findNodes();
    void beginGame();
    void beginMilk();
    void beginMix();
    void hideFlower();
    void endGame();
    void onBowlClick(Node* node, KXTouchEvent* event);
    bool onFlowerTouchBegin(Node* node, KXTouchEvent* event);
    void onFlowerTouchMove(Node*, KXTouchEvent*) {}
    void onFlowerTouchEnd(Node* node, KXTouchEvent* event);
    void countFlower();
    bool onMilkTouchBegin(Node* node, KXTouchEvent* event);
    void onMilkTouchMove(Node*, KXTouchEvent*) {}
    void onMilkTouchEnd(Node* node, KXTouchEvent* event);
    void pour();
    bool onWandTouchBegin(Node* node, KXTouchEvent* event);
    void onWandTouchMove(Node*, KXTouchEvent*) {}
    void onWandTouchEnd(Node* node, KXTouchEvent* event);
    void onMixComplete(int track);
    float visibleWidth() const { return visibleSize_.width; }

    RefVector<KXSprite> flowers_;
    RefVector<KXSprite> flowerMarks_;
    int placedFlowers_ = 0;
    KXSkeletonAnimation* milk_ = nullptr;
    KXSprite* wand_ = nullptr;
    bool stirStarted_ = false;
    Node* hintNode_ = nullptr;
    bool idle_ = true;
    TrackEntryPtr stirEntry_;
    bool stirUnfinished_ = true;
    /// The layout's nodes, which stay in it for the scene's life. The scene plays only when it has them all.
    KXLayer* bowlLayer_ = nullptr;
    KXSkeletonAnimation* bowlMix_ = nullptr;
    KXSprite* milkMark_ = nullptr;
    Node* milkPos_ = nullptr;
    KXSprite* wandTip_ = nullptr;
    KXSprite* shelf_ = nullptr;
    KXSprite* background_ = nullptr;
    bool playable_ = false;
    bool begun_ = false;
};

}  // namespace tavvy
