#pragma once

#include "app/GameScene.h"

namespace tavvy {

class GameCommand;
class GuestModel;
class KXSkeletonAnimation;
class KXSprite;

/// The bottle made in the bottle scene rides a wave ashore to a guest, opens, and the letter unrolls to show what the
/// child drew. No touch play but a click on the guest.
class P009_Read : public GameScene<P009_Read, GameNumber::LetterRead> {
public:
    static constexpr const char* kLayout = "game/json/p009_read.json";
    /// The unrolled letter, once it is in the layout.
    static constexpr int kLetterTag = 8896;

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    bool init() override;
    void onGameIntoNormalState() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float seconds) override;

    KXLayer* getBottleLayer() const { return bottleLayer_; }

private:
    void initModel();
    void initBottle(GameCommand* command);
    RenderTexture* bakeBottle() const;
    void onWaveComplete(int track);
    void onClickBottle(Node* bottle, KXTouchEvent* event);
    void setNodeDrop(const char* name);
    void landLetter();
    void unrollLetter();

    KXLayer* bottleLayer_ = nullptr;
    /// All null if the layout is incomplete.
    KXSkeletonAnimation* wave_ = nullptr;
    const Node* guestPlace_ = nullptr;
    /// Where the bottle shows the letter, and where the letter lands.
    const Node* letterShow_ = nullptr;
    const Node* front_ = nullptr;
    KXSprite* paper_ = nullptr;
    GuestModel* guestModel_ = nullptr;
    /// The bottle's picture that the wave's slot carries.
    RefPtr<RenderTexture> bakedBottle_;
};

}  // namespace tavvy
