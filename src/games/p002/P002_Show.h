#pragma once

#include <vector>

#include "app/GameScene.h"
#include "app/commands/CarryingCommands.h"
#include "world/characters/GuestModel.h"

namespace tavvy {

class KXSkeletonAnimation;
class ScrollDiyItem;
class ScrollLayer;

/// Tavvy and up to three guests swim in the tail that the child has designed. Its argument is the stars earned so far.
///
/// The layout has four places. Each is either free or the user ref of exactly one character, so there is always one
/// left for a guest who isn't in yet.
class P002_Show : public GameScene<P002_Show, GameNumber::TailShow> {
public:
    static void asyncLoadSceneResource() { preloadLayout(kLayout); }
    bool init() override { return initWithLayout(kLayout); }
    void initSceneJson(const std::string& file) override;
    void initGameState() override;
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;
    bool onSnapshotBefore() override;
    void onSnapshotClosed() override;
    bool isExistProgressBar() const override { return false; }

private:
    using Place = KXSkeletonAnimation;

    static constexpr const char* kLayout = "game/json/p002_show.json";

    void beginGame();
    void endGame() { showNextButton(); }
    void updateTavroSound();
    void updatePrSound();

    // ---- The characters ----

    void createModel();
    void addCharacter(ModelBase* model);
    void initColor(KXSkeletonAnimation* skeleton) const;
    void initPattern(KXSkeletonAnimation* skeleton) const;
    void initBelt(KXSkeletonAnimation* skeleton) const;
    void initFishtailDecor(KXSkeletonAnimation* skeleton) const;
    ModelBase* characterOf(int modelNo) const;

    /// A guest without a given place gets a free one at random. The cell may be null.
    void showModel(GuestModelNo modelNo, ScrollDiyItem* cell, Place* place);
    void putModelIntoScene(ModelBase* model, ScrollDiyItem* cell);
    void removeModelFromScene(ModelBase* model, ScrollDiyItem* cell);
    static bool onBobyTouchBegin(Node*, KXTouchEvent*) { return true; }
    static void onBobyTouchMove(Node*, KXTouchEvent*) {}
    void onBobyTouchEnd(Node* node, KXTouchEvent* event);

    // ---- Their places ----

    void initSkeletonV();
    void keepInView();
    void takePlace(ModelBase& model, Place* place);
    void leavePlace(ModelBase& model);

    // ---- The picker ----

    void registTouchEvent(ScrollLayer* picker);
    void replaceItemToDiyItem();
    void onClickScrollItem(Node* cell, KXTouchEvent* event);
    Node* onScrollDragOutInitNodeCallBack(Node* cell, KXTouchEvent* event);
    bool onMovingCollision(Node* cell, KXTouchEvent* event);
    void onCollisionEnded(Node* cell, KXTouchEvent* event);
    void inviteGuest(Node* cell);

    RefVector<ModelBase> characters_;
    std::vector<Place*> places_;
    std::vector<Place*> freePlaces_;
    ScrollLayer* picker_ = nullptr;
    /// Null when the scene was opened directly.
    RefPtr<FishtailCommand> fishtail_;
};

}  // namespace tavvy
