#pragma once

#include <array>

#include "framework/node/KXSprite.h"

namespace engine {
class ProgressTimer;
}

namespace tavvy {

class KXLayerJson;
class PBase;

/// Posted when the countdown reaches 0, and when the clock has run out.
inline constexpr const char* kStartGameNotification = "startGame";
inline constexpr const char* kOverGameNotification = "overGame";

/// Frames one timed game: a 3-2-1 countdown, then a 40-second clock beside a score or three hearts.
/// Add it at the window's origin, choose one of the two forms, then call `beginCount`.
class GameCounter : public KXSprite {
public:
    static constexpr int kHeartCount = 3;

    static GameCounter* create(KXLayerJson* layout, PBase* scene);
    virtual bool init(KXLayerJson* layout, PBase* scene);
    void initWithNum();
    void initWithPic();

    void beginCount();
    /// Halts the clock and posts nothing.
    void stopCount();
    /// The score goes up or down by one. With hearts, one is lost either way, while there are any.
    void addMark(bool up);

    int getNum() const { return score_; }
    /// Leaves the label as it is.
    void setNum(int score) { score_ = score; }
    PBase* getPBase() const { return scene_; }
    void setPBase(PBase* scene) { scene_ = scene; }
    KXLayerJson* getJson() const { return layout_; }
    void setJson(KXLayerJson* layout) { layout_ = layout; }

private:
    template <class Part>
    Part* addHiddenPart(Part* part, Vec2 position, int z = 0);
    Label* addNumber(int value, Vec2 position, float scale, int z = 0);
    void countDown();
    void startClock();
    void tickClock();
    void loseHeart();

    KXLayerJson* layout_ = nullptr;
    PBase* scene_ = nullptr;
    KXSprite* countdownSprite_ = nullptr;
    Label* timeLabel_ = nullptr;
    Label* scoreLabel_ = nullptr;
    ProgressTimer* water_ = nullptr;
    std::array<KXSprite*, kHeartCount> hearts_{};
    /// What appears when the game starts.
    std::vector<Node*> hiddenParts_;
    int countdownNum_ = 3;
    int leftSeconds_ = 40;
    int heartsLeft_ = kHeartCount;
    int score_ = 0;
};

}  // namespace tavvy
