/*
 * Runs the frying: the stove is switched on, the tray comes in, and donuts are carried into the
 * oil and pushed about there. A donut let go near the oil gets a Box2D body and new touch
 * handlers, and from then on update copies the body's place and angle to the node after each step
 * of the world. There is no gravity, so a donut moves by one first push, by collisions and by a
 * mouse joint that follows the finger. Node and body point at each other through their user data.
 * Once the last donut is in, the tray leaves and the next button appears.
 */
#include "games/p007/P007_Deep.h"

#include <box2d/box2d.h>

#include "app/Common.h"
#include "app/PLoader.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/PhysicsLoader.h"
#include "ui/NoviceFinger.h"

namespace tavvy {
namespace {

using namespace donuts;

const PLoader loader = PLoader::of<P007_Deep>();

constexpr const char* kSwitchSound = "P007:029";
constexpr const char* kOilSound = "P007:021";
constexpr const char* kTrayVoice = "P007:009";
constexpr const char* kSplashSound = "P007:008";
constexpr const char* kGoldenSound = "P007:020";
constexpr const char* kPuffSound = "P007:025";

constexpr const char* kSwitchOnPicture = "game/03_minigame/p007/on.png";
constexpr const char* kPotShapes = "game/03_minigame/p007/shaper.plist";
constexpr const char* kDonutShapes = "game/03_minigame/p007/shaper2.plist";
constexpr const char* kPotBody = "guo";
constexpr const char* kRawBody = "001";
constexpr const char* kFriedBody = "002";
constexpr int kCategory = 1;
// As a bit mask, -1 has every bit set, so no category is filtered out; group 0 leaves the decision
// to category and mask.
constexpr int kAllMask = -1;
constexpr int kNoGroup = 0;

/// The pot's body lies this far below the middle of the pot's skeleton.
constexpr float kPotBodyDrop = 68;
constexpr float kTrayAboveWindow = 150;
constexpr Vec2 kSwitchHintOffset{-22, 32};
constexpr float kPressingDegrees = -160;

constexpr float kHeatSeconds = 1.5f;
constexpr float kBeforeTray = 1;
constexpr float kBeforeHint = 1;
constexpr float kHintPassSeconds = 1;
constexpr float kFirstHintWait = 8;
constexpr float kHintWait = 6;
constexpr int kFirstHintPasses = 2;
constexpr float kInOilScaleSeconds = 0.3f;
constexpr float kBeforeGolden = 2;
constexpr float kTrayLeaveSeconds = 0.5f;
constexpr float kTrayLift = 400;
constexpr float kBeforeNext = 2.5f;
constexpr int kHeldZ = 1000;

// One push of this size sets a donut drifting.
constexpr float kPushX = 3000;
constexpr float kPushY = 60;
constexpr float kJointForcePerKilogram = 500;
constexpr float kJointHertz = 5;
constexpr float kJointDamping = 0.7f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 1;

b2Vec2 toMetres(Vec2 point) { return {point.x / P007_Deep::kPointsPerMetre, point.y / P007_Deep::kPointsPerMetre}; }

Vec2 toPoints(const b2Vec2& metres) {
    return {metres.x * P007_Deep::kPointsPerMetre, metres.y * P007_Deep::kPointsPerMetre};
}

// Null for the pot, whose definition sets no user data. makeBody stores the address as a Node
// pointer, so it must be read back as exactly that type.
Node* nodeOf(b2Body& body) { return reinterpret_cast<Node*>(body.GetUserData().pointer); }

void push(b2Body* body) {
    const float x = KXUtils::randomInt(10) > 4 ? -kPushX : kPushX;
    const float y = KXUtils::randomInt(100) > 50 ? kPushY : -kPushY;
    body->SetAwake(true);
    // Box2D clears forces after a step, so this acts as one short shove, mostly sideways: 3000
    // against 60.
    body->ApplyForceToCenter({x, y}, true);
}

}  // namespace

P007_Deep::P007_Deep() = default;

P007_Deep::~P007_Deep() {
    for (KXSkeletonAnimation* donut : donuts_) {
        // The bodies go with the world, so a donut that lives on mustn't keep a pointer to one.
        // Entries are null where the layout lacked a donut.
        if (donut) donut->setUserData(nullptr);
    }
}

bool P007_Deep::init() {
    if (!PBase::init()) return false;
    initSceneJson(kLayout);
    // Comes after initSceneJson, which finds the pot's position that the body is placed by.
    initBodyGround();
    setProgressStarNum(1, false, false);
    scheduleUpdate();
    return true;
}

void P007_Deep::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    playable_ = findNodes();
    if (!playable_) return;
    potPosition_ = boilingSkeleton_->getPositionWorld();

