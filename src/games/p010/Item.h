#pragma once

#include <vector>

#include "engine/nodes/Sprite.h"
#include "framework/Prelude.h"

namespace tavvy {

class CatchManager;

/// 1 a normal fish, which is collected; 2 the big fish, which makes the net bigger; 3 the break fish, which breaks it.
using ItemType = int;
inline constexpr ItemType kNormalFish = 1;
inline constexpr ItemType kBigFish = 2;
inline constexpr ItemType kBreakFish = 3;

/// Steers one fish of the pond. The item itself shows nothing and stays a child of the fishing rules; its fish lives
/// in the swim layer. Pictures face up at rotation 0.
class Item : public Sprite {
public:
    enum MoveType { kStraight, kWaypoints, kCircle };

    /// Null for an unknown type.
    static Item* create(ItemType type);
    bool init(ItemType type);

    /// Starts the fish: it joins the rules' live list and sets off from beyond a side of the window. `dt` is unused.
    virtual void move(float dt);
    /// The fish can no longer be caught.
    virtual void clearData() { isDead_ = true; }
    virtual int getIndex() const { return index_; }
    virtual void setIndex(int kind) { index_ = kind; }
    virtual bool getIsDead() const { return isDead_; }
    virtual void setIsDead(bool dead) { isDead_ = dead; }
    virtual CatchManager* getCatchManager() const { return catchManager_; }
    virtual void setCatchManager(CatchManager* manager) { catchManager_ = manager; }
    virtual Node* getPBase() const { return pBase_; }
    virtual void setPBase(Node* swimLayer) { pBase_ = swimLayer; }
    /// The fishing rules caught it.
    virtual void eat() { clearData(); }

    void stepBy(float dt) { move(dt); }
    ItemType getItemType() const { return itemType_; }
    /// Null until the fish sets off, and once its node has gone.
    Node* getFishNode() const { return fishNode_.get(); }

    /// The fish struggles and swims off beyond a side of the window; one scared from the water leaves the live list
    /// when it gets there, and one that leaves the net is not listed any more.
    void playStruggle(bool fromNet);
    /// Swims through `count` new waypoints, in `area`'s outline or on the screen, then to `end`, and is gone.
    void sprRunSection(Node* node, Node* area, Vec2 end, unsigned count, float speed, float turnTime);
    /// A waypoint in world space, far enough from the last one; it is remembered.
    Vec2 getRandomPos(Node* area);
    /// A point 300 beyond a side of the window: 0 left, 1 top, 2 right, 3 bottom.
    static Vec2 createPoint(int side);
    /// One turn round a circle that passes through the node, which faces its way.
    ActionPtr createCircle(int side, Node* node);
    /// 0, 1 or 2, nearly equally often.
    static int randomType();

    /// The rotation that points a fish at `position` toward `target`.
    static float headingTo(Vec2 target, Vec2 position);

protected:
    void setFishNode(Node* node) { fishNode_ = node; }
    void setMoveType(int type) { moveType_ = type; }
    /// Puts the swimming skeleton of its kind into the swim layer; false when it can't be made.
    bool addSwimmingSkeleton(int z);
    /// Each fish turns toward the next point while it swims there.
    static ActionPtr swimTo(Node* node, Vec2 target, float speed, float turnTime);
    /// The end of a fish that has swum off: it fades and goes.
    ActionPtr vanish();

private:
    int moveType_ = kStraight;
    ItemType itemType_ = kNormalFish;
    std::vector<Vec2> pathPoints_;
    WeakPtr<Node> fishNode_;
    int index_ = 0;
    bool isDead_ = false;
    CatchManager* catchManager_ = nullptr;
    Node* pBase_ = nullptr;
};

}  // namespace tavvy
