/*
 * Plays the donut scenes by touch, from the dough through rolling, frying, glazing and decorating
 * to eating. Layout nodes are found by name in the running scene, and a drag waits until its item
 * is on screen and enabled. playAll shows the whole order; the single steps expect their scene to
 * be in play, which reach sees to. A missing layout node ends in a DriveError.
 */
#include "support/games/DonutSteps.h"

#include "app/PBase.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "games/p007/P007_Roll.h"

namespace tavvy::test {
namespace {

/// Three passes of the pin take this many swipes, with room to spare.
constexpr int kMaxSwipes = 30;
constexpr float kSwipeReach = 120;
constexpr float kSwipeSeconds = 0.6f;
constexpr float kBiteInterval = 0.55f;
constexpr float kDoughSeconds = 8;
/// Where on a donut the bites go, from its middle: round its ring.
constexpr Vec2 kBiteSpots[] = {{0, 60}, {55, 30}, {55, -30}, {0, -60}, {-55, -30}, {-55, 30}, {0, 0}};

// A missing scene and a missing name are reported by the same error.
Node& layoutNode(const std::string& name) {
    Node* node = GameDriver::scene() ? GameDriver::scene()->getSceneJson()->getSubNode(name) : nullptr;
    if (!node) throw DriveError("the layout has no node \"" + name + "\"");
    return *node;
}

}  // namespace

void DonutSteps::reach(GameNumber number) {
    game_.awaitScene(number);
    game_.awaitPlay();
    game_.wait(1);
}

Vec2 DonutSteps::worldOf(const std::string& name) { return layoutNode(name).getWorldPosition(); }

KXBase& DonutSteps::touchable(const std::string& name) { return *KXBase::convertToKXBase(&layoutNode(name)); }

void DonutSteps::awaitTouchable(const std::string& name) {
    game_.await(name, [&] { return isOnScreen(layoutNode(name)) && touchable(name).isEnabled(); });
}

// ---- The dough ----

void DonutSteps::carryToBowl(const std::string& item) {
    awaitTouchable(item);
    // The drop point is the middle of "check": half its content size is added to its position,
    // which is thus taken as the lower left corner.
    game_.drag(GameDriver::pointOf(item), worldOf("check") + layoutNode("check").getContentSize().center(), 1);
    game_.wait(0.2f);
}

void DonutSteps::awaitHand() {
    game_.await("the board", [] { return touchable("caiban").isClickAble(); });
}

void DonutSteps::knead(float seconds) {
    const Vec2 board = GameDriver::pointOf("caiban");
    game_.touchDown(board);
    // A round is half a second of sliding and half a second of holding, so 8 seconds make eight
    // rounds. A fraction adds a full round: 7.5 also gives eight.
    for (int second = 0; second < seconds; ++second) {
        game_.slide(board + Vec2(second > 0 ? 20 : -20, 0), 0.5f);
        game_.wait(0.5f);
    }
    game_.touchUp();
}

void DonutSteps::makeDough() {
    carryToBowl("flour");
    finishDough();
}

// The board takes no kneading before it is clickable, so that wait stands between the egg and the
// touch.
void DonutSteps::finishDough() {
    carryToBowl("milk");
    carryToBowl("egg");
    awaitHand();
    knead(kDoughSeconds);
}

// ---- Rolling and cutting ----

void DonutSteps::swipe(int times) {
    const Vec2 sheet = GameDriver::pointOf("surf");
    for (int i = 0; i < times; ++i) {
        game_.touchDown(sheet);
        // Goes up 120 in 0.3 s, then down 240 in 0.6 s, so both strokes run at the same speed of
        // 400 a second.
        game_.slide(sheet + Vec2(0, kSwipeReach), kSwipeSeconds / 2);
        game_.slide(sheet - Vec2(0, kSwipeReach), kSwipeSeconds);
        game_.touchUp();
    }
}

void DonutSteps::roll() {
    const auto* scene = dynamic_cast<P007_Roll*>(GameDriver::scene());
    // Swiping one at a time lets the loop stop as soon as the dough is done. If another scene is
    // running, the cast gives null and the error below is thrown.
    for (int i = 0; i < kMaxSwipes && scene && !scene->isRollDone(); ++i) swipe(1);
    if (!scene || !scene->isRollDone()) throw DriveError("the dough wasn't rolled out");
}

void DonutSteps::cut(int ring) {
    awaitTouchable("cut");
    // Rings count from 1, and their nodes are named to match: ring 2 is cut at "cut2".
    game_.drag(GameDriver::pointOf("cut"), worldOf("cut" + std::to_string(ring)), 1);
    game_.wait(0.2f);
}

void DonutSteps::rollAndCut() {
    roll();
    cutAll();
}

void DonutSteps::cutAll() {
    for (int ring = 1; ring <= P007_Roll::kRingCount; ++ring) cut(ring);
}

// ---- Frying ----

void DonutSteps::switchOn() {
    awaitTouchable("switch");
    game_.tap("switch");
}

void DonutSteps::dropIntoOil(int donut) {
    const std::string name = format("%03d", donut);
    awaitTouchable(name);
    game_.drag(GameDriver::pointOf(name), worldOf("layer"), 0.8f);
    game_.wait(0.3f);
}

void DonutSteps::fry() {
    switchOn();
    dropIntoOil(1);
    finishFrying();
}

// Starts at donut 2, since the first must already be in the oil, and leaves the scene through the
// next button.
void DonutSteps::finishFrying() {
    for (int donut = 2; donut <= kDonuts; ++donut) dropIntoOil(donut);
    game_.tapNext();
}

// ---- Glazing and decorating ----

void DonutSteps::glazeAll() {
    game_.awaitPicker();
    for (int cell = 0; cell < kDonuts; ++cell) game_.tapCell(cell);
}

void DonutSteps::decorate() {
    game_.awaitPicker();
    // Cell 0 is the cancel cell, so decorating starts at 1.
    for (int cell = 1; cell <= 3; ++cell) game_.tapCell(cell);
}

// ---- Eating ----

void DonutSteps::bite(int donut, Vec2 offset) {
    // The donuts came with their layer from the glazing, so they are the layer's, not the layout's.
    const Node* eaten = layoutNode("layer").getChildByName(format("%03d", donut));
    if (!eaten) throw DriveError("there is no donut " + std::to_string(donut));
    game_.tap(eaten->getWorldPosition() + offset);
    game_.wait(kBiteInterval);
}

// The next button is looked for only after all seven spots of a donut, so a few bites may follow
// its appearance. With five donuts there are at most 35 bites, and the method returns even if the
// button hasn't shown.
void DonutSteps::eatUntilNext() {
    for (int donut = 1; donut <= kDonuts; ++donut) {
        for (const Vec2 spot : kBiteSpots) bite(donut, spot);
        if (GameDriver::scene()->isNextButtonShown()) return;
    }
}

// The dough scene must already be in play, as it is the one scene not waited for here. Glazing and
// decorating share a scene, so a tap on next parts them without a reach. fry taps next by itself.
void DonutSteps::playAll() {
    makeDough();
    reach(GameNumber::DonutRoll);
    rollAndCut();
    reach(GameNumber::DonutFry);
    fry();
    reach(GameNumber::DonutDeco);
    glazeAll();
    game_.tapNext();
    decorate();
    game_.tapNext();
    reach(GameNumber::DonutShow);
    eatUntilNext();
    game_.tapNext();
}

}  // namespace tavvy::test
