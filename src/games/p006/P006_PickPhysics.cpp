/*
 * Simulates the box and the falling items in a Box2D world and shows the result with sprites. A
 * body carries a pointer to its MarkObj and the sprite a pointer to its body, so either leads to
 * the other. Every frame, update steps the world and then moveSprites copies the bodies' places to
 * the sprites and removes what was caught or missed. Contacts are reported during the step, where
 * bodies can't be destroyed, so they only lead to marks on the records. The finger moves the box
 * through a mouse joint that lives as long as the touch.
 */
#include <box2d/box2d.h>

#include "app/PBase.h"
#include "app/RequiredNodes.h"
#include "app/VisibleRect.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/PhysicsLoader.h"
#include "games/p006/P006_Pick.h"

namespace tavvy {
namespace {

const b2Vec2 kNormalGravity{0, -10};
// The world's gravity is also the record of the phase: isFastPhase compares it with this value, so
// the two gravities must differ in y.
const b2Vec2 kFastGravity{0, -20};
constexpr float kNormalSpin = -5;
constexpr float kFastSpin = -10;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 10;
constexpr float kWallFriction = 100;
/// The floor lies this far above the window's bottom.
constexpr float kFloorLift = 2;

// Collision filters: the walls hold the box and its bottom, not the items.
constexpr int kWallCategory = 1;
// Two fixtures meet only if each one's mask holds the other's category. Wall and box: 3 & 2 and 7
// & 1 are both non-zero, so they collide. Wall and item: 3 & 4 is 0, so items fall through the
// floor. Item and item: 6 & 4 is 4, so they bump into each other.
constexpr int kWallMask = 3;
constexpr int kBoxCategory = 2;
constexpr int kBoxMask = 7;
constexpr int kItemCategory = 4;
constexpr int kItemMask = 6;

// Multiplied by the box's mass, so the pull stays the same whatever the shape weighs: a mass of 2
// allows a force of 1000, or 2000 in the fast phase.
constexpr float kDragForcePerMass = 500;
constexpr float kFastDragForcePerMass = 1000;
constexpr float kDragFrequency = 5;
constexpr float kDragDamping = 0.7f;
/// The box moves only this far from the window's sides.
constexpr float kBoxMargin = 150;
constexpr int kBackZ = 50;
constexpr int kFrontZ = 150;

constexpr const char* kShapeFiles[] = {"game/03_minigame/p006/box2d.plist", "game/03_minigame/p006/box2d_2.plist"};

// Box2D reckons in metres and the scene in points: 640 points are 20 metres. What crosses between
// the two has to pass through these helpers.
b2Vec2 toMetres(Vec2 point) { return {point.x / P006_Pick::kPointsPerMetre, point.y / P006_Pick::kPointsPerMetre}; }
Vec2 toPoints(b2Vec2 metres) { return Vec2{metres.x, metres.y} * P006_Pick::kPointsPerMetre; }

// Null for the ground body, which is created without user data; callers must test for it.
MarkObj* recordOf(b2Body* body) { return reinterpret_cast<MarkObj*>(body->GetUserData().pointer); }

}  // namespace

void MyListener::BeginContact(b2Contact* contact) {
    MarkObj* a = recordOf(contact->GetFixtureA()->GetBody());
    MarkObj* b = recordOf(contact->GetFixtureB()->GetBody());
    if (!a || !b || !parent_) return;
    // Box2D doesn't promise which body comes as A, so both orders are handled. An item that
    // touches the box's sides, marked -1, or another item does not count.
    if (a->markType == MarkObj::kBoxBottom && b->markType > 0) {
        parent_->collision(b);
    } else if (a->markType != MarkObj::kBoxBottom && b->markType == MarkObj::kBoxBottom && a->markType > 0) {
        parent_->collision(a);
    }
}

P006_Pick::~P006_Pick() {
    // The bodies point at the records, so the world goes first.
    world_.reset();
}

void P006_Pick::initPhysicsWorld() {
    world_ = std::make_unique<b2World>(kNormalGravity);
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);
    contactListener_ = std::make_unique<MyListener>();
    contactListener_->setParent(this);
    // The world keeps only a raw pointer, so the listener has to outlive it. contactListener_ is
    // declared before world_ and is therefore destroyed after it.
    world_->SetContactListener(contactListener_.get());
    // The shapes must be loaded before addRigidBody looks them up by name.
    for (const char* file : kShapeFiles) PhysicsLoader::getInstance()->addShapesWithFile(file);

    const Vec2 origin = VisibleRect::leftBottom();
    b2BodyDef ground;
    ground.position = toMetres(origin);
    groundBody_ = world_->CreateBody(&ground);
    const Rect visible = VisibleRect::getVisibleRect();
    const float floor = visible.getMinY() + kFloorLift;
    // Left side, floor and right side; the top stays open. They keep the box in view when the
    // finger pulls it outwards.
    addWall({visible.getMinX(), floor}, {visible.getMinX(), visible.getMaxY()});
    addWall({visible.getMinX(), floor}, {visible.getMaxX(), floor});
    addWall({visible.getMaxX(), floor}, {visible.getMaxX(), visible.getMaxY()});
}