    // Saves the resting place from the layout before the tray is moved out of sight; heatUp brings
    // it back there.
    hand_->saveCurrentProperties();
    // In a window 640 high, a tray 200 high goes to y = 640 + 100 + 150 = 890.
    hand_->setPositionY(winSize_.height + hand_->getContentSize().height * 0.5f + kTrayAboveWindow);
    // Worked out from the saved position, not the present one, so that hints start where the tray
    // will rest.
    handPosition_ = PUtils::getPositionInWorldFromPoint(hand_, hand_->getSavedPosition());

    switch_->noClickMoveEffect();
    PUtils::playBubbleEffectWithCurrentScale(switch_, PUtils::kBubbleSquash);
    switch_->setClickAble(true);
    switch_->setOnClick([this](Node*, KXTouchEvent*) { switchOn(); });

    for (KXSkeletonAnimation* donut : donuts_) {
        donut->noClickMoveEffect();
        donut->setMoveAble(true);
        donut->saveCurrentProperties();
        donut->setOnTouchAble([this](Node* node, KXTouchEvent*) {
            Common::sound.play(kLiftSound);
            stopMoveFingerTips();
            // The first donut gets 1000, and one lifted when two are in the oil gets 1002. A donut
            // in the oil keeps its number, so later ones are drawn over it.
            node->setLocalZOrder(friedCount_ + kHeldZ);
            return true;
        });
        donut->setOnTouchEnded(std::bind_front(&P007_Deep::onSkeletonTouchEned, this));
    }
}

bool P007_Deep::findNodes() {
    RequiredNodes nodes(sceneJson_);
    boilingSkeleton_ = nodes.get<KXSkeletonAnimation>("boiling");
    hand_ = nodes.get("hand");
    switch_ = nodes.get("switch");
    smoke_ = nodes.get<Node>("particleSmoke");
    oil_ = nodes.get<Node>("layer");
    for (int i = 0; i < kDonutCount; ++i) donuts_[i] = nodes.get<KXSkeletonAnimation>(format("%03d", i + 1));
    return nodes.allFound();
}

void P007_Deep::initBodyGround() {
    world_ = std::make_unique<b2World>(b2Vec2_zero);
    world_->SetAllowSleeping(false);
    world_->SetContinuousPhysics(true);
    // A body definition is static by default, so the pot stays put, both as a wall and as the
    // fixed end of the mouse joint.
    b2BodyDef pot;
    pot.position = toMetres(potPosition_ - Vec2(0, kPotBodyDrop));
    potBody_ = world_->CreateBody(&pot);
    PhysicsLoader& shapes = *PhysicsLoader::getInstance();
    shapes.reset();
    shapes.addShapesWithFile(kPotShapes);
    shapes.addFixturesToBody(potBody_, kPotBody, kCategory, kAllMask, kNoGroup);
}

void P007_Deep::update(float seconds) {
    PBase::update(seconds);
    if (!world_) return;
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        Node* node = nodeOf(*body);
        // Passes over the pot, which has no node, and any node without a parent, which has no
        // space to convert the point into.
        if (!node || body->GetType() != b2_dynamicBody || !node->getParent()) continue;
        node->setPosition(node->getParent()->convertToNodeSpace(toPoints(body->GetPosition())));
        // The two sides turn in opposite directions: a body at 0.5 radians gives a node rotation
        // of about -28.6 degrees.
        node->setRotation(KXUtils::radianToDegree(-body->GetAngle()));
    }
}

// ---- The stove ----

Vec2 P007_Deep::switchHintPoint() const { return switch_->getPositionWorld() + kSwitchHintOffset; }

