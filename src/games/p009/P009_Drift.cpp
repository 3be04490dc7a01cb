#include "games/p009/P009_Drift.h"

#include <box2d/box2d.h>

#include "app/GameManager.h"
#include "app/RequiredNodes.h"
#include "app/VisibleRect.h"
#include "engine/fluid/ParticleFluid.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/PhysicsLoader.h"
#include "games/p009/LiquidSprite.h"
#include "ui/Placing.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P009_Drift>();

constexpr ProgressStar kAllStars = 3;
const b2Vec2 kGravity{0, -10};
constexpr float kEdgeRadius = 0.01f;
/// Per metre: a splash that the throw sends up rises a few metres and falls back into the sea within seconds, rather
/// than climbing to the top of the window.
constexpr float kDrag = 0.5f;
constexpr engine::FluidSettings kWater{
    .radius = 0.3f, .density = 3, .gravityScale = 1.2f, .damping = 0.2f, .drag = kDrag};
/// Metres: the block's middle is this high, and this far right of the window's middle.
constexpr float kWaterHeight = 3;
constexpr float kWaterShift = 0.5f;
/// On the usual window; a narrower or wider one gets as much less or more, so that the sea stands at one height and
/// the bottle on the beach stays clear of it.
constexpr Size kWaterHalfSize{10, 20};
/// Water below the floor has fallen out of the box and can't come back; a little lower it is out of sight too.
constexpr float kLostDepth = 2;
/// The water is shown this far below the window's middle.
constexpr float kWaterPictureDrop = 200;
constexpr int kWaterZ = 2000;

constexpr float kBottleRadius = 3;
constexpr float kBottleDensity = 3;
const b2Vec2 kThrowForce{2000, -800};
const b2Vec2 kThrowVelocity{1800, -800};

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 1;
constexpr int kParticleIterations = 1;

constexpr float kMouseForcePerKilogram = 500;
constexpr float kMouseFrequency = 5;
constexpr float kMouseDamping = 0.7f;

b2Vec2 toMetres(Vec2 points) { return {points.x / P009_Drift::kPtmRatio, points.y / P009_Drift::kPtmRatio}; }
Vec2 toPoints(b2Vec2 metres) { return Vec2{metres.x, metres.y} * P009_Drift::kPtmRatio; }

}  // namespace

// The water refers to the world, and the world's bodies to the scene's nodes: both go before the children.
P009_Drift::~P009_Drift() {
    particleSystem_.reset();
    world_.reset();
}

bool P009_Drift::init() {
    if (!initWithLayout(kLayout)) return false;
    setProgressStarNum(kAllStars, false, true);
    const auto setUp = [this](GameCommand*) {
        initBodyGround();
        initBottle();
        scheduleUpdate();
    };
    // Nothing leads here with a command, and without one the water would never come.
    if (GameManager::getInstance()->isExistGameCommand()) {
        executeCommand(0, true, setUp);
    } else {
        runActionDelay(0, [setUp] { setUp(nullptr); });
    }
    return true;
}

void P009_Drift::initBodyGround() {
    world_ = std::make_unique<b2World>(kGravity);
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);
    const b2BodyDef ground;
    groundBody_ = world_->CreateBody(&ground);

    const float width = visibleRect_.getMaxX() / kPtmRatio;
    const float height = visibleRect_.getMaxY() / kPtmRatio;
    const b2Vec2 corners[] = {{0, 0}, {0, height}, {width, height}, {width, 0}};
    for (const auto& [from, to] : {std::pair{0, 1}, {0, 3}, {3, 2}, {1, 2}}) {
        b2EdgeShape edge;
        edge.SetTwoSided(corners[from], corners[to]);
        edge.m_radius = kEdgeRadius;
        groundBody_->CreateFixture(&edge, 0);
    }

    particleSystem_ = std::make_unique<ParticleFluid>(*world_, kWater);
    const float widthShare = winSize_.width / kDesignSize.width;
    particleSystem_->createBoxGroup({winSize_.width * 0.5f / kPtmRatio + kWaterShift, kWaterHeight},
                                    {kWaterHalfSize.width * widthShare, kWaterHalfSize.height});
    liquidSprite_ = LiquidSprite::create(particleSystem_.get(), static_cast<int>(kPtmRatio));
    liquidSprite_->initLiquiSprite();
    liquidSprite_->setPosition(
        sceneJson_->convertToNodeSpace({winSize_.width * 0.5f, winSize_.height * 0.5f - kWaterPictureDrop}));
    sceneJson_->addChild(liquidSprite_, kWaterZ);
}

