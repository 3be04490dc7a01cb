#include "support/HubWalk.h"

#include <algorithm>
#include <cmath>

#include "app/Loading.h"
#include "app/VisibleRect.h"
#include "framework/platform/TRModalDialog.h"
#include "support/NodeQueries.h"
#include "world/hub/Entity.h"
#include "world/hub/GameConsole.h"

namespace tavvy::test {
namespace {

constexpr int kMostDrags = 60;
/// Too slow to fling.
constexpr float kDragSeconds = 0.5f;
constexpr float kDragY = 30;
constexpr float kLongestDrag = 320;
constexpr float kNearEnough = 60;
/// From the window's right edge to where the place should end up.
constexpr float kGoalFromRight = 340;
constexpr float kCurtainSeconds = 20;
constexpr float kDialogSeconds = 10;

}  // namespace

Node* hubPlace(const std::string& name) {
    for (const Entity* piece : GameConsole::getInstance()->entities) {
        if (Node* place = piece ? piece->getContentNode()->getChildByName(name) : nullptr) return place;
    }
    return nullptr;
}

bool dragHubTo(Harness& game, const std::string& name) {
    game.step(2);  // Arrivals take the hub over a frame after its opening has ended.
    const Vec2 goal{VisibleRect::getWinsize().width - kGoalFromRight, kDragY};
    bool hasMoved = false;  // A map that follows the finger is enabled, and has stopped drifting.
    for (int drag = 0; drag < kMostDrags && hubPlace(name); ++drag) {
        // The gift may open at any drag; while it closes it lets some touches through, and swallows others.
        if (!game.waitUntil([] { return !findFirst<TRModalDialog>(); }, kDialogSeconds)) return false;
        const float x = hubPlace(name)->getWorldPosition().x;
        const bool isNear = std::abs(goal.x - x) <= kNearEnough;
        if (isNear && hasMoved) return true;
        const float way = isNear ? 2 * kNearEnough : std::clamp(goal.x - x, -kLongestDrag, kLongestDrag);
        game.drag(goal, goal + Vec2(way, 0), kDragSeconds);
        hasMoved = hubPlace(name) && std::abs(hubPlace(name)->getWorldPosition().x - x) > std::abs(way) * 0.75f;
    }
    return false;
}

bool enterFromHub(Harness& game, const std::string& entrance) {
    if (!dragHubTo(game, entrance)) return false;
    game.tap(hubPlace(entrance)->getWorldPosition());
    return Loading::isLoading() && game.waitUntil([] { return !Loading::isLoading(); }, kCurtainSeconds);
}

}  // namespace tavvy::test
