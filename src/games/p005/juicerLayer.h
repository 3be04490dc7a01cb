#pragma once

#include "engine/core/RefVector.h"
#include "framework/node/KXLayer.h"

namespace tavvy {

class KXLayerJson;
class KXSkeletonAnimation;
class KXSprite;
class P005_Mix;

/// The juicer station: fruit and milk go in, the switch stirs them, and the jug is set down beside the moulds.
/// It must be a child of the mixing scene's layout, and asks that scene for hints and for the moulds.
class juicerLayer : public KXLayer {
public:
    enum class _gameType { None, Fruits, Milk, Switch, Pouring };

    /// The track of every animation at the station.
    static constexpr int kTrack = 1;

    /// Null if the layout or any of its parts is missing.
    static juicerLayer* create(const std::string& file);
    bool initFromLayerJson(KXLayerJson* layout);

    /// The scene starts the first step; each step starts the next.
    void gotoNextTool(_gameType step);

    /// The way that the hint shows in the present step.
    Vec2 getTipsBeginPositionInWorld() const;
    Vec2 getTipsEndPositionInWorld() const;

    KXSkeletonAnimation* getJuicerUp() const { return juicer_; }
    KXLayerJson* getLayerJson() const { return layout_; }
    KXSprite* getPlateIcelollytool() const { return plateIcelollytool_; }
    KXLayer* getIcleoCover_layer() const { return icleoCoverLayer_; }
    KXSprite* getSwitchOff() const { return switchOff_; }

private:
    bool findNodes();
    void initJuicer();
    void initFruit();
    void initMilk();
    P005_Mix& scene() const;
    void restartHint();
    Vec2 dropPointOf(const Rect& area) const;
    void sparkleInJuicer();

    void bringFruits();
    void enableFruit(bool enabled);
    bool onFruitTouchAble(Node* fruit, KXTouchEvent*);
    void onFruitTouchMove(Node* node, KXTouchEvent* event);
    void onFruitTouchEnd(Node* node, KXTouchEvent*);
    void returnFruit(KXSprite* fruit);
    void dropFruit(KXSprite* fruit);
    /// Leaves a copy of the fallen fruit in the jug, on top of those before it.
    void addToHeap(KXSprite* fruit);

    void bringMilk();
    void offerMilk();
    bool onMilkTouchAble(Node*, KXTouchEvent*);
    void onMilkTouchMove(Node*, KXTouchEvent* event);
    void onMilkTouchEnd(Node*, KXTouchEvent*);
    void returnMilk();
    void pourMilk();

    void offerSwitch();
    void onSwitchClick(Node*, KXTouchEvent*);
    void changeSwitch(bool on);
    /// Gives the length of the stirring in seconds.
    float runMixAction();

    void setDownJug();

    KXLayerJson* layout_ = nullptr;
    _gameType step_ = _gameType::None;
    /// These two lie in the parent's space.
    Rect juicerDropArea_;
    Rect milkDropArea_;
    Vec2 milkPourPoint_;
    /// Those not yet in the juicer.
    RefVector<KXSprite> fruits_;
    KXSprite* fruitPlate_ = nullptr;
    KXSprite* fruitPlateShadow_ = nullptr;
    /// Holds the fruit that lies in the jug; its origin is the middle of the jug's foot.
    Node* heap_ = nullptr;
    KXSkeletonAnimation* milk_ = nullptr;
    KXSprite* milkShadow_ = nullptr;
    KXSkeletonAnimation* juicer_ = nullptr;
    KXSprite* juicerCover_ = nullptr;
    KXSprite* base_ = nullptr;
    KXSprite* baseShadow_ = nullptr;
    KXSprite* coaster_ = nullptr;
    KXSprite* switchOff_ = nullptr;
    KXSprite* switchOn_ = nullptr;
    KXSprite* mouldPlate_ = nullptr;
    KXSprite* plateIcelollytool_ = nullptr;
    KXLayer* icleoCoverLayer_ = nullptr;
};

}  // namespace tavvy
