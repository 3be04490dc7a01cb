#pragma once

#include "app/GameScene.h"

namespace tavvy {

class KXLayer;
class KXSkeletonAnimation;
class KXSprite;
class ScrollItem;
class ScrollLayer;

/// A bottle is chosen, the rolled letter is flicked into it, and a ribbon is tied on. The bottle group and the letter
/// picture travel on to the reading scene.
class P009_Bottle : public GameScene<P009_Bottle, GameNumber::LetterBottle> {
public:
    static constexpr const char* kLayout = "game/json/p009_bottle.json";

    enum Step { kChoosingBottle = 0, kLetterGoesIn = 1, kChoosingRibbon = 2 };

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    bool init() override;
    void initSceneJson(const std::string& file) override;
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;

    int getStep() const { return step_; }
    ScrollLayer* getScrollLayer() const { return scrollLayer_; }
    /// Null when the letter scene handed none on.
    RenderTexture* getRenderLetter() const { return renderLetter_; }

private:
    // The pickers
    void initScrollLayer();
    ScrollLayer* addScrollLayer(const std::string& list);
    void onClickBottleScrollItem(Node* node, KXTouchEvent* event);
    void onClickRibbonScrollItem(Node* node, KXTouchEvent* event);
    bool onBottleMovingCollision(Node* node, KXTouchEvent* event);
    void onBottleCollisionEnded(Node* cell, KXTouchEvent* event);
    void onRibbonCollisionEnded(Node* cell, KXTouchEvent* event);
    void replaceBottleItem(Node* node, KXTouchEvent* event, bool isBottle);

    // The bottle
    void resetBottleItemPosition(ScrollItem* cell);
    void resetItemPosition(int number, const char* name, const char* prefix);
    void onClickBottleLayer(Node* node, KXTouchEvent* event);

    // The letter goes in
    void bringLetter();
    void takeLidOff();
    bool onLetterWillMoveTo(Node* letter, KXTouchEvent* event);
    void closeLid();
    void sendBottle();

    ScrollLayer* scrollLayer_ = nullptr;
    int step_ = kChoosingBottle;
    /// All null if the layout is incomplete.
    KXSkeletonAnimation* letter_ = nullptr;
    KXSprite* lid_ = nullptr;
    KXSprite* bottle_ = nullptr;
    KXSprite* bottleShadow_ = nullptr;
    /// Where the letter passes the mouth, and where it lies inside.
    const KXSprite* mouth_ = nullptr;
    const KXSprite* inside_ = nullptr;
    KXLayer* bottleLayer_ = nullptr;
    RenderTexture* renderLetter_ = nullptr;
};

}  // namespace tavvy