void P007_Deep::onGameIntoNormalState() {
    if (playable_) delayStartBlinkFingerTipsForever(switchHintPoint(), 0);
}

void P007_Deep::onFingerMoveBegin(NoviceFinger* finger) {
    // The same finger serves the tray's hints, so it is tilted only for a hint that starts at the
    // switch; switchOn turns it back to 0.
    if (playable_ && finger->getFromPointWorld().distance(switchHintPoint()) < kSamePointSlop) {
        finger->getFingerSprite()->setRotation(kPressingDegrees);
    }
}

void P007_Deep::switchOn() {
    Common::sound.play(kSwitchSound);
    stopMoveFingerTips();
    if (noviceFinger_) noviceFinger_->getFingerSprite()->setRotation(0);
    // One click is enough: another would run heatUp a second time.
    switch_->setClickAble(false);
    switch_->loadSpriteTexture(kSwitchOnPicture, false, true);
    switch_->stopAllActions();
    // The bubble effect can be stopped at any point of its squash, so the scale is put right by
    // hand.
    switch_->setScale(1);
    runAction(sequence(delay(kHeatSeconds), call([this] { heatUp(); })));
}

void P007_Deep::heatUp() {
    smoke_->setVisible(true);
    Common::sound.play(kOilSound);
    boilingSkeleton_->playAnimation(kIdle, true);
    Common::sound.play(kSlideInSound);
    // The hints wait for the tray to arrive, because handPosition_ is its place at rest.
    hand_->restoreSavedPosition(kSlideSeconds, false, true, true, kBeforeTray, [this] {
        Common::sound.play(kTrayVoice);
        runAction(sequence(delay(kBeforeHint), call([this] {
                               delayStartMoveFingerTipsForever(handPosition_, potPosition_, kHintPassSeconds,
                                                               kFirstHintWait);
                               startMoveFingerTips(handPosition_, potPosition_, kFirstHintPasses, kHintPassSeconds);
                           })));
    });
}

// ---- Into the oil ----

void P007_Deep::onSkeletonTouchEned(Node* node, KXTouchEvent*) {
    auto* donut = static_cast<KXSkeletonAnimation*>(node);
    // Compared in world points, so the donut and the oil needn't share a parent. A distance of
    // exactly kDropReach still counts as in the oil.
    if (donut->getPositionWorld().distance(oil_->getWorldPosition()) > kDropReach) {
        putBack(donut);
    } else {
        dropIntoOil(donut);
    }
}

void P007_Deep::putBack(KXSkeletonAnimation* donut) {
    Common::sound.play(kPutBackSound);
    donut->restoreSavedPosition(kFlyHomeSeconds, false, true, true, 0, [this, donut] {
        delayStartMoveFingerTipsForever(handPosition_, potPosition_, kHintPassSeconds, kHintWait);
        // Only after the flight home, so that the donut stays above the others on its way.
        donut->restoreSavedZOrder();
    });
}

void P007_Deep::dropIntoOil(KXSkeletonAnimation* donut) {
    ++friedCount_;
    b2Body* body = makeBody(donut);
    // Must be set before the new handlers can run, as onBox2dSkeletonTouchAble takes the body from
    // here.
    donut->setUserData(body);
    donut->setOnTouchAble(std::bind_front(&P007_Deep::onBox2dSkeletonTouchAble, this));
    donut->setOnWillMoveTo(std::bind_front(&P007_Deep::onBox2dSkeletonWillMoveTo, this));
    donut->setOnTouchEnded(std::bind_front(&P007_Deep::onBox2dSkeletonTouchEnded, this));
    fry(donut, body);
    onDeepTouchEnd();
}

b2Body* P007_Deep::makeBody(KXSkeletonAnimation* donut) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = toMetres(donut->getPositionWorld());
    // The reverse of the conversion in update, so the donut keeps its angle when the body takes
    // over.
    definition.angle = KXUtils::degreeToRadian(-donut->getRotation());
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<Node*>(donut));
    b2Body* body = world_->CreateBody(&definition);
    PhysicsLoader& shapes = *PhysicsLoader::getInstance();
    shapes.addShapesWithFile(kDonutShapes);
    shapes.addFixturesToBody(body, kRawBody, kCategory, kAllMask, kNoGroup);
    return body;
}

