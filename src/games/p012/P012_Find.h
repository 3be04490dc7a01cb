#pragma once

#include <array>
#include <vector>

#include "app/GameScene.h"
#include "engine/core/RefVector.h"

namespace tavvy {

class AnimalLayer;
class KXSkeletonAnimation;
class KXSprite;
class P012Control;
class TimeLayer;

/// The animal hunt: thirty animals cross the beach, and the child finds six of them, one after another, before the
/// clock runs out. The scene lays out the field; its `P012Control` plays the rules.
///
/// Positions of animals are in the scene's space, which spans the window from its origin.
class P012_Find : public GameScene<P012_Find, GameNumber::AnimalHunt> {
public:
    static constexpr const char* kLayout = "game/json/p012.json";
    static constexpr int kCrowd = 30;
    static constexpr float kWalkingSpeed = 80;
    static constexpr int kMasterCount = 3;

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    bool init() override;
    void initSceneJson(const std::string& file) override;
    void initProgressBar(Vec2 position, float scale, const std::string& file) override;
    void initGameState() override;
    void playCustomeInitAni(GameState* state) override;
    void onEnterTransitionDidFinish() override;
    void onGameIntoNormalState() override;

    void initTimerLayer();
    void initWholeAnimal();
    void initAnimal();
    void initControl();
    void initMaster();
    /// Puts a monster at the x of a window point, in its set-up pose, shown.
    void initMasterProperties(const std::string& name, Vec2 point);
    /// Sends the monsters to wait beside the window.
    void resetMasterPosition();
    /// Puts an animal on the beach at `position`, to walk its lane, and adds it.
    void initAnimalLayerProperties(AnimalLayer* animal, Vec2 position, Vec2 lanePoint, Vec2 offScreenPoint);

    /// The animals in play.
    RefVector<AnimalLayer>& getAnimalLayers() { return animalLayers_; }
    /// Still to find; the next one is at the back.
    std::vector<int>& getFindAnimalNumbers() { return findAnimalNumbers_; }
    /// In the order of finding.
    RefVector<AnimalLayer>& getFindedAnimalLayers() { return findedAnimalLayers_; }
    TimeLayer* getTimeLayer() const { return timeLayer_; }
    P012Control* getControl() const { return control_; }
    /// The last running number given to an animal.
    int getAnimalCount() const { return animalCount_; }
    void setAnimalCount(int count) { animalCount_ = count; }
    int getCurFindAnimalNo() const { return curFindAnimalNo_; }
    void setCurFindAnimalNo(int animalNo) { curFindAnimalNo_ = animalNo; }
    /// The rest are null unless the hunt is playable.
    KXSprite* getFindBanner() const { return findBanner_; }
    const std::array<KXSkeletonAnimation*, kMasterCount>& getMasters() const { return masters_; }
    /// Where the animal to find lands.
    const Node* getFindAnimalPlace() const { return findAnimalPlace_; }
    /// Where the clock settles.
    const KXSprite* getClockPlace() const { return clock_; }

private:
    RefVector<AnimalLayer> animalLayers_;
    std::vector<int> findAnimalNumbers_;
    RefVector<AnimalLayer> findedAnimalLayers_;
    TimeLayer* timeLayer_ = nullptr;
    int animalCount_ = 0;
    int curFindAnimalNo_ = -1;
    P012Control* control_ = nullptr;
    KXSprite* findBanner_ = nullptr;
    KXSprite* clock_ = nullptr;
    const Node* findAnimalPlace_ = nullptr;
    std::array<KXSkeletonAnimation*, kMasterCount> masters_{};
    bool playable_ = false;
};

}  // namespace tavvy
