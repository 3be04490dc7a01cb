/*
 * Turns one seeded generator into touches, keys and pauses. Play cuts its time into spells of one
 * mood, each spell performs antics drawn by weight, and an antic takes its points from the helpers
 * at the end, which look through the running scene afresh at each call. All choices draw from the
 * same generator, so one draw added, dropped or moved changes everything that a seed does after
 * it. Time is counted in the Director's frames, not by the wall clock.
 */
#include "support/Monkey.h"

#include "app/PBase.h"
#include "app/VisibleRect.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXButton.h"
#include "framework/node/scroll/KXScrollLayer.h"
#include "framework/platform/TRModalDialog.h"
#include "ui/NoviceFinger.h"
#include "ui/picker/ScrollItem.h"

namespace tavvy::test {
namespace {

constexpr int kFramesBetweenDraws = 4 * kFramesPerSecond;
constexpr double kSecondsInADay = 24 * 60 * 60;
/// Far enough to the left to take an item out of its cell.
constexpr Vec2 kPull{-40, 0};

// The cast comes before the division, so parts of a second are kept.
float secondsPlayed() { return static_cast<float>(Director::instance().getTotalFrames()) / kFramesPerSecond; }

/// Those that wait for a finger; only a dialog's own while one is open.
std::vector<Node*> touchables(bool (*wanted)(const KXBase&)) {
    const auto waitsForAFinger = [wanted](Node& node) {
        const KXBase* base = KXBase::convertToKXBase(&node);
        // Left to itself the monkey would go home within seconds; it still hits that button by chance.
        return base && wanted(*base) && base->isEnabled() && node.getName() != "homeButton" && isOnScreen(node);
    };
    // A dialog that exists but is hidden doesn't narrow the search: null makes findNodes start
    // from the running scene.
    TRModalDialog* dialog = findFirst<TRModalDialog>();
    return findNodes(waitsForAFinger, dialog && dialog->isVisible() ? dialog : nullptr);
}

bool isInAList(const KXBase& base) {
    // Either the direct child of a cell or a scrolling list itself. Carrying leaves both out;
    // pullCell takes things from cells, with a pull to the left first. A node without a parent
    // passes the cast as null and counts as free.
    const Node* parent = base.nodeInstance()->getParent();
    return dynamic_cast<const ScrollItem*>(parent) || dynamic_cast<const KXScrollLayer*>(&base);
}

// This filter and the two below capture nothing, which lets them convert to the plain function
// pointer that touchables takes.
std::vector<Node*> anythingTouchable() {
    return touchables([](const KXBase& base) { return base.isClickAble() || base.isMoveAble(); });
}

std::vector<Node*> movables() {
    return touchables([](const KXBase& base) { return base.isMoveAble() && !isInAList(base); });
}

std::vector<Node*> cells() {
    return touchables([](const KXBase& base) { return dynamic_cast<const ScrollItem*>(&base) != nullptr; });
}

/// The named nodes of the scene's layout, seen or not: its drop zones are among them.
std::vector<Node*> landmarks() {
    const PBase* scene = GameDriver::scene();
    if (!scene || !scene->getSceneJson()) return {};
    // isOnScreen won't do here, as it turns down hidden nodes. The centre has to lie in the
    // window, because that is where a finger will be sent.
    const auto isLandmark = [](Node& node) {
        return !node.getName().empty() && VisibleRect::getVisibleRect().containsPoint(worldBox(node).center());
    };
    return findNodes(isLandmark, scene->getSceneJson());
}

}  // namespace

void Monkey::play(float seconds) {
    const float end = secondsPlayed() + seconds;
    game_.drawEvery(kFramesBetweenDraws);
    while (secondsPlayed() < end) {
        const Mood mood = oneIn(2) ? Mood::Keen : Mood::Wild;
        // The spell is cut to the time left: with 5 seconds to go, a keen spell of 18 lasts 5. The
        // clock is read only between antics, so the last one runs to its finish and play may end a
        // little late.
        const float endOfSpell = std::min(end, secondsPlayed() + between(2, mood == Mood::Keen ? 25 : 10));
        while (secondsPlayed() < endOfSpell) performAntic(mood);
    }
    // This sets 0 whatever the interval was before, so a caller with one of its own has to set it
    // again.
    game_.drawEvery(0);
}

void Monkey::performAntic(Mood mood) {
    struct Antic {
        void (Monkey::*perform)();
        int whenKeen;
        int whenWild;
    };
    // clang-format off
    static constexpr Antic kAntics[] = {
        {&Monkey::tap,           16, 25},
        {&Monkey::hammer,         0,  8},
        {&Monkey::drag,           2, 18},
        {&Monkey::scribble,       3,  5},
        {&Monkey::useTwoFingers,  0, 10},
        {&Monkey::holdAndMeddle,  0,  6},
        {&Monkey::pressKey,       0,  1},
        {&Monkey::leaveTheApp,    0,  2},
        {&Monkey::pause,          3,  5},
        {&Monkey::followTheHand, 25,  3},
        {&Monkey::carry,         20,  3},
        {&Monkey::rub,            6,  1},
        {&Monkey::tapCell,       12,  4},
        {&Monkey::tapEveryCell,   4,  1},
        {&Monkey::pullCell,      12,  8},
        {&Monkey::moveOn,         4,  1},
    };
    // clang-format on
    std::vector<int> weights;
    for (const Antic& antic : kAntics) weights.push_back(mood == Mood::Keen ? antic.whenKeen : antic.whenWild);
    // Weights are relative and needn't add up to 100. Keen ones sum to 107, so the hand is
    // followed in 25 of 107 antics, about 23%; wild ones sum to 101, which makes it 3%. A weight
    // of 0 is never drawn.
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());

