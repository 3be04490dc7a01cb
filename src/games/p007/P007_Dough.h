#pragma once

#include "games/p007/Donuts.h"

namespace tavvy {

class KXSprite;

/// The first step of the donuts: flour, milk and an egg go into the bowl, and a hand kneads the dough while the child
/// holds the board.
class P007_Dough : public GameScene<P007_Dough, GameNumber::DonutDough> {
public:
    static constexpr int kFlourTag = 7701;
    static constexpr int kMilkTag = 7702;
    /// Scene actions: the second, delayed finger hint, and the pause of the kneading after the finger lifts.
    static constexpr int kSecondHintTag = 7768;
    static constexpr int kKneadPauseTag = 7789;

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    bool init() override { return initWithLayout(kLayout); }
    void initSceneJson(const std::string& file) override;
    void initGameState() override;
    void onGameIntoNormalState() override;
    void onFingerMoveBegin(NoviceFinger* finger) override;

    /// The kneading entries, null before the kneading has begun.
    const TrackEntryPtr& getHandEntry() const { return handEntry_; }
    const TrackEntryPtr& getMixEntry() const { return mixEntry_; }

private:
    static constexpr const char* kLayout = "game/json/p007.json";

    bool findNodes();
    void initEvent(const std::string& name, int tag);
    void initEgg();
    void stopFingerAction();
    void playFingerAction(const std::string& name, bool repeat, float interval);
    void setMixSlotVisible(const std::string& slot, bool visible);
    void setNodeShadowVisible(Node* node, bool visible);

    bool onSkeletonTouchAble(Node* node, KXTouchEvent* event);
    bool onSkeletonWillMoveTo(Node* node, KXTouchEvent* event);
    void onSkeletonTouchEnded(Node* node, KXTouchEvent* event);
    void playPourFlourAni(KXSkeletonAnimation* skeleton);
    void slideInNext(KXSkeletonAnimation* poured);

    bool onEggTouchAble(Node* node, KXTouchEvent* event);
    bool onEggWillMoveTo(Node* node, KXTouchEvent* event);
    void onEggTouchEnded(Node* node, KXTouchEvent* event);
    void crackEgg();
    void bringHand();

    void onHandArrived();
    void playHandMakeDoughAni();
    void pauseKneading();
    void onHandCompleted(int track);
    void playNodeScaleWhenFingerMove(const std::string& name, Vec2 from, Vec2 to);

    KXSkeletonAnimation* mixSkeleton_ = nullptr;
    KXSkeletonAnimation* flour_ = nullptr;
    KXSkeletonAnimation* milk_ = nullptr;
    KXSkeletonAnimation* egg_ = nullptr;
    KXSkeletonAnimation* hand_ = nullptr;
    KXSprite* eggDish_ = nullptr;
    KXSprite* board_ = nullptr;
    KXBase* bowlLayer_ = nullptr;
    Node* dropArea_ = nullptr;
    TrackEntryPtr handEntry_;
    TrackEntryPtr mixEntry_;
    Vec2 boardPosition_;
    bool playable_ = false;
};

}  // namespace tavvy
