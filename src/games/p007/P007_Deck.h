#pragma once

#include <array>

#include "games/p007/Donuts.h"

namespace tavvy {

class AdornLayer;
class KXLayer;
class ScrollItem;
class ScrollLayer;

/// The fourth step of the donuts: the five donuts are glazed from one picker, then decorated from another, and handed
/// on to be eaten.
///
/// Decorations may lie only where the picture of the glazed donuts, taken when the glazing ends, is opaque; three kinds
/// sit round a donut's hole and snap to the nearest donut.
class P007_Deck : public GameScene<P007_Deck, GameNumber::DonutDeco> {
public:
    static constexpr int kDonutCount = 5;
    static constexpr int kGlazeCount = 8;
    /// The step: glazing, the decoration picker coming in, decorating.
    static constexpr int kGlazing = 0;
    static constexpr int kSwapping = 1;
    static constexpr int kDecorating = 2;
    /// The scene action that wiggles an unglazed donut now and then.
    static constexpr int kWiggleTag = 6333;

    /// The layout, and the glazed donuts, so that the first glaze of each kind comes without a wait.
    static void asyncLoadSceneResource();

    /// Decorations with these picker indices sit round a donut's hole.
    static bool snapsToDonut(int index);

    bool init() override;
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;
    void onExit() override;

    int getStep() const { return step_; }
    int getDecorCount() const { return decorCount_; }
    ScrollLayer* getScrollLayer() const { return scrollLayer_; }
    /// Donut 1 to 5.
    KXSkeletonAnimation* getDonut(int number) const;
    bool checkAllDonutsChanged() const;

private:
    static constexpr const char* kLayout = "game/json/p007_003.json";

    void initScrollLayer();
    void initDonutsLayer();
    void makeWiggle(KXSkeletonAnimation* donut);
    void wiggleUnglazed();

    void onClickDonutsScrollItem(Node* node, KXTouchEvent* event);
    bool onDonutsMovingCollision(Node* node, KXTouchEvent* event);
    void onDonutsCollisionEnded(Node* node, KXTouchEvent* event);
    void replaceDonutSkeleton(ScrollItem& cell, int number);
    void playParticleWhenChangeDonuts(KXSkeletonAnimation* donut);

    void initImage();
    void showDecorationPicker();
    void handOver();
    bool isOnDonuts(Vec2 pointInLayer) const;
    Vec2 randomDonutPosition() const;
    Vec2 randomOpaquePoint() const;

    void onClickScrollItem(Node* node, KXTouchEvent* event);
    bool onMovingCollision(Node* node, KXTouchEvent* event);
    void onCollisionEnded(Node* node, KXTouchEvent* event);
    void onScrollLayerShowEndedCallBack(Node* node, KXTouchEvent* event);
    void putAdornNearPosition(int index, Node* adorn);
    void initDecorSpriteEvent(Node* node);
    bool onDecorSpriteTouchAble(Node* node, KXTouchEvent* event);
    void onDecorSpriteTouchEnded(Node* node, KXTouchEvent* event);
    void playParticleWhenAddDecor(Node* base);

    int decorZOrder_ = 100;
    int glazeCursor_ = 0;
    ScrollLayer* scrollLayer_ = nullptr;
    int step_ = kGlazing;
    int decorCount_ = 0;
    RefPtr<Image> donutImage_;
    KXLayer* layer_ = nullptr;
    std::array<std::string, kDonutCount> donutNames_;
    bool playable_ = false;
};

}  // namespace tavvy
