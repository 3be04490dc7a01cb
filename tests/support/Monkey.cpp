#include "support/Monkey.h"

#include "app/VisibleRect.h"
#include "engine/scene/Director.h"
#include "framework/node/KXBase.h"

namespace tavvy::test {
namespace {

constexpr int kFramesBetweenDraws = 45;

bool takesTouches(Node& node) {
    const KXBase* base = KXBase::convertToKXBase(&node);
    // Left to itself the monkey would go home within seconds; it still hits that button by chance.
    return base && base->isEnabled() && (base->isClickAble() || base->isMoveAble()) && node.getName() != "homeButton" &&
           isOnScreen(node);
}

}  // namespace

void Monkey::play(float seconds) {
    struct Antic {
        void (Monkey::*perform)();
        int weight;
    };
    static constexpr Antic kAntics[] = {{&Monkey::tap, 30},          {&Monkey::hammer, 6},   {&Monkey::drag, 25},
                                        {&Monkey::pullLeft, 12},     {&Monkey::scribble, 8}, {&Monkey::pause, 12},
                                        {&Monkey::useTwoFingers, 8}, {&Monkey::pressKey, 2}, {&Monkey::leaveTheApp, 1}};
    std::vector<int> weights;
    for (const Antic& antic : kAntics) weights.push_back(antic.weight);
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());

    const Director& director = Director::instance();
    const unsigned lastFrame = director.getTotalFrames() + static_cast<unsigned>(seconds * kFramesPerSecond);
    game_.drawEvery(kFramesBetweenDraws);
    while (director.getTotalFrames() < lastFrame) {
        (this->*kAntics[choose(chance_)].perform)();
        game_.wait(between(0, 0.3f));
    }
    game_.drawEvery(0);
}

void Monkey::tap() { game_.tap(temptingPoint()); }

void Monkey::hammer() {
    const Vec2 point = temptingPoint();
    for (int taps = static_cast<int>(between(2, 7)); taps > 0; --taps) game_.tap(point);
}

void Monkey::drag() {
    game_.touchDown(temptingPoint());
    const Vec2 to = temptingPoint();
    game_.slide(to, between(0.02f, 0.8f));
    between(0, 1) < 0.1f ? game_.touchCancel() : game_.touchUp();
}

void Monkey::pullLeft() {
    const Vec2 from = temptingPoint();
    game_.touchDown(from);
    game_.slide(from - Vec2{40, 0}, 0.1f);
    const Vec2 to = VisibleRect::center().midpoint(anyPoint());
    game_.slide(to, between(0.1f, 0.6f));
    game_.touchUp();
}

void Monkey::scribble() {
    game_.touchDown(temptingPoint());
    for (int strokes = static_cast<int>(between(3, 10)); strokes > 0; --strokes) {
        game_.slide(VisibleRect::center().midpoint(anyPoint()), 0.15f);
    }
    game_.touchUp();
}

void Monkey::useTwoFingers() {
    for (const int finger : {0, 1}) game_.touchDown(temptingPoint(), finger);
    for (const int finger : {1, 0}) {
        if (between(0, 1) < 0.6f) game_.slide(temptingPoint(), 0.2f, finger);
    }
    const int first = between(0, 1) < 0.5f;
    game_.touchUp(first);
    game_.wait(between(0, 0.2f));
    game_.touchUp(1 - first);
}

void Monkey::pressKey() { game_.pressKey(between(0, 1) < 0.7f ? KeyCode::Back : KeyCode::Menu); }

void Monkey::leaveTheApp() {
    game_.touchDown(temptingPoint());
    game_.background(between(0, 40));
    game_.touchUp();
}

void Monkey::pause() { game_.wait(between(0.3f, 2)); }

float Monkey::between(float low, float high) { return std::uniform_real_distribution(low, high)(chance_); }

Vec2 Monkey::anyPoint() {
    const Size window = VisibleRect::getWinsize();
    return {between(0, window.width), between(0, window.height)};
}

Vec2 Monkey::temptingPoint() {
    const std::vector<Node*> targets = findNodes(takesTouches);
    if (targets.empty() || between(0, 1) < 0.3f) return anyPoint();
    return centerOnScreen(*targets[chance_() % targets.size()]);
}

}  // namespace tavvy::test
