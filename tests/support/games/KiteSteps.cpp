#include "support/games/KiteSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "app/VisibleRect.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/platform/KXUtils.h"

namespace tavvy::test {
namespace {

using Kind = FlightCloud::Kind;

/// How often she looks up at the sky, and how long it takes her to move her finger.
constexpr float kLookSeconds = 0.1f;
constexpr float kFlick = 1 / 60.0f;
/// How far ahead she thinks, in looks: a black cloud takes about this long to pass the kite.
constexpr int kLooksAhead = 35;
/// What a cloud does before it has been seen to move: it falls.
constexpr Vec2 kFall{0, -180};
/// A cloud's soft rim can be flown through.
constexpr float kRim = 20;
/// Clear by this much, she sees no reason to move.
constexpr float kEnoughRoom = 200;
/// Closer than this, the kite's lean could take it in.
constexpr float kNearMiss = 20;
/// How far apart the places are that she thinks of for the kite.
constexpr float kGrid = 40;
/// The share of the way to the finger that the kite goes in a look.
constexpr float kKiteShare = 0.25f;
/// She keeps the kite a little above the ground.
constexpr float kAboveGround = 15;
/// A shaking kite doesn't follow the finger; it does after the shake.
constexpr float kShakeSeconds = 0.7f;

/// The distance between two boxes; negative when they overlap.
float gap(const Rect& a, const Rect& b) {
    return std::max(
        {b.getMinX() - a.getMaxX(), a.getMinX() - b.getMaxX(), b.getMinY() - a.getMaxY(), a.getMinY() - b.getMaxY()});
}

struct BlackCloud {
    Rect box;
    Vec2 velocity;

    /// Where it will be: a cloud that sails to the left edge turns there and sails to the right.
    Rect after(float seconds) const {
        Rect there{box.origin + velocity * seconds, box.size};
        if (there.origin.x < kRim) there.origin.x = 2 * kRim - there.origin.x;
        return there;
    }
};

/// Where the black clouds are and how they move, from one look to the next.
class Reckoning {
public:
    std::vector<BlackCloud> look() {
        std::vector<BlackCloud> seen;
        std::map<const Node*, Vec2> now;
        for (const FlightCloud& cloud : KiteSteps::flight().getClouds().list()) {
            if (cloud.kind != Kind::Black) continue;
            Rect box = KXUtils::calculateAABBInWorld(cloud.skeleton);
            box = {box.origin + Vec2{kRim, kRim}, Size(box.size.width - 2 * kRim, box.size.height - 2 * kRim)};
            const auto before = last_.find(cloud.skeleton);
            const Vec2 velocity = before == last_.end() ? kFall : (box.center() - before->second) / kLookSeconds;
            seen.push_back({box, velocity});
            now[cloud.skeleton] = box.center();
        }
        last_ = std::move(now);
        return seen;
    }

    /// Whether one of the black clouds of the last look has since been spent on the kite.
    bool wasHit() const {
        return std::ranges::any_of(KiteSteps::flight().getClouds().list(), [this](const FlightCloud& cloud) {
            return cloud.kind == Kind::Spent && last_.contains(cloud.skeleton);
        });
    }

private:
    std::map<const Node*, Vec2> last_;
};

bool anyBlackCloud() {
    return std::ranges::any_of(KiteSteps::flight().getClouds().list(),
                               [](const FlightCloud& cloud) { return cloud.kind == Kind::Black; });
}

/// The places where the kite's middle may go, in rows: all of the kite in the window, a little above the ground.
class Sky {
public:
    explicit Sky(Size kite) : kite_(kite) {
        const Size window = VisibleRect::getWinsize();
        left_ = kite.width / 2;
        bottom_ = kite.height / 2 + kAboveGround;
        columns_ = std::max(1, static_cast<int>((window.width - kite.width) / kGrid) + 1);
        rows_ = std::max(1, static_cast<int>((window.height - kite.height - kAboveGround) / kGrid) + 1);
    }

    int size() const { return columns_ * rows_; }
    Vec2 middle(int place) const {
        const int column = place % columns_;
        const int row = place / columns_;
        return {left_ + static_cast<float>(column) * kGrid, bottom_ + static_cast<float>(row) * kGrid};
    }
    Rect kiteAt(int place) const { return {middle(place) - Vec2(kite_.width / 2, kite_.height / 2), kite_}; }

    int nearest(Vec2 point) const {
        const auto clampTo = [](float value, int count) {
            return std::clamp(static_cast<int>(std::lround(value)), 0, count - 1);
        };
        return clampTo((point.y - bottom_) / kGrid, rows_) * columns_ + clampTo((point.x - left_) / kGrid, columns_);
    }