void P006_Pick::addWall(Vec2 from, Vec2 to) {
    const Vec2 origin = VisibleRect::leftBottom();
    b2EdgeShape edge;
    // An edge's points are relative to its body, and the ground body stands at the window's lower
    // left corner, so that corner is subtracted first.
    edge.SetTwoSided(toMetres(from - origin), toMetres(to - origin));
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.friction = kWallFriction;
    fixture.restitution = 0;
    fixture.density = 0;
    fixture.filter.categoryBits = kWallCategory;
    fixture.filter.maskBits = kWallMask;
    // Box2D copies the shape into the fixture, so the local edge may go out of scope afterwards.
    groundBody_->CreateFixture(&fixture);
}

b2Body* P006_Pick::addRigidBody(MarkObj* record, bool fixedRotation, int bodyType, int category, int mask, int group,
                                const std::string& shapeName) {
    if (!record || !world_) return nullptr;
    KXSprite* sprite = record->markNode;
    b2BodyDef definition;
    definition.type = static_cast<b2BodyType>(bodyType);
    // The sprite's place goes from its parent's space to world points and then to metres;
    // moveSprites takes the same way back.
    definition.position = toMetres(sprite->getParent()->convertToWorldSpace(sprite->getPosition()));
    definition.fixedRotation = fixedRotation;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(record);
    b2Body* body = world_->CreateBody(&definition);
    sprite->setUserData(body);
    PhysicsLoader::getInstance()->addFixturesToBody(body, shapeName, category, mask, group);
    // moveSprites puts the sprite's anchor where the body's origin is, so the anchor has to be the
    // point from which the shape was measured. With another one, picture and outline would drift
    // apart.
    sprite->setAnchorPoint(PhysicsLoader::getInstance()->getAnchorPointForShape(shapeName));
    return body;
}

MarkObj* P006_Pick::addRecord(MarkObj record) {
    // The record lives on the heap, so its address stays valid when records_ grows. Bodies,
    // objList_ and caughtList_ rely on that.
    MarkObj* added = records_.emplace_back(std::make_unique<MarkObj>(std::move(record))).get();
    objList_.push_back(added);
    return added;
}

// ---- The box ----

void P006_Pick::initBox() {
    RequiredNodes nodes(sceneJson_);
    KXSprite* back = nodes.get("box_s");
    boxSprite_ = nodes.get("box");
    if (!nodes.allFound()) return;
    // The back at 50 and the front at 150 enclose the items at 100, so a caught item is seen
    // inside the box.
    back->setLocalZOrder(kBackZ);
    // As the front's user object, the back is moved along by moveSprites and pulses with the front
    // when a bad fish is caught. It has no body of its own.
    boxSprite_->setUserObject(back);
    boxSprite_->setLocalZOrder(kFrontZ);

    boxSprite_->noClickMoveEffect();
    boxSprite_->setRelativeMove(true);
    boxSprite_->setHorizontalMove(true);
    boxSprite_->setVerticalMove(false);
    const Rect visible = VisibleRect::getVisibleRect();
    // In a visible width of 640 starting at 0, the range begins at 150 and is 340 wide, so it ends
    // at 490.
    boxSprite_->setMoveAbleRect(
        {visible.getMinX() + kBoxMargin, visible.getMinY(), visible.size.width - 2 * kBoxMargin, visible.size.height});

    MarkObj* record = addRecord({MarkObj::kBox, boxSprite_});
    // Fixed rotation keeps the box upright when items hit its rim.
    addRigidBody(record, true, b2_dynamicBody, kBoxCategory, kBoxMask, 0, "box_s");

    boxSprite_->setOnTouchAble(std::bind_front(&P006_Pick::onBoxTouchAble, this));
    boxSprite_->setOnWillMoveTo(std::bind_front(&P006_Pick::onBoxWillMove, this));
    boxSprite_->setOnTouchEnded(std::bind_front(&P006_Pick::onBoxTouchEnded, this));
    // Setting the drag callback switches moving on, so it is switched off after: the box waits for the countdown.
    boxSprite_->setMoveAble(false);
}

void P006_Pick::initBoxBottom() {
    KXSprite* bottom = RequiredNodes(sceneJson_).get("bottom");
    // The box's body is found through its sprite's user data, which addRigidBody sets; that is why
    // initBox has to run first. Without that body there is no bottom, and nothing can be caught.
    auto* box = boxSprite_ ? static_cast<b2Body*>(boxSprite_->getUserData()) : nullptr;
    if (!bottom || !box) return;
    MarkObj* record = addRecord({MarkObj::kBoxBottom, bottom});
    b2Body* body = addRigidBody(record, true, b2_dynamicBody, kBoxCategory, kBoxMask, 0, "005");
    b2DistanceJointDef joint;
    // Both anchors are the same point, the bottom's centre, so the joint has practically no
    // length. With zero stiffness it acts as a rigid link and not as a spring, and the bottom goes
    // wherever the box is dragged.
    joint.Initialize(box, body, body->GetWorldCenter(), body->GetWorldCenter());
    joint.collideConnected = true;
    joint.stiffness = 0;
    joint.damping = 0;
    world_->CreateJoint(&joint);
}

