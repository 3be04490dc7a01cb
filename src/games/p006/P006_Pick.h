#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/core/RefVector.h"
#include "engine/particles/ParticleSystem.h"
#include "games/p006/MarkObj.h"
#include "games/p006/MyListener.h"

class b2Body;
class b2MouseJoint;
class b2World;

namespace tavvy {

class GameCounter;
class TipDialog;

/// The fourth step of the cotton candy: for 40 seconds decorations rain down, and the child drags a box along the
/// bottom to catch them. A bad fish costs the last three catches and speeds the rain up for a while. What is caught,
/// by kind, is saved for the decoration.
class P006_Pick : public GameScene<P006_Pick, GameNumber::CandyPick> {
public:
    static constexpr int kKindCount = 14;
    static constexpr float kPointsPerMetre = 32;

    /// The caught count of one kind.
    struct CaughtCount {
        int kindNumber;
        int caughtCount;
    };
    /// What this visit has caught, kinds 1 to 14; reset when the scene is made.
    static inline std::array<CaughtCount, kKindCount> objWrite{};

    ~P006_Pick() override;
    bool init() override;
    void onGameIntoNormalState() override;
    void onExit() override;
    void update(float dt) override;

    // ---- The physics ----

    void initPhysicsWorld();
    /// Null for a null record.
    b2Body* addRigidBody(MarkObj* record, bool fixedRotation, int bodyType, int category, int mask, int group,
                         const std::string& shapeName);
    void initBox();
    /// After `initBox`.
    void initBoxBottom();
    /// The fast phase follows a bad fish: things fall and spin twice as fast.
    void setFastPhase(bool fast);

    // ---- The play ----

    void initDialog();
    MarkObj* createObj();
    bool isObjCollidedWithOthers(Node* node) const;
    /// An item has touched the box's bottom.
    void collision(MarkObj* record);
    /// Flies the lost items out of the box, one after another.
    void jumpSpr(std::vector<std::string> files, std::size_t index, MarkObj* record);
    void startGame(Ref*);
    void overGame(Ref*);

    b2World* getWorld() const { return world_.get(); }
    KXSprite* getBoxSprite() const { return boxSprite_; }
    const std::vector<MarkObj*>& getObjList() const { return objList_; }
    const std::vector<MarkObj*>& getCaughtList() const { return caughtList_; }
    bool isFastPhase() const;
    /// From "overGame" on.
    bool isPlayOver() const { return isOver_; }

private:
    static constexpr const char* kLayout = "game/json/p006_002.json";

    MarkObj* addRecord(MarkObj record);
    void moveSprites();
    void removeBody(b2Body* body, MarkObj* record);
    float dragForce(const b2Body* box) const;
    bool onBoxTouchAble(Node*, KXTouchEvent* event);
    bool onBoxWillMove(Node*, KXTouchEvent* event);
    void onBoxTouchEnded(Node*, KXTouchEvent*);
    void addWall(Vec2 from, Vec2 to);
    void loseLastCatches(MarkObj* badFish);
    void checkEnd();
    void endGame();
    void writeCounts() const;

    GameCounter* counter_ = nullptr;
    KXSprite* boxSprite_ = nullptr;
    /// The layout's backdrop: what falls below its bottom has been missed.
    const Node* backdrop_ = nullptr;
    /// Owns every record; the lists below only point at them.
    std::vector<std::unique_ptr<MarkObj>> records_;
    std::vector<MarkObj*> objList_;
    std::vector<MarkObj*> caughtList_;
    /// Kept until the scene goes.
    RefVector<ParticleSystem> trailList_;
    bool isFinished_ = false;
    bool isOver_ = false;
    float spinSpeed_ = -5;
    std::unique_ptr<MyListener> contactListener_;
    std::unique_ptr<b2World> world_;
    b2Body* groundBody_ = nullptr;
    b2MouseJoint* mouseJoint_ = nullptr;
    TipDialog* tipDialog_ = nullptr;
};

}  // namespace tavvy