void P009_Drift::initBottle() {
    PhysicsLoader::getInstance()->reset();
    PhysicsLoader::getInstance()->addShapesWithFile("game/03_minigame/p009/shaper.plist");
    RequiredNodes nodes(sceneJson_);
    bottleNode_ = nodes.get<KXLayer>("layer");
    if (!nodes.allFound()) return;
    // The body turns and is drawn about the bottle's middle, where the layer is placed by its corner.
    centerAt(*bottleNode_, bottleNode_->getBoundingBox().center());
    bottleNode_->saveCurrentPosition();

    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = toMetres(bottleNode_->getWorldPosition());
    definition.angle = KXUtils::degreeToRadian(-bottleNode_->getRotation());
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<Node*>(bottleNode_));
    b2Body* body = world_->CreateBody(&definition);
    body->SetFixedRotation(true);
    body->SetAwake(false);
    body->SetEnabled(false);

    b2CircleShape circle;
    circle.m_radius = kBottleRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = 1;
    fixture.restitution = 1;
    fixture.density = kBottleDensity;
    body->CreateFixture(&fixture);
    particleSystem_->destroyInShape(circle, body->GetTransform());

    // It floats as deep as the water is dense, so it is drawn over the swell, as a bottle nearer than its crest.
    bottleNode_->setLocalZOrder(kWaterZ + 1);
    bottleNode_->setClickAble(true);
    // The layout can't say that a node may be dragged, and the throw needs drag steps.
    bottleNode_->setMoveAble(true);
    bottleNode_->setOnWillMoveTo([this](Node* node, KXTouchEvent* event) { return onThrow(node, event); });
    update(0);
}

b2Body* P009_Drift::bodyOf(Node* node) const {
    if (!world_) return nullptr;
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        if (reinterpret_cast<Node*>(body->GetUserData().pointer) == node) return body;
    }
    return nullptr;
}

b2Body* P009_Drift::getBottleBody() const { return bottleNode_ ? bodyOf(bottleNode_) : nullptr; }

void P009_Drift::update(float seconds) {
    KXLayer::update(seconds);
    if (!world_) return;
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    particleSystem_->step(seconds, kParticleIterations);
    particleSystem_->destroyBelow(-kLostDepth);
    liquidSprite_->update(seconds);
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        auto* node = reinterpret_cast<Node*>(body->GetUserData().pointer);
        // A body that takes no part yet leaves its node to the finger.
        if (!node || body->GetType() != b2_dynamicBody || !body->IsEnabled()) continue;
        node->setPosition(node->getParent()->convertToNodeSpace(toPoints(body->GetPosition())));
        node->setRotation(KXUtils::radianToDegree(-body->GetAngle()));
    }
}

bool P009_Drift::onThrow(Node* node, KXTouchEvent* event) {
    if (event->worldOffset.x <= kThrowReach) return true;
    b2Body* body = bodyOf(node);
    if (!body) return true;
    KXBase::convertToKXBase(node)->setClickAble(false);
    if (!body->IsEnabled()) body->SetTransform(toMetres(node->getWorldPosition()), body->GetAngle());
    body->SetEnabled(true);
    if (body->GetType() == b2_dynamicBody) {
        body->SetAwake(true);
        body->ApplyForceToCenter(kThrowForce, true);
    } else if (body->GetType() == b2_kinematicBody) {
        body->SetAwake(true);
    }
    if (body->GetType() != b2_staticBody) body->SetLinearVelocity(kThrowVelocity);
    return true;
}

// ---- The mouse joint ----

bool P009_Drift::onBox2dSpriteTouchAble(Node* node, KXTouchEvent* event) {
    if (mouseJoint_) return true;
    b2Body* body = bodyOf(node);
    if (!body) return false;
    b2MouseJointDef definition;
    definition.bodyA = groundBody_;
    definition.bodyB = body;
    definition.collideConnected = true;
    definition.target = toMetres(event->touch->getLocation());
    definition.maxForce = body->GetMass() * kMouseForcePerKilogram;
    b2LinearStiffness(definition.stiffness, definition.damping, kMouseFrequency, kMouseDamping, groundBody_, body);
    mouseJoint_ = static_cast<b2MouseJoint*>(world_->CreateJoint(&definition));
    body->SetAwake(true);
    return true;
}

bool P009_Drift::onBox2dSpriteWillMoveTo(Node*, KXTouchEvent* event) {
    if (mouseJoint_) mouseJoint_->SetTarget(toMetres(event->touch->getLocation()));
    return false;
}

void P009_Drift::onBox2dSpriteTouchEnded(Node*, KXTouchEvent*) {
    if (!mouseJoint_) return;
    world_->DestroyJoint(mouseJoint_);
    mouseJoint_ = nullptr;
}

}  // namespace tavvy
