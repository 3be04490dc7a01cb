/*
 * Plays the game from outside by waiting until something can be touched, working out its point and
 * sending touches there. The awaiting methods rest on Harness::waitUntil() and turn a timeout into
 * a DriveError that tells the current scene. Nodes are looked up afresh for each step, since
 * scenes and pickers come and go while frames pass. The game must have been started before
 * gotoScene() or background().
 */
#include "support/GameDriver.h"

#include <algorithm>
#include <cmath>

#include "app/AppInit.h"
#include "app/Common.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/PBase.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "framework/node/KXButton.h"
#include "framework/platform/KXUtils.h"
#include "ui/NpcTalking.h"
#include "ui/dialogs/DailyBonus.h"
#include "ui/picker/ScrollLayer.h"

namespace tavvy::test {
namespace {

constexpr int kMostScrolls = 40;
/// Slow enough not to fling.
constexpr float kScrollSeconds = 1;
constexpr float kSettleSeconds = 0.7f;

// Null counts as not at rest, so a missing node reads as "not ready yet" and the wait goes on.
bool isAtRest(const Node* node) { return node && node->getNumberOfRunningActions() == 0; }

bool isReady(const ScrollLayer* picker) {
    const KXScrollLayer* box = picker->getScrollBox();
    // The order matters: isAtRest(box) rules out a null box before the later terms dereference it.
    return picker->getScrollIsShowed() && picker->isEnabled() && isAtRest(picker) && isAtRest(box) &&
           isAtRest(box->getParent()) && box->isEnabled() && !box->isScrollPaused() && KXUtils::isVisibleInParent(box);
}

}  // namespace

// The Harness base is complete before host_ is made, so dataDir() already names the folder.
GameDriver::GameDriver(const HarnessOptions& options) : Harness(options), host_(dataDir()) {
    Common::sound.setOnPlay([this](const std::string& id) { sounds_.push_back(id); });
}

// Touches are cancelled while the game's nodes still exist, and the listener, which holds `this`,
// goes before sounds_ does. The application ends here because the base destructor closes the
// Director afterwards. The manager is a singleton, so commands left in it would reach the next
// driver.
GameDriver::~GameDriver() {
    Director::instance().getView().cancelAllTouches();
    Common::sound.setOnPlay({});
    application_.reset();
    KXUtils::end();
    GameManager::getInstance()->cleanAllGameCommandFromVector();
}

void GameDriver::start() {
    if (isLaunched()) throw DriveError("the game is running already");
    // Set before launch() is tried, so after a failed launch isLaunched() holds and a second
    // start() throws.
    application_ = createApplication();
    if (!application_->launch()) throw DriveError("the game could not start");
}

void GameDriver::launch() {
    start();
    awaitScene(GameNumber::Hub);
    awaitPlay();
}

void GameDriver::launchWithoutGift() {
    // Has to be written before launch(), as the game reads its save while starting.
    Settings::instance().setInt("days", DailyBonus::kDayCount);
    launch();
}

void GameDriver::gotoScene(GameNumber number, SceneArgument argument) {
    if (!isLaunched()) throw DriveError("the game has not been launched");
    await("the curtain to go", [] { return !Loading::isLoading(); });
    if (!Loading::gotoScene(number, std::move(argument))) throw DriveError("the scene switch was refused");
    awaitScene(number);
}

void GameDriver::background(float seconds) {
    if (!isLaunched()) throw DriveError("the game has not been launched");
    application_->enterBackground();
    // Frames go on and the clock advances while the game is in the background.
    wait(seconds);
    application_->enterForeground();
}

// Looks only at direct children of the running scene and takes the first that is a PBase.
PBase* GameDriver::scene() {
    const Scene* root = Director::instance().getRunningScene();
    if (!root) return nullptr;
    for (const auto& child : root->getChildren()) {
        if (auto* game = dynamic_cast<PBase*>(child.get())) return game;
    }
    return nullptr;
}

GameNumber GameDriver::sceneNumber() { return scene() ? scene()->getGameNumber() : GameNumber::None; }

void GameDriver::await(const std::string& what, const std::function<bool()>& condition, float seconds) {
    // The condition is tested before the first frame, so one that holds already costs no time.
    if (waitUntil(condition, seconds)) return;
    throw DriveError(
        format("waited %g s in vain for %s; this is scene %d", seconds, what.c_str(), static_cast<int>(sceneNumber())));
}

void GameDriver::awaitScene(GameNumber number, float seconds) {
    await(
        format("scene %d", static_cast<int>(number)),
        [number] { return sceneNumber() == number && !Loading::isLoading(); }, seconds);
}

void GameDriver::awaitPlay(float seconds) {
    await(
        "the opening to end", [] { return scene() && scene()->isInNormalState() && !findFirst<NpcTalking>(); },
        seconds);
}

Node& GameDriver::node(const std::string& name) {
    const auto found = findNodes([&](Node& candidate) { return candidate.getName() == name && isOnScreen(candidate); });
    if (found.empty()) throw DriveError("no node named \"" + name + "\" is on screen");
    // With isBehind() as "less than", the greatest element is the frontmost node.
    return **std::ranges::max_element(found, [](Node* a, Node* b) { return a->isBehind(*b); });
}

void GameDriver::tap(Node& target) {
    draw();
    tap(centerOnScreen(target));
}

void GameDriver::tapNext() {
    const auto isPressable = [] {
        KXButton* next = scene() ? scene()->getNextButton() : nullptr;
        return next && scene()->isNextButtonShown() && next->isEnabled() && isOnScreen(*next);
    };
    await("the next button", isPressable);
    // The button may be pressable while still moving in. After 0.7 s, 42 frames, it is asked
    // again, as it can have been hidden or disabled meanwhile, and then fetched anew.
    wait(kSettleSeconds);
    await("the next button", isPressable);
    tap(*scene()->getNextButton());
}

void GameDriver::goHome() {
    tap("homeButton");
    awaitScene(GameNumber::Hub);
    awaitPlay();
}

ScrollLayer& GameDriver::awaitPicker() {
    ScrollLayer* ready = nullptr;
    await("a picker", [&ready] {
        const auto pickers = findAll<ScrollLayer>();
        const auto found = std::ranges::find_if(pickers, isReady);
        // Set on each try, so a picker that was ready earlier and has gone is not handed out.
        ready = found == pickers.end() ? nullptr : *found;
        return ready != nullptr;
    });
    return *ready;
}

// Throws std::bad_cast, not DriveError, if the cell's parent is no KXScrollLayer.
Vec2 GameDriver::scrollTo(ScrollItem& cell) {
    auto& box = dynamic_cast<KXScrollLayer&>(*cell.getParent());
    for (int scrolls = 0; scrolls < kMostScrolls; ++scrolls) {
        const Rect window = box.getParent()->getNodeToWorldTransform().transformRect(box.getTouchRect());
        const Vec2 point = cell.getWorldPosition();
        // How far the cell's point may lie from the middle: in a window 600 high with a cell of
        // 200, 300 - 50 = 250.
        const float reach = window.size.height / 2 - cell.getContentSize().height / 4;
        const float offCenter = point.y - window.getMidY();
        if (std::abs(offCenter) <= reach) return point;
        // The drag runs from `half` on one side of the middle to `half` on the other, so it covers
        // the whole offset at most. With a reach of 250, a cell 400 above gets a drag of 400 down;
        // one 700 above gets 500, and the next round does the remaining 200.
        const Vec2 half{0, std::clamp(offCenter / 2, -reach, reach)};
        drag(window.center() + half, window.center() - half, kScrollSeconds);
        // The next round measures positions again, which would be stale while the list still
        // moves.
        await("the list to rest", [&box] { return isAtRest(&box); });
    }
    throw DriveError("cell \"" + cell.getScrollItemKey() + "\" can't be scrolled into view");
}

ScrollItem& GameDriver::cellOfPicker(int index) {
    ScrollItem* cell = awaitPicker().getItemFromIndex(index);
    if (!cell) throw DriveError(format("the picker has no cell %d", index));
    return *cell;
}

void GameDriver::tapCell(int index) { tap(scrollTo(cellOfPicker(index))); }

void GameDriver::dragCell(int index, Vec2 to) {
    const Vec2 from = scrollTo(cellOfPicker(index));
    // The list scrolls up and down, so the pull goes sideways: 30 points left in 6 frames, then a
    // hold of 9 frames before the way to the target.
    touchDown(from);
    slide(from - Vec2{30, 0}, 0.1f);
    wait(0.15f);
    slide(to, 0.4f);
    step(2);
    touchMove(to);
    touchUp();
    step();
}

void GameDriver::saveScreenshot(const std::string& file) {
    if (!screenshot()->saveToFile(file, true)) throw DriveError("can't write " + file);
}

std::vector<std::string> GameDriver::missingAssets() { return FileSystem::getMissingAssets(); }

}  // namespace tavvy::test
