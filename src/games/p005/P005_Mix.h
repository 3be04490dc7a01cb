#pragma once

#include <array>
#include <vector>

#include "games/p005/Kitchen.h"

namespace tavvy {

class KXSkeletonAnimation;
class juicerLayer;

/// The second step of the ice lollies: the juice is made at the juicer station and poured into six moulds.
class P005_Mix : public kitchen::Step<P005_Mix, GameNumber::LollyMix> {
public:
    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    bool init() override { return initWithLayout(kLayout); }
    void initSceneJson(const std::string& file) override;
    void onGameIntoNormalState() override;
    void onFingerMoveBegin(NoviceFinger* finger) override;

    // ---- For the juicer station. Points are world points. ----

    void startTips(Vec2 from, Vec2 to);
    void stopTips() { stopMoveFingerTips(); }
    void startBlinkTips(Vec2 point);
    /// The moulds slide in and open their lids.
    void icePlateMoveIn();

private:
    static constexpr const char* kLayout = "game/json/p005_mix.json";

    struct Mould {
        KXSkeletonAnimation* juice = nullptr;
        /// The clear wall in front of the juice.
        KXSprite* cover = nullptr;
        Node* lid = nullptr;
    };

    bool findNodes();
    void initJuicer();
    void initIcePlate();
    bool hasEmptyMould() const { return filledCount_ < kitchen::kLollyCount; }
    const Mould& nextMould() const { return moulds_[filledCount_]; }
    void hintPouring();

    bool onJuicerTouchAble(Node*, KXTouchEvent*);
    void onJuicerTouchMove(Node*, KXTouchEvent* event);
    void onJuicerTouchEnd(Node*, KXTouchEvent*);
    ActionPtr pourIntoNextMould();
    void raiseMoulds(bool raised);
    void bubbleUp(KXSprite* cover, float seconds);
    void closeMould();
    void putJugDown();
    void gameEnd() override;

    juicerLayer* station_ = nullptr;
    KXSkeletonAnimation* juicer_ = nullptr;
    Node* coaster_ = nullptr;
    Node* plate_ = nullptr;
    Node* firstPourMarker_ = nullptr;
    /// Everything that slides in with the moulds.
    std::vector<KXBase*> plateParts_;
    /// In the order of filling: the far row, then the near one.
    std::array<Mould, kitchen::kLollyCount> moulds_;
    int filledCount_ = 0;
    bool playable_ = false;
    bool mouldChosen_ = false;
};

}  // namespace tavvy
