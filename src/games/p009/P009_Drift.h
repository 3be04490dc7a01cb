#pragma once

#include <memory>

#include "app/GameScene.h"

class b2Body;
class b2MouseJoint;
class b2World;

namespace engine {
class ParticleFluid;
}

namespace tavvy {

class LiquidSprite;

/// A bottle in a box of particle water, thrown by a drag to the right. Reached only from the developer menu.
///
/// Physics at 32 points a metre; the world and its water exist only once a queued command has run.
class P009_Drift : public GameScene<P009_Drift, GameNumber::LetterDrift> {
public:
    static constexpr const char* kLayout = "game/json/p009_drift.json";
    static constexpr float kPtmRatio = 32;
    /// Points to the right, from where the drag began, past which the bottle is thrown.
    static constexpr float kThrowReach = 80;

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    ~P009_Drift() override;
    bool init() override;
    bool isExistProgressBar() const override { return false; }
    void update(float seconds) override;

    b2World* getWorld() const { return world_.get(); }
    b2Body* getBottleBody() const;
    ParticleFluid* getParticleSystem() const { return particleSystem_.get(); }
    Node* getBottleNode() const { return bottleNode_; }

    // A drag by a mouse joint, which this scene offers but doesn't attach.
    bool onBox2dSpriteTouchAble(Node* node, KXTouchEvent* event);
    bool onBox2dSpriteWillMoveTo(Node* node, KXTouchEvent* event);
    void onBox2dSpriteTouchEnded(Node* node, KXTouchEvent* event);

private:
    void initBodyGround();
    void initBottle();
    bool onThrow(Node* node, KXTouchEvent* event);
    b2Body* bodyOf(Node* node) const;

    std::unique_ptr<b2World> world_;
    b2Body* groundBody_ = nullptr;
    b2MouseJoint* mouseJoint_ = nullptr;
    std::unique_ptr<ParticleFluid> particleSystem_;
    LiquidSprite* liquidSprite_ = nullptr;
    KXLayer* bottleNode_ = nullptr;
};

}  // namespace tavvy
