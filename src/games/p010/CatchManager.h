#pragma once

#include <array>
#include <list>

#include "framework/node/KXSprite.h"

namespace tavvy {

class Item;
class KXLayerJson;
class KXSkeletonAnimation;
class PBase;
class ToolSprite;
class WaterEffectSprite;

/// 0 the plain net, 1 the broken net, which catches nothing, 2 the big net.
using CatchState = int;
inline constexpr CatchState kNormalNet = 0;
inline constexpr CatchState kBrokenNet = 1;
inline constexpr CatchState kBigNet = 2;

/// One of the five fish to catch, darkened until it is.
struct TargetFish {
    KXSkeletonAnimation* skeleton = nullptr;
    Color3B baseColor;
    int fishIndex = -1;
    bool isLit = false;
    bool hasSparkled = false;
};

/// The rules of the fishing: the targets, the fish, the net and the box that the catch is poured into. The net swims
/// in the pond's grid, and leaves it only while it carries a catch or swells.
class CatchManager : public KXSprite {
public:
    static constexpr int kTargetCount = 5;
    static constexpr int kFishKinds = 11;
    static constexpr int kBreakFishKind = 9;
    static constexpr int kBigFishKind = 10;
    /// Most normal fish in the water at once.
    static constexpr std::size_t kMostLiveFish = 21;

    /// Null when it can't be made.
    static CatchManager* create(KXLayerJson* json, PBase* pBase);
    virtual bool init(KXLayerJson* json, PBase* pBase);
    void onEnterTransitionDidFinish() override;

    virtual ToolSprite* getCatcher() const { return catcher_; }
    virtual void setCatcher(ToolSprite* net) { catcher_ = net; }
    virtual CatchState getState() const { return state_; }
    virtual void setState(CatchState state) { state_ = state; }
    virtual PBase* getPBase() const { return pBase_; }
    virtual void setPBase(PBase* scene) { pBase_ = scene; }
    virtual KXLayerJson* getJson() const { return json_; }
    virtual void setJson(KXLayerJson* json) { json_ = json; }
    virtual Node* getGrid() const { return grid_; }
    virtual void setGrid(Node* swimLayer) { grid_ = swimLayer; }

    /// The net, with its decoration and outline, and the box. Call once the grid is set.
    void initCatcher();
    /// The fish begin to come.
    void createFish();
    /// Null when the water is full of normal fish.
    Item* canCreateFish(int type, int kind);

    /// The catch of a throw; false when it caught nothing.
    bool collision();
    void BBig(Item* fish);
    void BBroken(Item* fish);
    /// Carries `caughtFish` to the box, lifted to `lift`, and comes back at `rest`.
    void BComeback(float lift, float rest);
    void setLight(int kind);

    void addLiveFish(Item* fish) { liveFish_.push_back(fish); }
    void removeLiveFish(Item* fish) { liveFish_.remove(fish); }
    const std::list<Item*>& getLiveFish() const { return liveFish_; }
    const std::array<TargetFish, kTargetCount>& getTargets() const { return targetFish_; }
    int getLitCount() const { return litCount_; }
    int getNetCapacity() const { return netCapacity_; }
    Node* getBox() const { return box_; }
    WaterEffectSprite* getBoxWater() const { return boxWater_; }

    /// The fish of a kind, as it swims; null when it is missing.
    static KXSkeletonAnimation* createFishSkeleton(int kind);
    /// Loops the animation when the node is a skeleton.
    static void playOn(Node* fish, const std::string& animation);

private:
    void initLightFish();
    void initBox();
    void onRelease();
    void spawnSpecialFish();
    void dropDeadFish();
    void pour();
    void endThrow();
    void finish();
    /// Moves the net out of the pond, or back into it, where it was.
    void liftNet();
    void lowerNet();

    std::array<TargetFish, kTargetCount> targetFish_;
    int litCount_ = 0;
    int bigThrowCount_ = 0;
    int netCapacity_ = 3;
    float netScale_ = 0.5f;
    WaterEffectSprite* boxWater_ = nullptr;
    CatchState savedState_ = kNormalNet;
    ToolSprite* catcher_ = nullptr;
    CatchState state_ = kNormalNet;
    PBase* pBase_ = nullptr;
    KXLayerJson* json_ = nullptr;
    Node* grid_ = nullptr;
    Node* box_ = nullptr;
    std::list<Item*> liveFish_;
    std::list<Item*> caughtFish_;
};

}  // namespace tavvy