    // Read before the antic, which may lead to another scene: its whole time counts for the scene
    // in which it began.
    const GameNumber scene = GameDriver::sceneNumber();
    const float start = secondsPlayed();
    (this->*kAntics[choose(chance_)].perform)();
    // Some antics return without a touch, such as moveOn without a next button; this pause still
    // lets time pass for the loops in play.
    game_.wait(between(0, 0.3f));
    if (scene != GameNumber::None) whereabouts_[scene] += secondsPlayed() - start;
}

// ---- Mischief ----

void Monkey::tap() { game_.tap(temptingPoint()); }

void Monkey::hammer() {
    const Vec2 point = temptingPoint();
    // The cast cuts 6.9 to 6, so there are 2 to 6 taps. The other loops count in the same way,
    // with the upper bound left out.
    for (int taps = static_cast<int>(between(2, 7)); taps > 0; --taps) game_.tap(point);
}

void Monkey::drag() {
    game_.touchDown(temptingPoint());
    // Chosen with the finger already down, so it comes from the scene as the touch has left it.
    const Vec2 to = temptingPoint();
    game_.slide(to, between(0.02f, 0.8f));
    oneIn(10) ? game_.touchCancel() : game_.touchUp();
}

void Monkey::scribble() {
    game_.touchDown(temptingPoint());
    for (int strokes = static_cast<int>(between(3, 10)); strokes > 0; --strokes) game_.slide(middlingPoint(), 0.15f);
    game_.touchUp();
}

void Monkey::useTwoFingers() {
    for (const int finger : {0, 1}) game_.touchDown(temptingPoint(), finger);
    for (const int finger : {1, 0}) {
        if (!oneIn(3)) game_.slide(temptingPoint(), 0.2f, finger);
    }
    // Either finger may go first: 0 or 1 here, and 1 - first is the other. Both must be lifted, as
    // play promises to leave none down.
    const int first = oneIn(2);
    game_.touchUp(first);
    game_.wait(between(0, 0.2f));
    game_.touchUp(1 - first);
}

// One hand holds on to something while the game, and the other hand, carry on.
void Monkey::holdAndMeddle() {
    // A finger number of its own, so that it can stay down while the meddlings use theirs.
    constexpr int kHolding = 2;
    const Vec2 grip = temptingPoint();
    game_.touchDown(grip, kHolding);
    game_.slide(grip + kPull, 0.1f, kHolding);
    for (int antics = static_cast<int>(between(1, 4)); antics > 0; --antics) {
        // Neither holdAndMeddle nor useTwoFingers is in this list, so holds can't nest.
        static constexpr void (Monkey::*kMeddlings[])() = {&Monkey::tap, &Monkey::drag, &Monkey::pause,
                                                           &Monkey::moveOn};
        (this->*kMeddlings[chance_() % std::size(kMeddlings)])();
    }
    if (oneIn(12)) pressKey();
    game_.slide(destination(), 0.2f, kHolding);
    game_.touchUp(kHolding);
}

