#pragma once

#include <array>
#include <optional>

#include "app/GameScene.h"
#include "games/p003/DinetteLayer.h"

namespace tavvy {

class ScrollLayer;

/// The fan workshop. The child drags the ribs into place, then picks blades, side sticks, a pendant and decorations.
class P003_Dinette : public GameScene<P003_Dinette, GameNumber::FanMaking> {
public:
    static void asyncLoadSceneResource();
    bool init() override;
    void initSceneJson(const std::string& file) override;
    void initGameState() override;
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;

private:
    enum class Step { Ribs, Blades, SideSticks, Pendant, Decorations };

    /// What a step does with a cell of its picker. `isOverTarget` notes the rib in the cell's user tag.
    struct PickerRules {
        const char* list;
        void (P003_Dinette::*onClick)(ScrollItem&);
        bool (P003_Dinette::*isOverTarget)(ScrollItem&);
        void (P003_Dinette::*onDrop)(ScrollItem&);
    };

    /// How far beside its target a dragged thing still touches it.
    static constexpr float kReach = 5;

    // ---- The steps ----

    void openPicker(Step step, const PickerRules& rules, float wait);
    void startBlades();
    void startSideSticks();
    void startPendant();
    void startDecorations();
    void gotoNextScene();

    /// Whether a node lies on the fan, in the direction of this rib.
    bool isInLineWithRib(const Node& node, int rib) const;
    /// Lays a loose stick exactly over a rib.
    static ActionPtr settleOnRib(KXSprite& stick, const KXSprite& rib);
    static int targetRibOf(const ScrollItem& cell);

    // ---- Ribs ----

    void initEvent();
    /// The loose piece that belongs on an inner rib; null if the layout lacks it.
    KXSprite* pieceFor(int rib) const { return pieces_[rib - DinetteLayer::kFirstInnerRib]; }
    void pickUpPiece(KXSprite& piece);
    void dropPiece(KXSprite& piece, int rib);
    void fitPiece(KXSprite& piece, int rib);
    void returnPiece(KXSprite& piece);
    void finishRibs();

    /// Points out the first loose piece and its place: after the wait if `animated`, and again whenever the child
    /// idles.
    void playFingerTipsWithChoose(float wait, bool animated);
    void playBoneScaleTips(int rib, float period);
    void playBoneScaleAction(int rib);
    void stopPlayMoveTips();

    // ---- Blades ----

    void onClickScrollItem(ScrollItem& cell);
    bool onMovingCollision(ScrollItem& cell);
    void onCollisionEnded(ScrollItem& cell);
    void putBlade(ScrollItem& cell, int rib);

    // ---- Side sticks ----

    void onClickMaxFlabeScrollItem(ScrollItem& cell);
    bool onMaxFlabeMovingCollision(ScrollItem& cell);
    void onMaxFlabeCollisionEnded(ScrollItem& cell);
    void playMaxFlabeAction(KXSprite& stick, ScrollItem& cell, int rib);
    void putSideStick(ScrollItem& cell, int rib);

    // ---- The pendant ----

    void onClickDropScrollItem(ScrollItem& cell);
    bool onDropMovingCollision(ScrollItem& cell);
    void onDropCollisionEnded(ScrollItem& cell);
    void rewardPendant();

    // ---- Decorations ----

    void onClickDecorScrollItem(ScrollItem& cell);
    bool onDecorMovingCollision(ScrollItem& cell);
    void onDecorCollisionEnded(ScrollItem& cell);
    /// The rib whose blade takes a decoration at this world point.
    std::optional<int> findBladeAt(Vec2 point, bool fromPicker) const;
    /// Turns a decoration upright on a blade, makes it the blade's child, and then calls `done`.
    void stickOnBlade(AdornLayer& decoration, int rib, std::function<void()> done);
    void welcomeDecoration(AdornLayer& decoration);
    void initBladeDecorEvent(AdornLayer& decoration);
    void redropDecoration(AdornLayer& decoration);

    Step step_ = Step::Ribs;
    /// Null if the layout is damaged; there is then nothing to play with.
    DinetteLayer* fan_ = nullptr;
    /// The loose pieces of the inner ribs, from the first.
    std::array<KXSprite*, DinetteLayer::kInnerRibCount> pieces_{};
    ScrollLayer* picker_ = nullptr;
    int placedRibs_ = 0;
    /// The ribs that the last taps dressed.
    int lastBladeRib_ = DinetteLayer::kLastInnerRib;
    int lastSideRib_ = DinetteLayer::kLastRib;
};

}  // namespace tavvy
