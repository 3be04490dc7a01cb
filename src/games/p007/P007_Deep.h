#pragma once

#include <array>
#include <memory>

#include "games/p007/Donuts.h"

class b2Body;
class b2MouseJoint;
class b2World;

namespace tavvy {

class KXSprite;

/// The third step of the donuts: the stove is switched on and the five rings are dropped into the oil, where they float
/// as bodies without gravity, turn golden and can be pushed about.
///
/// The world uses 32 points a metre and is stepped once a frame; each donut's body leads its node.
class P007_Deep : public GameScene<P007_Deep, GameNumber::DonutFry> {
public:
    static constexpr int kDonutCount = 5;
    static constexpr float kPointsPerMetre = 32;
    /// A donut released this near the oil's middle goes in.
    static constexpr float kDropReach = 170;

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    P007_Deep();
    ~P007_Deep() override;

    bool init() override;
    void initSceneJson(const std::string& file) override;
    void onGameIntoNormalState() override;
    void onFingerMoveBegin(NoviceFinger* finger) override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;
    void update(float seconds) override;

    int getFriedCount() const { return friedCount_; }
    b2World* getWorld() const { return world_.get(); }
    b2MouseJoint* getMouseJoint() const { return mouseJoint_; }

private:
    static constexpr const char* kLayout = "game/json/p007_002.json";

    bool findNodes();
    void initBodyGround();
    Vec2 switchHintPoint() const;
    void switchOn();
    void heatUp();

    void onSkeletonTouchEned(Node* node, KXTouchEvent* event);
    void putBack(KXSkeletonAnimation* donut);
    void dropIntoOil(KXSkeletonAnimation* donut);
    b2Body* makeBody(KXSkeletonAnimation* donut);
    void fry(KXSkeletonAnimation* donut, b2Body* body);
    void onDeepTouchEnd();

    bool onBox2dSkeletonTouchAble(Node* node, KXTouchEvent* event);
    bool onBox2dSkeletonWillMoveTo(Node* node, KXTouchEvent* event);
    void onBox2dSkeletonTouchEnded(Node* node, KXTouchEvent* event);

    KXSkeletonAnimation* boilingSkeleton_ = nullptr;
    std::unique_ptr<b2World> world_;
    b2Body* potBody_ = nullptr;
    b2MouseJoint* mouseJoint_ = nullptr;
    Vec2 potPosition_;
    Vec2 handPosition_;
    int friedCount_ = 0;

    KXSprite* hand_ = nullptr;
    KXSprite* switch_ = nullptr;
    Node* smoke_ = nullptr;
    Node* oil_ = nullptr;
    std::array<KXSkeletonAnimation*, kDonutCount> donuts_{};
    bool playable_ = false;
};

}  // namespace tavvy
