#pragma once

#include <array>

#include "games/p007/Donuts.h"

namespace tavvy {

/// The second step of the donuts: vertical swipes roll the dough flat, and a cutter cuts five rings from it.
class P007_Roll : public GameScene<P007_Roll, GameNumber::DonutRoll> {
public:
    static constexpr int kRingCount = 5;
    /// The scene action that brings the swipe arrows back.
    static constexpr int kArrowHintTag = 6636;

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    bool init() override { return initWithLayout(kLayout); }
    void initSceneJson(const std::string& file) override;
    void onGameIntoNormalState() override;
    void onFingerMoveBegin(NoviceFinger* finger) override;

    int getCutCount() const { return cutCount_; }
    bool isRollDone() const { return rollDone_; }

private:
    static constexpr const char* kLayout = "game/json/p007_004.json";

    bool findNodes();
    void initSheet();
    void initCutter();
    void playRollTipsAni(float wait);
    void stopBlickAndHide(const std::string& name);
    void hideArrows();

    bool onSheetWillMoveTo(KXTouchEvent* event);
    void onSheetTouchEnded();
    void onRollCompleted(int track);

    bool onCutterTouchAble();
    bool onCutterWillMoveTo(KXTouchEvent* event);
    void cutRing(KXSprite* ring);
    void restoreSkeletonCutPostion();

    KXSkeletonAnimation* surfSkeleton_ = nullptr;
    KXSkeletonAnimation* pinSkeleton_ = nullptr;
    KXSkeletonAnimation* cutSkeleton_ = nullptr;
    KXSprite* arrowUp_ = nullptr;
    KXSprite* arrowDown_ = nullptr;
    /// The rings that the cutter takes in turn.
    std::array<KXSprite*, kRingCount> rings_{};
    int cutCount_ = 0;
    bool rollStarted_ = false;
    TrackEntryPtr surfEntry_;
    TrackEntryPtr pinEntry_;
    bool rollDone_ = false;
    bool playable_ = false;
};

}  // namespace tavvy
