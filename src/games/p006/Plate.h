#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/node/KXSprite.h"

namespace tavvy {

class KXLayerJson;
class KXSkeletonAnimation;
class PBase;
class Stick;

/// One marshmallow on the plate.
struct MarshmallowObj {
    /// 1 to 13: its picture, and what the target asks for.
    int marNumber = 0;
    KXSprite* marNode = nullptr;
    /// Only a marshmallow that has faded in reacts to the stick.
    bool isReady = false;
    /// False while it shakes.
    bool canShake = true;
    /// Counted wrong contacts, modulo 25.
    int wrongCount = 0;
    /// In milliseconds, of the last counted contact.
    std::int64_t lastPokeTime = 0;
};

/// The turning plate of numbered marshmallows inside the machine: it spawns them, lets the right ones melt onto the
/// stick and tells the skewering scene through "randomInt" (one more of the target) and "randomSpr" (a target done).
/// It reads the target from the scene, which must be the skewering scene.
class Plate : public KXSprite {
public:
    static constexpr int kMaxMarshmallows = 7;
    static constexpr int kMarshmallowKinds = 13;

    static Plate* create(KXLayerJson* json, PBase* pBase);

    virtual PBase* getPBase() const { return pBase_; }
    virtual void setPBase(PBase* scene) { pBase_ = scene; }
    virtual KXLayerJson* getJson() const { return json_; }
    virtual void setJson(KXLayerJson* layout) { json_ = layout; }
    virtual bool init(KXLayerJson* json, PBase* pBase);

    void rotatePlate();
    /// Adds one if there is room; on a full plate without the target, clears a place for it instead.
    void createMarshmallow();
    int createRightMar();
    /// A world point on the ring where marshmallows sit.
    Vec2 getRandomPos();
    bool isMarCollidedWithOthers(Node* node) const;
    /// The test of one frame: true when a marshmallow under the tip was handled.
    bool isStickCollidedWithMar(Stick* stick);
    /// Takes up to three wrong marshmallows away.
    void randomDeleteMar();
    void stopPlate();

    /// True from a target's third marshmallow until the next target is set: nothing counts as right meanwhile.
    bool isBetweenTargets() const { return betweenTargets_; }
    /// The scene calls it when it shows a new target.
    void onTargetSet() { betweenTargets_ = false; }

    const std::vector<std::unique_ptr<MarshmallowObj>>& marshmallows() const { return marList_; }

private:
    int targetNumber() const;
    int countOf(int number) const;
    bool hasTarget() const;
    void fadeAway(std::size_t index);
    /// Off the plate and out of sight; the record is gone after.
    void takeOut(MarshmallowObj& mar);
    void onRightFinished(Stick& stick);
    void onRightContact(MarshmallowObj& mar, Stick& stick);
    void onWrongContact(MarshmallowObj& mar);

    Node* plateNode_ = nullptr;
    KXSkeletonAnimation* machineSkeleton_ = nullptr;
    std::vector<std::unique_ptr<MarshmallowObj>> marList_;
    PBase* pBase_ = nullptr;
    KXLayerJson* json_ = nullptr;
    bool betweenTargets_ = false;
};

}  // namespace tavvy
