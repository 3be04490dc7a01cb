/*
 * Moves a node along a path while letting other things move it too. On start a move notes where
 * the node stands; each update then measures how far the node was displaced since the last one,
 * shifts the path by that much and places the node at the path's offset. Subclasses change the
 * offset, and the "to" kinds also fix the end once the start is known.
 */
#include "engine/actions/Movers.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

class JumpBy : public Copyable<JumpBy, MoveBy> {
public:
    JumpBy(float seconds, Vec2 delta, float height, int jumps)
        : Copyable(seconds, delta), height_(height), jumps_(jumps) {}

protected:
    Vec2 offsetAt(float progress) const override {
        const float phase = std::fmod(progress * jumps_, 1.0f);
        // The parabola 4p(1 - p) peaks at 1 in mid-jump: with two jumps, progress 0.25 gives phase
        // 0.5 and the full height.
        return delta_ * progress + Vec2{0, 4 * height_ * phase * (1 - phase)};
    }

private:
    float height_;
    int jumps_;
};

/// Makes a "by" move into one that ends on a given position.
template <class Move>
class Aimed : public Copyable<Aimed<Move>, Move> {
public:
    template <class... Rest>
    Aimed(float seconds, Vec2 destination, Rest... rest)
        : Copyable<Aimed, Move>(seconds, Vec2{}, rest...), destination_(destination) {}

    void startWithTarget(Node* target) override {
        // The base must start first: it records the start that aimAt subtracts, and it clears
        // aimed_.
        Move::startWithTarget(target);
        this->aimAt(destination_);
    }

private:
    Vec2 destination_;
};

}  // namespace

void MoveBy::startWithTarget(Node* target) {
    startPosition_ = previousPosition_ = target->getPosition();
    aimed_ = false;
}

void MoveBy::aimAt(Vec2 destination) {
    delta_ = destination - startPosition_;
    endPosition_ = destination;
    aimed_ = true;
}

void MoveBy::update(float progress) {
    // If the node was last put at x = 50 and now stands at 60, start and end both shift by 10.
    const Vec2 displacement = getTarget()->getPosition() - previousPosition_;
    startPosition_ += displacement;
    endPosition_ += displacement;
    // Start plus delta may round to something beside the destination, so an aimed move takes its
    // stored end.
    previousPosition_ = aimed_ && progress == 1 ? endPosition_ : startPosition_ + offsetAt(progress);
    getTarget()->setPosition(previousPosition_);
}

Vec2 BezierBy::offsetAt(float t) const {
    const float rest = 1 - t;
    // The first control point is the start itself, offset zero, so its term drops out. At t = 0.5
    // the weights are 0.375, 0.375 and 0.125.
    return curve_.control1 * (3 * rest * rest * t) + curve_.control2 * (3 * rest * t * t) + curve_.end * (t * t * t);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    aimAt(absoluteCurve_.end);
    // Needs startPosition_ and the delta_ that aimAt has just set. absoluteCurve_ stays untouched,
    // so a restart from elsewhere works out new offsets.
    curve_ = {absoluteCurve_.control1 - startPosition_, absoluteCurve_.control2 - startPosition_, delta_};
}

ActionPtr delay(float seconds) { return makeRef<Delay>(seconds); }

ActionPtr moveBy(float seconds, Vec2 delta) { return makeRef<MoveBy>(seconds, delta); }

ActionPtr moveTo(float seconds, Vec2 position) { return makeRef<Aimed<MoveBy>>(seconds, position); }

ActionPtr jumpBy(float seconds, Vec2 delta, float height, int jumps) {
    return makeRef<JumpBy>(seconds, delta, height, jumps);
}

ActionPtr jumpTo(float seconds, Vec2 position, float height, int jumps) {
    return makeRef<Aimed<JumpBy>>(seconds, position, height, jumps);
}

ActionPtr bezierBy(float seconds, const BezierCurve& curve) { return makeRef<BezierBy>(seconds, curve); }

ActionPtr bezierTo(float seconds, const BezierCurve& curve) { return makeRef<BezierTo>(seconds, curve); }

}  // namespace engine
