/*
 * Puts a draggable stick into the layout, with a tip point and three candy pictures that start
 * transparent. Once the scene transition ends, the stick slides in and pulses, and only then
 * accepts touches and shows a hint. While dragged it follows the finger; on release it returns to
 * the position saved when its slide ended. createMar() makes a candy layer more opaque step by
 * step, and restoreZorder() ends the dragging.
 */
#include "games/p006/Stick.h"

#include "app/Common.h"
#include "app/PBase.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "games/p006/P006_Select.h"
#include "games/p006/Utensil.h"

namespace tavvy {
namespace {

// Indexed by Layer, so the order must stay inner, middle, outer.
constexpr const char* kLayerSuffixes[] = {"_i", "_m", "_o"};
constexpr const char* kSlideSound = "Common:010";
constexpr const char* kGrabSound = "Common:010";

constexpr int kStickZ = 100;
/// The tip lies this far beyond the stick's upper end.
constexpr float kTipBeyond = 80;
constexpr float kSlideDistance = 450;
constexpr float kSlideInSeconds = 0.5f;
constexpr float kSlideOutSeconds = 1;
constexpr float kGrabSeconds = 0.1f;
constexpr float kHomeSeconds = 0.3f;
constexpr float kShowDelay = 1;
constexpr float kHideDelay = 0.5f;
constexpr float kWobble = 0.9f;
constexpr int kWobblingTag = 10;
constexpr float kHintPause = 1;
constexpr float kHintDelay = 6;
constexpr Vec2 kHintWay{-300, 0};
/// The stick is held near its lower end.
constexpr Vec2 kGrip{-0.25f, 0.125f};
/// Where it goes at the end, from the middle of the window.
constexpr Vec2 kRestingOffset{0, -100};
// Opacity added per createMar() call; the middle layer uses the outer step. With 255 as the limit,
// the inner layer takes 31 steps to 248 and the others 63 steps to 252.
constexpr std::uint8_t kInnerStep = 8;
constexpr std::uint8_t kOuterStep = 4;

}  // namespace

Stick* Stick::create(KXLayerJson* json, PBase* pBase) { return engine::create<Stick>(json, pBase); }

bool Stick::init(KXLayerJson* json, PBase* pBase) {
    if (!KXSprite::init() || !json) return false;
    json_ = json;
    pBase_ = pBase;
    RequiredNodes nodes(json_);
    stickPlace_ = nodes.get<Node>("stick");
    machine_ = nodes.get<Node>("machine");
    if (!nodes.allFound()) return false;
    initStick();
    return stick_ != nullptr;
}

void Stick::initStick() {
    const std::string kind = P006_Select::kindDigits();
    stick_ = KXSprite::create("game/03_minigame/p006/stick/" + kind + ".png");
    if (!stick_) return;
    json_->addChild(stick_, kStickZ);
    utensil::copyPlacement(*stick_, *stickPlace_);

    // The tip is a child of the stick, so it follows its moves. A stick of 40 by 400 has its tip
    // at (20, 480).
    const Size size = stick_->getContentSize();
    point_ = Node::create();
    point_->setPosition(size.width / 2, size.height + kTipBeyond);
    stick_->addChild(point_);

    stick_->noClickMoveEffect();
    stick_->setRelativeMove(true);
    stick_->setOnTouchAble(std::bind_front(&Stick::onTouchBegan, this));
    stick_->setOnTouchEnded(std::bind_front(&Stick::onTouchEnded, this));
    stick_->setOnWillMoveTo(std::bind_front(&Stick::onWillMove, this));

    // A layer whose picture is missing stays null, so code that uses candyLayers_ has to check.
    for (int layer = kInner; layer < kLayerCount; ++layer) {
        KXSprite* candy = KXSprite::create("game/03_minigame/p006/candy/" + kind + kLayerSuffixes[layer] + ".png");
        if (!candy) continue;
        candy->setPosition(point_->getPosition());
        candy->setOpacity(0);
        stick_->addChild(candy);
        candyLayers_[layer] = candy;
    }
}

void Stick::onEnterTransitionDidFinish() {
    KXSprite::onEnterTransitionDidFinish();
    setToolVisible(true, kShowDelay, kHideDelay);
}

// ---- Dragging ----

bool Stick::onTouchBegan(Node*, KXTouchEvent* event) {
    Common::sound.play(kGrabSound);
    // The grip scales with the stick: 40 by 400 gives (-10, 50), so its position goes 10 left of
    // the finger and 50 above it.
    const Size size = stick_->getContentSize();
    const Vec2 grip{kGrip.x * size.width, kGrip.y * size.height};
    stick_->runAction(
        moveTo(kGrabSeconds, stick_->getParent()->convertToNodeSpace(event->touch->getLocation()) + grip));
    return true;
}

bool Stick::onWillMove(Node*, KXTouchEvent* event) {
    if (PUtils::isOneCollideWithOne(stick_, machine_)) pBase_->stopMoveFingerTips();
    stick_->setPosition(stick_->getPosition() + event->worldDelta);
    return false;
}

void Stick::onTouchEnded(Node*, KXTouchEvent*) {
    // Ends whatever still moves the stick, such as an unfinished grab, which would pull against
    // the way home. Touch stays off for those 0.3 seconds, so the stick can't be caught halfway.
    stick_->stopAllActions();
    stick_->runAction(sequence(call([this] { stick_->setEnabled(false, true); }),
                               moveTo(kHomeSeconds, stick_->getSavedPosition()), call([this] {
                                   stick_->setEnabled(true, true);
                                   PUtils::playSuspenEffect(stick_);
                                   pBase_->stopMoveFingerTips();
                                   hint();
                               })));
}

void Stick::hint() {
    const Vec2 from = stick_->getPositionWorld();
    pBase_->delayStartMoveFingerTipsForever(from, from + kHintWay, kHintPause, kHintDelay);
}

// ---- Coming and going ----

void Stick::setToolVisible(bool show, float showDelay, float hideDelay, std::function<void()> done) {
    if (show) {
        // Touch and the hint wait for the slide and the pulse, because a release needs the saved
        // resting place. `done` is not called on this path.
        stick_->runAction(utensil::slide(*stick_, -kSlideDistance, kSlideInSeconds, showDelay, kSlideSound, [this] {
            playAniWithCall(stick_, [this] {
                stick_->setEnabled(true, true);
                hint();
            });
        }));
        return;
    }
    stick_->stopAllActions();
    stick_->runAction(
        utensil::slide(*stick_, kSlideDistance, kSlideOutSeconds, hideDelay, kSlideSound, std::move(done)));
}

void Stick::playAniWithCall(Node* node, std::function<void()> done) {
    node->stopAllActions();
    node->runAction(utensil::arrive(*node, [this, done = std::move(done)] {
        // On the first arrival the layers are still transparent, so the wobble is already running
        // when createMar() makes them visible.
        for (KXSprite* candy : candyLayers_) {
            if (!candy) continue;
            PUtils::playBubbleEffectWithCurrentScale(candy, kWobble);
            candy->setUserTag(kWobblingTag);
        }
        if (done) done();
    }));
}

// ---- The candy ----

void Stick::createMar(int, int layer) {
    KXSprite* candy = candyLayers_[layer];
    if (!candy) return;
    // Summed as int and checked before the cast: 252 + 4 would wrap to 0 in a byte and make a
    // nearly full layer vanish. A step past the limit is dropped.
    const int grown = candy->getOpacity() + (layer == kInner ? kInnerStep : kOuterStep);
    if (grown <= kOpaque) candy->setOpacity(static_cast<std::uint8_t>(grown));
}

void Stick::restoreZorder() {
    stick_->stopAllActions();
    stick_->removeTouchEventListener();
    // The window's middle is a world point, while moveTo works in the parent's coordinates.
    const Vec2 resting = stick_->getParent()->convertToNodeSpace(VisibleRect::center() + kRestingOffset);
    stick_->runAction(sequence(call([this] { stick_->setEnabled(false, true); }), moveTo(kHomeSeconds, resting)));
}

}  // namespace tavvy
