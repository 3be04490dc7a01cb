/*
 * Moves a tool in and out of view, lets a finger drag it, and counts idle seconds to draw
 * attention to it. Sliding in saves the resting properties, pulses the tool, and only then enables
 * it and starts the one-second idle timer. comeBack later uses the saved position.
 */
#include "ui/ToolSprite.h"

#include "app/Common.h"
#include "app/PUtils.h"
#include "framework/node/KXActions.h"

namespace tavvy {
namespace {

// Indexed by Direction, so the order must stay Right, Up, Left, Down.
constexpr Vec2 kSlideInOffsets[] = {{500, 0}, {0, 500}, {-500, 0}, {0, -500}};
constexpr int kIdleSecondsBeforePulse = 5;
constexpr float kComeBackStepSeconds = 0.3f;

}  // namespace

ToolSprite* ToolSprite::create() { return engine::create<ToolSprite>(); }

bool ToolSprite::init() {
    if (!KXSprite::init()) return false;
    initEvent();
    return true;
}

bool ToolSprite::initWithFile(const std::string& file, bool premultiply) {
    if (!KXSprite::initWithFile(file, premultiply)) return false;
    initEvent();
    return true;
}

void ToolSprite::initEvent() {
    noClickMoveEffect();
    setRelativeMove(true);
    setOnTouchAble([this](Node*, KXTouchEvent* event) {
        idleSeconds_ = 0;
        if (onBegin_) onBegin_(this, event);
        return true;
    });
    // The callback runs before the move and sees the old position. The handler adds the finger's
    // delta itself and answers false.
    setOnWillMoveTo([this](Node*, KXTouchEvent* event) {
        if (onMoving_) onMoving_(this, event);
        idleSeconds_ = 0;
        setPosition(getPosition() + event->touch->getDelta());
        return false;
    });
    setOnTouchEnded([this](Node*, KXTouchEvent* event) {
        idleSeconds_ = 0;
        if (onRelease_) onRelease_(this, event);
    });
}

void ToolSprite::setToolVisible(bool show, Direction direction, float inWait, float outWait, const ActionPtr& finish) {
    const Vec2 offset = kSlideInOffsets[static_cast<int>(direction)];
    // Both slides are relative: for Right, coming in adds 500 to x and going out takes 500 off, so
    // the tool must be placed outside its resting spot before it slides in.
    const ActionPtr slide = easeBackOut(show ? moveBy(0.5f, offset) : moveBy(1, -offset));
    // The properties are saved after the slide, when the tool is at rest, and before arrive, whose
    // pulses read the saved scale.
    runAction(sequence(KXActionSetEnabled::create(false, true), delay(show ? inWait : outWait),
                       call([] { Common::sound.play(kSlideInSound); }), slide,
                       call([this] { saveCurrentProperties(); }), show ? call([this] { arrive(); }) : finish));
}

void ToolSprite::arrive() {
    playAniWithCall(this, call([this] {
                        setEnabled(true, true);
                        schedule(
                            "qtan", [this](float) { countIdleSecond(); }, 1);
                    }));
}

void ToolSprite::playAniWithCall(Node* node, const ActionPtr& then) {
    const KXBase* base = convertToKXBase(node);
    // For a node that is not a framework node nothing runs, not even `then`.
    if (!base) return;
    // This also ends the sequence that called arrive, so arrive has to remain that sequence's last
    // step.
    node->stopAllActions();
    node->runAction(sequence(PUtils::pulses(base->getSavedScale(), 2), delay(0.3f), call([node, then] {
                                 PUtils::playSuspenEffect(node);
                                 node->runAction(then);
                             })));
}

void ToolSprite::comeBack(float restingScale, float popScale) {
    runAction(sequence(KXActionSetEnabled::create(false, true), scaleTo(kComeBackStepSeconds, popScale),
                       scaleTo(kComeBackStepSeconds, restingScale), moveTo(kComeBackStepSeconds, getSavedPosition()),
                       KXActionSetEnabled::create(true, true), call([this] { PUtils::playSuspenEffect(this); })));
}

void ToolSprite::countIdleSecond() {
    // The first four ticks only count; the fifth pulses and starts over.
    if (++idleSeconds_ < kIdleSecondsBeforePulse) return;
    idleSeconds_ = 0;
    saveCurrentScale();
    PUtils::playNodeScaleAni(this, 1, 1.5f);
}

}  // namespace tavvy