    /// The places that the kite can reach from this one in a look: it goes a share of the way to the finger, which
    /// stays in the window.
    template <class Visit>
    void neighbours(int place, Visit&& visit) const {
        const Size window = VisibleRect::getWinsize();
        const Vec2 at = middle(place);
        const auto span = [](float from, float farthest, float start, int count) {
            const float low = (from + (0 - from) * kKiteShare - start) / kGrid;
            const float high = (from + (farthest - from) * kKiteShare - start) / kGrid;
            return std::pair{std::max(0, static_cast<int>(std::ceil(low))),
                             std::min(count - 1, static_cast<int>(high))};
        };
        const auto [firstColumn, lastColumn] = span(at.x, window.width, left_, columns_);
        const auto [firstRow, lastRow] = span(at.y, window.height, bottom_, rows_);
        for (int r = firstRow; r <= lastRow; ++r) {
            for (int c = firstColumn; c <= lastColumn; ++c) visit(r * columns_ + c);
        }
        visit(place);
    }

private:
    Size kite_;
    float left_ = 0, bottom_ = 0;
    int columns_ = 1, rows_ = 1;
};

/// The next place on the way through the clouds that she thinks best, from the kite's place: one that keeps clear of
/// them all the way if there is one, else one that meets them as late as can be; of those the roomiest, and then the
/// lowest, where clouds come last.
int nextPlace(const Sky& sky, int from, const std::vector<BlackCloud>& clouds) {
    const int places = sky.size();
    // How good the rest of the way is from each place at each look, and the next place.
    std::vector<std::vector<float>> worth(kLooksAhead + 1, std::vector<float>(places));
    std::vector<std::vector<int>> next(kLooksAhead, std::vector<int>(places));
    const auto room = [&](int look, int place) {
        float least = kEnoughRoom;
        for (const BlackCloud& cloud : clouds)
            least = std::min(least, gap(sky.kiteAt(place), cloud.after(look * kLookSeconds)));
        return least;
    };
    // A way that meets a cloud at a look is worth that look, far below any clear way.
    const auto met = [](int look) { return -10 * kEnoughRoom + look; };
    for (int place = 0; place < places; ++place) {
        const float clear = room(kLooksAhead, place);
        worth[kLooksAhead][place] = clear < kNearMiss ? met(kLooksAhead) : clear - sky.middle(place).y / kGrid;
    }
    for (int look = kLooksAhead - 1; look >= 0; --look) {
        for (int place = 0; place < places; ++place) {
            float best = -std::numeric_limits<float>::infinity();
            sky.neighbours(place, [&](int onward) {
                if (worth[look + 1][onward] > best) best = worth[look + 1][onward], next[look][place] = onward;
            });
            const float clear = room(look, place);
            worth[look][place] = clear < kNearMiss ? met(look) : std::min(best, clear);
        }
    }
    return next[0][from];
}

}  // namespace

void KiteSteps::steerClear(const std::function<bool()>& enough) {
    Node& kite = *flight().getKite();
    const auto box = [&kite] { return KXUtils::calculateAABBInWorld(&kite); };
    const auto middle = [&box] { return box().center(); };
    Reckoning reckoning;
    // A kite that leans is taller than one that flies upright.
    Size tallest;
    // She sees how the clouds move before she steers.
    reckoning.look();
    game_.touchDown(middle());
    game_.wait(kLookSeconds);
    while (!enough()) {
        tallest = {std::max(tallest.width, box().size.width), std::max(tallest.height, box().size.height)};
        const Sky sky(tallest);
        const Vec2 from = middle();
        const Vec2 to = sky.middle(nextPlace(sky, sky.nearest(from), reckoning.look()));
        // A quick move of the finger, that the kite then follows for the rest of the look.
        game_.slide(kite.getParent()->convertToWorldSpace(kite.getPosition()) + (to - from) / kKiteShare, kFlick);
        game_.wait(kLookSeconds - kFlick);
        if (!reckoning.wasHit()) continue;
        game_.touchUp();
        game_.wait(kShakeSeconds);
        game_.touchDown(middle());
    }
    game_.touchUp();
}

void KiteSteps::steerClearForAWhile(float seconds) {
    float flown = 0;
    steerClear([&] {
        flown += kLookSeconds;
        return flown > seconds && !anyBlackCloud();
    });
}

void KiteSteps::steerClearToTheEnd() {
    steerClear([] { return !GameDriver::scene()->isEnabled(); });
}

}  // namespace tavvy::test
