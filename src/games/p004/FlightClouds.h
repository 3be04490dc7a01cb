#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Node.h"
#include "framework/Prelude.h"

namespace tavvy {

class KXSkeletonAnimation;

struct FlightCloud {
    /// A spent cloud has met the kite, and lets it through.
    enum class Kind { Black, White, Spent };

    Kind kind;
    KXSkeletonAnimation* skeleton;
};

/// The clouds that sail down past a kite. They are children of the node that is given, and go with it.
class FlightClouds {
public:
    /// How far a new cloud of this size keeps from the window's sides, and how far above the window it starts.
    /// `again` is set when its first spot was taken.
    using Margins = std::function<Vec2(Size cloud, bool again)>;

    FlightClouds(Node& parent, Margins margins) : parent_(parent), margins_(std::move(margins)) {}

    /// Starts a cloud above the window, clear of the others if that can be done.
    void createCloud();
    /// One frame's fall.
    void moveCloud();
    /// The oldest cloud that the kite touches and that isn't spent, or null. Valid until the list changes.
    FlightCloud* findTouching(Node& kite);
    const std::vector<FlightCloud>& list() const { return clouds_; }

    static void disperse(FlightCloud& cloud);
    static void flash(FlightCloud& cloud, const Node& kite);

private:
    void place(Node& cloud, bool again) const;
    bool isObjCollidedWithOthers(const Node& cloud) const;
    static void drift(Node& cloud);
    static void spend(FlightCloud& cloud, const char* animation, const char* particles);

    Node& parent_;
    Margins margins_;
    std::vector<FlightCloud> clouds_;
};

}  // namespace tavvy
