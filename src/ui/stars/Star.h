#pragma once

#include <limits>

#include "framework/layout/KXLayerJson2x.h"

namespace tavvy {

/// Posted after the balance has changed and been saved.
inline constexpr const char* kStarsChangedNotification = "heartChanged";

/// The child's saved stars, and the counter that shows them in a scene's corner.
class Star : public KXLayerJson2x {
public:
    /// The most that the saved whole number holds; the balance stops only there.
    static constexpr int kMostStars = std::numeric_limits<int>::max();
    /// The largest of the daily gifts; a game owes 3 at most.
    static constexpr int kMostOwedStars = 30;

    static int getTotalStar();
    static void addStar(int count);
    /// Stops at 0.
    static void subStar(int count);

    /// Saves that the child has earned stars which are still on their way to the counter, so that neither a quit nor a
    /// cut flight can lose them.
    static void setOwedStars(int count);
    /// Adds a star that has arrived, and takes it off those owed.
    static void landStar();
    /// Adds all that are still owed.
    static void payOwedStars();

    /// Null when the layout can't be loaded.
    static Star* create();
    bool initFromJsonFile(const std::string& file) override;

    /// Sparkles on the star icon.
    void playParticle();
    /// Where earned stars land, in world points.
    Vec2 getIconPoint();

    void onEnter() override;
    void onExit() override;

private:
    void starChangedNotification(Ref*);

    /// Shrinks the number to the room beside the icon.
    void fitNumber();

    Label* number_ = nullptr;
};

}  // namespace tavvy