void P007_Deep::fry(KXSkeletonAnimation* donut, b2Body* body) {
    const auto turnGolden = [donut] {
        Common::sound.play(kGoldenSound);
        donut->playAnimation(kIdle, false);
    };
    const auto puffUp = [body] {
        Common::sound.play(kPuffSound);
        // The shape is swapped on the same body, so the donut keeps its place and speed, and a
        // joint holding it stays.
        if (b2Fixture* raw = body->GetFixtureList()) body->DestroyFixture(raw);
        PhysicsLoader::getInstance()->addFixturesToBody(body, kFriedBody, kCategory, kAllMask, kNoGroup);
    };
    Common::sound.play(kSplashSound);
    // The push comes at 0.3 seconds and the golden colour at 2.3; with an idle animation of 1
    // second, the puffing up follows at 3.3.
    donut->runAction(sequence(scaleTo(kInOilScaleSeconds, 1), call([body] { push(body); }), delay(kBeforeGolden),
                              call(turnGolden), delay(donut->getAnimationDuration(kIdle)), call(puffUp)));
}

void P007_Deep::onDeepTouchEnd() {
    // dropIntoOil has already counted the present donut, so the last one falls through to the
    // tray's leaving.
    if (friedCount_ < kDonutCount) {
        delayStartMoveFingerTipsForever(handPosition_, potPosition_, kHintPassSeconds, kHintWait);
        return;
    }
    // The button comes 3 seconds after the last drop: 0.5 for the tray and 2.5 of waiting.
    hand_->runAction(sequence(moveBy(kTrayLeaveSeconds, {0, kTrayLift}), delay(kBeforeNext),
                              call([this] { showNextButton(true, 0, true); })));
    setProgressStarNum(2, true, true);
}

// ---- Pushing a donut about ----

bool P007_Deep::onBox2dSkeletonTouchAble(Node* node, KXTouchEvent* event) {
    // There is room for one joint only; a second would overwrite the pointer, and the first could
    // no longer be destroyed.
    if (mouseJoint_) return true;
    auto* body = static_cast<b2Body*>(node->getUserData());
    b2MouseJointDef joint;
    joint.bodyA = potBody_;
    joint.bodyB = body;
    // Box2D lets joined bodies pass through each other by default, so without this a held donut
    // would slip through the pot's wall.
    joint.collideConnected = true;
    joint.target = toMetres(event->touch->getLocation());
    // Scaled by mass so that light and heavy donuts follow the finger alike: 2 kilograms allow a
    // force of 1000.
    joint.maxForce = body->GetMass() * kJointForcePerKilogram;
    // Turns a frequency and a damping ratio into spring values for these two bodies. A ratio of
    // 0.7, being under 1, lets the donut swing slightly past the finger.
    b2LinearStiffness(joint.stiffness, joint.damping, kJointHertz, kJointDamping, joint.bodyA, joint.bodyB);
    mouseJoint_ = static_cast<b2MouseJoint*>(world_->CreateJoint(&joint));
    body->SetAwake(true);
    return true;
}

// The body, not the drag, moves the node.
bool P007_Deep::onBox2dSkeletonWillMoveTo(Node*, KXTouchEvent* event) {
    if (mouseJoint_) mouseJoint_->SetTarget(toMetres(event->touch->getLocation()));
    return false;
}

void P007_Deep::onBox2dSkeletonTouchEnded(Node*, KXTouchEvent*) {
    if (!mouseJoint_) return;
    world_->DestroyJoint(mouseJoint_);
    // Cleared so that the next touch makes a new joint and a later move doesn't reach the
    // destroyed one.
    mouseJoint_ = nullptr;
}

void P007_Deep::onClickNextButton(Node* button, KXTouchEvent* event) {
    setEnabled(false, true);
    PBase::onClickNextButton(button, event);
    // Started in heatUp, this sound may still be playing when the scene is left.
    Common::sound.stop(kOilSound);
    goOn(this, GameNumber::DonutDeco);
}

}  // namespace tavvy
