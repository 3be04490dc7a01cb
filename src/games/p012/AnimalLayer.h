#pragma once

#include <cstdint>

#include "framework/node/KXLayer.h"
#include "games/p012/AnimalState.h"

namespace tavvy {

class AnimalStateBase;
class KXSkeletonAnimation;
class KXSprite;
class TornadoLayer;

/// An animal of the hunt, also shown as a pet and in the parade. Until it is given a state it walks on the spot.
/// Its points are in the space of its parent, which in the hunt spans the window.
class AnimalLayer : public KXLayer {
public:
    using Callback = std::function<void(Node*)>;

    static constexpr int kNoAnimal = -1;
    /// The walk plays on the first track, and hops and moods over it on the second.
    static constexpr int kGaitTrack = 0;
    static constexpr int kMoodTrack = 1;
    static constexpr const char* kWalk = "aniWalk";
    static constexpr const char* kJump = "aniJump";
    static constexpr const char* kEscape = "aniEscape";
    static constexpr const char* kSad = "aniSad";
    static constexpr const char* kStruggle = "aniStruggle";

    /// Null for a number without a row in AnimalTemplate, or whose skeleton is missing.
    static AnimalLayer* create(int animalNo);

    using KXLayer::init;
    bool init(int animalNo);
    void onExit() override;
    void update(float seconds) override;

    KXSkeletonAnimation* getSkeleton() const { return skeleton_; }
    int getAnimalNo() const { return animalNo_; }
    void setAnimalNo(int number) { animalNo_ = number; }
    /// A running number, by which gathering animals spread out.
    int getAnimalId() const { return animalId_; }
    void setAnimalId(int id) { animalId_ = id; }

    // ---- Behaviour ----

    /// Always starts a fresh state. Ignored while the animal is out of play.
    void setAnimalState(AnimalState state);
    /// Null before the first state.
    AnimalStateBase* getAnimalState() const { return animalState_; }
    static AnimalStateBase* createAnimalState(AnimalState state);
    /// Out of play: found, leaving, or in the tornado.
    bool getCompletedGame() const { return completedGame_; }
    void setCompletedGame(bool completed) { completedGame_ = completed; }

    TornadoLayer* getTornadoLayer() const { return tornadoLayer_; }
    void setTornadoLayer(TornadoLayer* tornado);
    /// Back in play after the tornado: it walks in again from off screen.
    void removeBindToradoLayer();
    /// Makes it a pet, which has no shadow and reacts to a tap with a trick.
    void hidePetShadowAndClickEvent();

    // ---- Being sought ----

    /// The number of the animal that is sought; while it is `kNoAnimal`, taps do nothing.
    int getFindAnimalNo() const { return findAnimalNo_; }
    void setFindAnimalNo(int number) { findAnimalNo_ = number; }
    void setChooseRightCallBack(Callback callback) { chooseRightCallBack_ = std::move(callback); }
    void setChooseWrongCallBack(Callback callback) { chooseWrongCallBack_ = std::move(callback); }
    void doEventChooseRightCallBack();
    void doEventChooseWrongCallBack();

    // ---- Walking ----

    /// Points a second.
    float getMoveSpeed() const { return moveSpeed_; }
    void setMoveSpeed(float speed) { moveSpeed_ = speed; }
    /// The wait before a walk that starts off screen.
    float getActionDelayTime() const { return actionDelayTime_; }
    void setActionDelayTime(float seconds) { actionDelayTime_ = seconds; }
    /// A walk ends at this point's x...
    Vec2 getNowMovePoint() const { return nowMovePoint_; }
    void setNowMovePoint(Vec2 point) { nowMovePoint_ = point; }
    /// ...and at this one's y, the animal's lane.
    Vec2 getBeginPointInScene() const { return beginPointInScene_; }
    void setBeginPointInScene(Vec2 point) { beginPointInScene_ = point; }
    /// Where it enters and leaves.
    Vec2 getFirstPointOutScene() const { return firstPointOutScene_; }
    void setFirstPointOutScene(Vec2 point) { firstPointOutScene_ = point; }
    /// Picks a new one, on the nearer side.
    void resetFirstPointOutScene();
    /// Sorts it by depth: lower animals are in front.
    void resetLocalZOrder();
    /// Where it was last sorted.
    Vec2 getPrePoint() const { return prePoint_; }
    void setPrePoint(Vec2 point) { prePoint_ = point; }

private:
    bool initSkeleton();
    void leaveState();
    void onClickAnimalLayer();
    void onClickHideShadowAnimal();

    int animalNo_ = kNoAnimal;
    int animalId_ = 1;
    int findAnimalNo_ = kNoAnimal;
    float moveSpeed_ = 100;
    float actionDelayTime_ = 0;
    bool completedGame_ = false;
    Vec2 nowMovePoint_;
    Vec2 beginPointInScene_;
    Vec2 firstPointOutScene_;
    Vec2 prePoint_;
    std::int64_t lastSortTime_ = 0;

    RefPtr<AnimalStateBase> animalState_;
    KXSkeletonAnimation* skeleton_ = nullptr;
    KXSprite* shadow_ = nullptr;
    WeakPtr<TornadoLayer> tornadoLayer_;
    Callback chooseRightCallBack_;
    Callback chooseWrongCallBack_;
};

}  // namespace tavvy