void Monkey::pressKey() { game_.pressKey(oneIn(2) ? KeyCode::Back : KeyCode::Menu); }

void Monkey::leaveTheApp() {
    const Vec2 grip = temptingPoint();
    game_.touchDown(grip);
    if (oneIn(2)) game_.slide(grip + kPull, 0.1f);
    // The day passes while the finger is down and before the app goes to the background, so the
    // game comes back to a later date in the middle of a touch.
    if (oneIn(2)) Clock::advance(kSecondsInADay);
    game_.background(between(0, 40));
    game_.touchUp();
}

void Monkey::pause() { game_.wait(between(0.3f, 2)); }

// ---- Getting on ----

void Monkey::followTheHand() {
    const NoviceFinger* hand = GameDriver::scene() ? GameDriver::scene()->getNoviceFinger() : nullptr;
    // A hand that starts at the origin is taken as pointing at nothing.
    if (!hand || hand->getFromPointWorld() == Vec2()) return;
    const Vec2 from = hand->getFromPointWorld();
    const Vec2 to = hand->getToPointWorld();
    from == to ? game_.tap(from) : game_.drag(from, to);
}

void Monkey::carry() {
    const std::vector<Node*> things = movables();
    // Without this check pointOnOneOf would fall back to any point, and the antic would carry
    // nothing.
    if (things.empty()) return;
    game_.touchDown(pointOnOneOf(things));
    for (int stops = static_cast<int>(between(1, 4)); stops > 0; --stops) game_.slide(destination(), 0.2f);
    game_.touchUp();
}

void Monkey::rub() {
    const Vec2 spot = oneIn(2) ? middlingPoint() : pointOnOneOf(movables());
    game_.touchDown(spot);
    for (int strokes = static_cast<int>(between(4, 20)); strokes > 0; --strokes) {
        // Each stroke is measured from the spot and not from the last stroke, so the rubbing can't
        // drift: around x 300 it stays between 240 and 360.
        game_.slide(spot + Vec2{between(-60, 60), between(-60, 60)}, 0.2f);
    }
    game_.touchUp();
}

void Monkey::tapCell() {
    if (const std::vector<Node*> offered = cells(); !offered.empty()) game_.tap(pointOnOneOf(offered));
}

// This fills a show with its guests.
void Monkey::tapEveryCell() {
    // All points are taken before the first tap, since a tap may remove cells and leave their
    // pointers dangling.
    std::vector<Vec2> points;
    for (Node* cell : cells()) points.push_back(centerOnScreen(*cell));
    for (const Vec2 point : points) {
        game_.tap(point);
        game_.wait(0.2f);
    }
}

void Monkey::pullCell() {
    const std::vector<Node*> offered = cells();
    if (offered.empty()) return;
    const Vec2 from = pointOnOneOf(offered);
    game_.touchDown(from);
    game_.slide(from + kPull, 0.1f);
    // With no stops, which is one case in four, the item is let go right beside its cell.
    for (int stops = static_cast<int>(between(0, 4)); stops > 0; --stops) game_.slide(destination(), 0.25f);
    game_.touchUp();
}

void Monkey::moveOn() {
    KXButton* next = GameDriver::scene() ? GameDriver::scene()->getNextButton() : nullptr;
    if (next && isOnScreen(*next)) game_.tap(centerOnScreen(*next));
}

// ---- Where ----

float Monkey::between(float low, float high) { return std::uniform_real_distribution(low, high)(chance_); }

Vec2 Monkey::anyPoint() {
    const Size window = VisibleRect::getWinsize();
    // Braces evaluate from left to right, so x is always drawn before y and a seed gives the same
    // point.
    return {between(0, window.width), between(0, window.height)};
}

// Halving the way to the centre keeps clear of the edges: in a fully visible window 1000 wide, x
// falls between 250 and 750.
Vec2 Monkey::middlingPoint() { return VisibleRect::center().midpoint(anyPoint()); }

Vec2 Monkey::pointOnOneOf(const std::vector<Node*>& nodes) {
    return nodes.empty() ? anyPoint() : centerOnScreen(*nodes[chance_() % nodes.size()]);
}

Vec2 Monkey::temptingPoint() { return oneIn(4) ? anyPoint() : pointOnOneOf(anythingTouchable()); }

Vec2 Monkey::destination() { return oneIn(3) ? middlingPoint() : pointOnOneOf(landmarks()); }

}  // namespace tavvy::test
