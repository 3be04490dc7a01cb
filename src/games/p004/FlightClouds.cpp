/*
 * Clouds enter above the window at a random spot and of a random kind, and are kept in clouds_ for
 * as long as they are on their way. Their sideways path is a pair of actions started once, while
 * the fall is a step that moveCloud makes at each call. A touched cloud is marked as spent and
 * stays in the list, so it goes on falling until moveCloud takes it out.
 */
#include "games/p004/FlightClouds.h"

#include <algorithm>

#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "framework/layout/KXSkeletonAnimation.h"

namespace tavvy {
namespace {

enum ZOrder { kParticleZ = 10, kCloudZ = 100 };

constexpr const char* kIdle = "aniIdle";
constexpr int kWhitePercent = 80;
constexpr int kPlacingRetries = 20;
constexpr float kOverlapSlack = 5;
/// A cloud that far above a new one is not in its way.
constexpr float kOverlapHeight = 100;
constexpr float kFallPerFrame = 3;
constexpr float kCrossingSeconds = 5;
/// A cloud's fluffy rim doesn't count as a hit.
constexpr float kRim = 20;
constexpr float kRecoil = 100;
constexpr float kRecoilSeconds = 0.6f;

}  // namespace

void FlightClouds::createCloud() {
    // Rolls of 1 to 80 give a white cloud, 81 to 100 a black one.
    const bool white = Random::integer(1, 100) <= kWhitePercent;
    auto* cloud = KXSkeletonAnimation::createWithFile(white ? "game/skeleton/p004/cloud/cloudwhite"
                                                            : "game/skeleton/p004/cloud/cloudblack");
    if (!cloud) return;
    cloud->playAnimation(kIdle, true);
    parent_.addChild(cloud, kCloudZ);
    place(*cloud, false);
    // A free first spot is kept. After 20 retries the last spot stands, even if it still overlaps.
    // The cloud joins clouds_ only after this, so it is never tested against itself.
    for (int retry = 0; retry < kPlacingRetries && isObjCollidedWithOthers(*cloud); ++retry) place(*cloud, true);
    drift(*cloud);
    clouds_.push_back({white ? FlightCloud::Kind::White : FlightCloud::Kind::Black, cloud});
}

void FlightClouds::place(Node& cloud, bool again) const {
    const Size window = VisibleRect::getWinsize();
    const Vec2 margin = margins_(cloud.getBoundingBox().size, again);
    // In window coordinates, hence the conversion below. With a window 1000 wide, a margin of 150
    // and a random 0.5, x is 150 + 700 * 0.5 = 500.
    const Vec2 spot{margin.x + (window.width - 2 * margin.x) * Random::cUnit(), window.height + margin.y};
    cloud.setPosition(parent_.convertToNodeSpace(spot));
}

bool FlightClouds::isObjCollidedWithOthers(const Node& cloud) const {
    const Rect box = cloud.getBoundingBox();
    const Rect room{box.getMinX() - kOverlapSlack, box.getMinY() - kOverlapSlack, box.size.width - kOverlapSlack,
                    box.size.height - kOverlapSlack};
    return std::ranges::any_of(clouds_, [&](const FlightCloud& other) {
        return other.skeleton->getPositionY() - cloud.getPositionY() <= kOverlapHeight &&
               room.intersectsRect(other.skeleton->getBoundingBox());
    });
}

/// To one side of the window, and from there off to the right.
void FlightClouds::drift(Node& cloud) {
    // Both legs run at one speed, a window's width in five seconds. At a width of 1000 and a
    // distance of 400, the first takes 2 seconds and the second 5. The distance is kept from going
    // below 0 because it also sets the duration.
    const float width = VisibleRect::getWinsize().width;
    const bool rightFirst = Random::integer(0, 1) == 0;
    const float distance =
        std::max(PUtils::getDisFromPos(&cloud, rightFirst ? WindowSide::Right : WindowSide::Left, false), 0.0f);
    cloud.runAction(sequence(moveBy(distance / width * kCrossingSeconds, {rightFirst ? distance : -distance, 0}),
                             moveBy(kCrossingSeconds, {width, 0})));
}

void FlightClouds::moveCloud() {
    // The test also moves the cloud, which works because erase_if asks it exactly once per
    // element. Node and entry go together, so that the list keeps no pointer to a removed
    // skeleton.
    std::erase_if(clouds_, [](const FlightCloud& cloud) {
        Node* node = cloud.skeleton;
        node->setPositionY(node->getPositionY() - kFallPerFrame);
        const bool gone = node->getBoundingBox().getMaxY() < 0;
        if (gone) node->removeFromParent();
        return gone;
    });
}

FlightCloud* FlightClouds::findTouching(Node& kite) {
    const auto found = std::ranges::find_if(clouds_, [&kite](const FlightCloud& cloud) {
        // The kite can overlap a cloud for many frames. Passing over spent ones makes each cloud
        // count once.
        return cloud.kind != FlightCloud::Kind::Spent &&
               PUtils::isOneCollideWithOne(&kite, cloud.skeleton, kRim, kRim, -2 * kRim, -2 * kRim);
    });
    return found == clouds_.end() ? nullptr : &*found;
}

void FlightClouds::disperse(FlightCloud& cloud) { spend(cloud, "aniDisperse", "whitecloud.plist"); }

void FlightClouds::flash(FlightCloud& cloud, const Node& kite) {
    const Vec2 away = PUtils::getDis(cloud.skeleton->getPosition(), kite.getPosition(), kRecoil);
    cloud.skeleton->runAction(moveBy(kRecoilSeconds, away));
    spend(cloud, "aniFlash", "flash.plist");
}

void FlightClouds::spend(FlightCloud& cloud, const char* animation, const char* particles) {
    // From here on findTouching skips this cloud. The animation plays once, with the looping idle
    // queued behind it.
    cloud.kind = FlightCloud::Kind::Spent;
    cloud.skeleton->playAnimation(animation, false);
    cloud.skeleton->addAnimation(kIdle, true);
    PUtils::playParticelFromNodeCenter(particles, cloud.skeleton, kParticleZ);
}

}  // namespace tavvy