float P006_Pick::dragForce(const b2Body* box) const {
    return box->GetMass() * (isFastPhase() ? kFastDragForcePerMass : kDragForcePerMass);
}

bool P006_Pick::onBoxTouchAble(Node*, KXTouchEvent* event) {
    auto* box = static_cast<b2Body*>(boxSprite_->getUserData());
    // While one joint exists, a further touch must not make a second, as only one pointer is kept
    // for destroying it.
    if (!mouseJoint_ && box) {
        b2MouseJointDef drag;
        drag.bodyA = groundBody_;
        drag.bodyB = box;
        drag.collideConnected = true;
        drag.target = toMetres(event->touch->getLocation());
        drag.maxForce = dragForce(box);
        // Turns frequency and damping ratio into the values the joint needs, scaled by the box's
        // mass as the ground has none. A mass of 1 at 5 hertz and 0.7 gives a stiffness of about
        // 987 and a damping of about 44.
        b2LinearStiffness(drag.stiffness, drag.damping, kDragFrequency, kDragDamping, drag.bodyA, drag.bodyB);
        mouseJoint_ = static_cast<b2MouseJoint*>(world_->CreateJoint(&drag));
        // A box at rest may have fallen asleep, and a new joint doesn't wake it by itself.
        box->SetAwake(true);
    }
    return true;
}

bool P006_Pick::onBoxWillMove(Node*, KXTouchEvent* event) {
    if (mouseJoint_) {
        // Set again on each move, because the phase can change while the finger is down.
        mouseJoint_->SetMaxForce(dragForce(mouseJoint_->GetBodyB()));
        // The box goes along the bottom: the finger leads it sideways only.
        mouseJoint_->SetTarget({toMetres(event->touch->getLocation()).x, mouseJoint_->GetTarget().y});
    }
    return true;
}

void P006_Pick::onBoxTouchEnded(Node*, KXTouchEvent*) {
    if (!mouseJoint_) return;
    world_->DestroyJoint(mouseJoint_);
    // The null tells the next touch to make a new joint and keeps moves from using the destroyed
    // one.
    mouseJoint_ = nullptr;
}

// ---- Phases ----

bool P006_Pick::isFastPhase() const { return world_ && world_->GetGravity().y == kFastGravity.y; }

void P006_Pick::setFastPhase(bool fast) {
    spinSpeed_ = fast ? kFastSpin : kNormalSpin;
    world_->SetGravity(fast ? kFastGravity : kNormalGravity);
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        const MarkObj* record = recordOf(body);
        // Leaves out the ground, which has no record, and the box and its bottom, whose itemKind
        // is -1. Items already in the air take the new spin at once.
        if (!record || record->itemKind < 0 || body->GetType() == b2_staticBody) continue;
        body->SetAngularVelocity(spinSpeed_);
    }
}

// ---- Each frame ----

void P006_Pick::update(float dt) {
    PBase::update(dt);
    if (!world_) return;
    // Steps by the frame's own time. BeginContact runs in here, so an item caught in this step is
    // already marked when moveSprites follows.
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    moveSprites();
}

void P006_Pick::moveSprites() {
    const float bottomLine =
        backdrop_ ? KXUtils::calculateAABBInWorld(backdrop_).getMinY() : VisibleRect::leftBottom().y;
    for (b2Body* body = world_->GetBodyList(); body;) {
        // Read in advance, because removeBody may destroy this body and its link to the next one
        // with it.
        b2Body* next = body->GetNext();
        MarkObj* record = recordOf(body);
        if (record) {
            KXSprite* sprite = record->markNode;
            // An item goes once it is caught, or once even its top edge is below the backdrop.
            // With the line at 0, a top edge at 3 keeps it and one at -1 removes it.
            if (record->markType == MarkObj::kRemoved || KXUtils::calculateAABBInWorld(sprite).getMaxY() < bottomLine) {
                removeBody(body, record);
            } else {
                const Vec2 place = sprite->getParent()->convertToNodeSpace(toPoints(body->GetPosition()));
                sprite->setPosition(place);
                // Box2D turns counter-clockwise in radians and the sprite clockwise in degrees,
                // hence the sign: a quarter turn of the body gives -90.
                sprite->setRotation(KXUtils::radianToDegree(-body->GetAngle()));
                if (Node* follower = dynamic_cast<Node*>(sprite->getUserObject())) follower->setPosition(place);
            }
        }
        body = next;
    }
}

void P006_Pick::removeBody(b2Body* body, MarkObj* record) {
    // Only the list of things in play loses the record. records_ still owns it, since caughtList_
    // may point at it and a bad fish reads its picture and kind later.
    std::erase(objList_, record);
    record->markNode->setVisible(false);
    // The sprite is hidden but stays in the layout, so its pointer to the body has to be cleared
    // before the body is destroyed.
    record->markNode->setUserData(nullptr);
    world_->DestroyBody(body);
}

}  // namespace tavvy
