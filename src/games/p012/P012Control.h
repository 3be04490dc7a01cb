#pragma once

#include "engine/core/RefVector.h"
#include "games/p012/AnimalLayer.h"
#include "games/p012/AnimalState.h"
#include "games/p012/ControlBase.h"

namespace tavvy {

class AnimalLayer;
class KXSkeletonAnimation;
class P012_Find;
class TipDialog;
class TornadoLayer;

/// The rules of the animal hunt: six animals to find one after another against the clock, a special event now and
/// then that stirs the crowd, and the album or the way home at the end.
///
/// The clock stands still during every event and from a find until the next animal to find has landed; no event
/// that ends meanwhile sets it going again.
class P012Control : public ControlBase {
public:
    static constexpr int kFindAnimals = 6;
    static constexpr float kBonusSeconds = 15;
    static constexpr int kTargetTag = 1266;

    static P012Control* create() { return engine::create<P012Control>(); }

    /// Takes the scene's animals, clock and monsters. A node that is no hunt leaves the controller idle.
    void setControlContent(Node* content) override;
    void update(float seconds) override;

    void initEvent();
    void initMasterSkeleton();

    // ---- All the animals in play ----

    /// `AnimalLayer::kNoAnimal` disarms them.
    void setWholeAnimalFindAnimalNo(int animalNo);
    /// Found and leaving animals keep their own.
    void setAnimalLayerState(AnimalState state);
    /// With the state of a special event, starts that event.
    void setContentAnimalState(AnimalState state);
    void resetAnimalId();

    void pauseTime();
    void resumeTime();

    // ---- Events ----

    void onPlaySpecialEvent();
    void playAnimalRandomMove();
    void playEatCakeAni();
    void playSpecialBallonAni();
    void playMasterAttackAni();
    void playTornadoAni();
    void playBoatAni();
    void setTornadoStateIntoNormal(TornadoLayer* tornado);
    /// Every monster plays an animation; unless `visible`, it first takes its set-up pose and is then hidden.
    void playMasterAttackAni(const char* animation, bool visible, bool loop, int track);
    void setMasterVisible(const char* name, const char* animation, bool visible);

    // ---- The hunt ----

    void chooseRightAniCallBack(Node* node);
    /// Shows the next animal to find, or ends the hunt once all are found. `arm` lets taps count while it shows.
    void showFindAnimalDialog(bool arm);
    void onCloseAnimaleDialogEnded(TipDialog* dialog);
    void onGameTimeEndCallBack(Node* clock);
    void showAnimalAtlasOrStarDialog();
    void onCloseAnimaleAtlasDialogEnded(Node* album);

    bool isGameOver() const { return isGameOver_; }
    int getFindCount() const { return findCount_; }
    /// From a right tap until the next animal to find has landed.
    bool isFindPending() const { return findPending_; }

private:
    /// The clock goes on after an event, unless a find is waiting for its next animal.
    void resumeTimeAfterEvent();
    /// Lets taps on the animal count, and the clock go on.
    void landTarget(int animalNo);
    void flyClockIn();
    void finishFind(AnimalLayer* animal);
    /// Brings `count` new animals in near a point of the scene, of the first of `draws` distinct numbers; the last of
    /// them sets the clock going again.
    void dropAnimals(Vec2 around, int count, int draws, Vec2 offset);

    P012_Find* findScene_ = nullptr;
    bool isFirstFindShow_ = true;
    bool isGameOver_ = false;
    bool findPending_ = false;
    int findCount_ = 0;
    /// The animal that the find dialog shows, until it has landed.
    int nextTarget_ = AnimalLayer::kNoAnimal;
    RefVector<KXSkeletonAnimation> masterSkeletons_;
};

}  // namespace tavvy
