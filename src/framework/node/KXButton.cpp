/*
 * Gives a picture button its press, bounce, idle and jump animations and an optional title. Touch
 * handlers start the animations and pass the event on to KXSpriteImageView, though a click during
 * a running bounce is dropped. Animations are told apart by tag, so that one about to start can
 * stop those it would disturb. Bounces and presses are measured from the saved scale, which is
 * taken when the enter transition finishes, before the first idle round. The title label is
 * created on demand and lives in the protected node.
 */
#include "framework/node/KXButton.h"

#include "engine/actions/Actions.h"
#include "engine/text/Label.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

enum ActionTag { kClickBounceTag = 6387, kIdleTag, kJumpTag, kSquashTag, kReleaseTag };

constexpr int kTitleZ = 1;
constexpr float kBeatSeconds = 0.1f;
constexpr float kIdleRestSeconds = 5;
constexpr float kBreathSeconds = 1;
constexpr float kBreathScale = 0.8f;
constexpr float kIdleSquashScale = 0.95f;
constexpr Vec2 kPressedScale{1.1f, 0.8f};

constexpr Vec2 kHop{0, 5};
constexpr float kHopSeconds = 0.3f;
constexpr unsigned kHopsPerJump = 3;
constexpr float kJumpRestSeconds = 3;

/// One swell of a bounce: up to `peak` times the resting scale in `riseSeconds`, and back in one beat.
struct Swell {
    float peak = 1;
    float riseSeconds = kBeatSeconds;
};
using Bounce = std::array<Swell, 3>;

// Three swells of two beats each last 0.6 seconds. The release bounce, with its quicker rises,
// takes 0.54.
constexpr Bounce kClickBounce{{{1.2f}, {1.15f}, {1.1f}}};
constexpr Bounce kSlideOffBounce{{{1.2f}, {1.12f}, {1.05f}}};
constexpr Bounce kReleaseBounce{{{1.2f, 0.07f}, {1.1f, 0.08f}, {1.05f, 0.09f}}};

// Ends at the resting scale, whatever scale it starts from. With a rest of 0.5 the click bounce
// passes through 0.6, 0.5, 0.575, 0.5, 0.55 and 0.5.
ActionPtr bounceAround(float rest, const Bounce& bounce) {
    std::vector<ActionPtr> steps;
    for (const Swell& swell : bounce) {
        steps.push_back(scaleTo(swell.riseSeconds, swell.peak * rest));
        steps.push_back(scaleTo(kBeatSeconds, rest));
    }
    return sequence(std::move(steps));
}

/// Null for a button that keeps still.
ActionPtr idleRound(KXButton::NormalAniType type, float rest) {
    using enum KXButton::NormalAniType;
    const float squashed = kIdleSquashScale * rest;
    switch (type) {
        // Within this function the name means the enumerator, which hides the array type above.
        case Bounce: return sequence(delay(kIdleRestSeconds), bounceAround(rest, kClickBounce));
        case Breathe: return sequence(scaleTo(kBreathSeconds, kBreathScale * rest), scaleTo(kBreathSeconds, rest));
        // The axes trade places: first the width is at 0.95 of the rest and the height at the full
        // rest, then the other way round.
        case Squash: return sequence(scaleTo(kBreathSeconds, squashed, rest), scaleTo(kBreathSeconds, rest, squashed));
        default: return nullptr;
    }
}

}  // namespace

KXButton* KXButton::create() { return engine::create<KXButton>(); }

KXButton* KXButton::create(const std::string& file) { return createAs<KXButton>(file); }

KXButton::KXButton() { keepContentSize(true); }

void KXButton::onEnterTransitionDidFinish() {
    KXSpriteImageView::onEnterTransitionDidFinish();
    // Must come first, since the idle round started next is built around the saved scale.
    saveCurrentScale();
    playNormalAni();
    // Looks redundant, but before the button was running the setter only stored the type; this
    // call makes a Press button movable.
    setClickAniType(clickAni_);
}

// ---- Animations ----

void KXButton::setClickAniType(ClickAniType type) {
    clickAni_ = type;
    // Only a move-able node hears of the finger sliding off and on again.
    if (type == ClickAniType::Press && isRunning()) setMoveAble(true);
}

void KXButton::setNormalAniType(NormalAniType type) {
    normalAni_ = type;
    // Before that the type is only stored, and onEnterTransitionDidFinish starts the round.
    if (isRunning()) playNormalAni();
}

void KXButton::playNormalAni() {
    // Stopped even if nothing follows, so changing to a type without animation ends the old round.
    stopActionByTag(kIdleTag);
    if (const ActionPtr round = idleRound(normalAni_, getSavedScale())) runAction(repeatForever(round), kIdleTag);
}

bool KXButton::playClickAniScale() {
    // Reports a bounce that is still playing, and doEventClick then drops the click with its sound
    // and handler. Quick repeated taps therefore count once per bounce.
    if (getActionByTag(kClickBounceTag)) return false;
    stopActionByTag(kIdleTag);
    stopActionByTag(kJumpTag);
    // The idle round resumes only after the bounce, because both animate the scale. A jump that
    // was stopped isn't resumed.
    runAction(sequence(bounceAround(getSavedScale(), kClickBounce), call([this] { playNormalAni(); })),
              kClickBounceTag);
    return true;
}

void KXButton::playJumpAni() {
    stopActionByTag(kIdleTag);
    // Up 5, down 10 in two moves and up 5 again adds up to zero, so repeating it doesn't make the
    // button drift. A hop takes 1.2 seconds, and a round of three with its rest 6.6.
    const ActionPtr hop = sequence(moveBy(kHopSeconds, kHop), moveBy(kHopSeconds, -kHop), moveBy(kHopSeconds, -kHop),
                                   moveBy(kHopSeconds, kHop));
    runAction(repeatForever(sequence(repeat(hop, kHopsPerJump), delay(kJumpRestSeconds))), kJumpTag);
}

void KXButton::press() {
    pressed_ = true;
    // A release bounce still playing would fight over the scale.
    stopActionByTag(kReleaseTag);
    // Wider and flatter than at rest: a saved scale of 0.5 gives 0.55 by 0.4.
    const Vec2 squashed = kPressedScale * getSavedScale();
    runAction(scaleTo(kBeatSeconds, squashed.x, squashed.y), kSquashTag);
}

void KXButton::spring(const ActionPtr& bounce) {
    stopActionByTag(kReleaseTag);
    runAction(bounce, kReleaseTag);
}

// ---- Touches ----

bool KXButton::doEventTouchAble(Node* node, KXTouchEvent* event) {
    if (clickAni_ == ClickAniType::Press) {
        stopActionByTag(kIdleTag);
        press();
    }
    return KXSpriteImageView::doEventTouchAble(node, event);
}

void KXButton::doEventClick(Node* node, KXTouchEvent* event) {
    if (clickAni_ == ClickAniType::Bounce && !playClickAniScale()) return;
    if (!clickSound_.empty()) KXUtils::playEffect(clickSound_);
    KXSpriteImageView::doEventClick(node, event);
}

bool KXButton::doEventWillMoveTo(Node* node, KXTouchEvent* event) {
    if (clickAni_ != ClickAniType::Press) return KXSpriteImageView::doEventWillMoveTo(node, event);

    const bool inside = containsTouchLocation(event->touch);
    // `pressed_` limits the animation to the moment of crossing the edge, so it doesn't restart on
    // every move inside or outside.
    if (inside && !pressed_) {
        press();
    } else if (!inside && pressed_) {
        pressed_ = false;
        spring(bounceAround(getSavedScale(), kSlideOffBounce));
    }
    KXSpriteImageView::doEventWillMoveTo(node, event);
    // Refusing the step makes drag() return before it sets a position: the button has to be
    // movable to hear of the finger, yet stays in place. The inherited handler is still told, but
    // its answer isn't used.
    return false;
}

void KXButton::doEventTouchEnded(Node* node, KXTouchEvent* event) {
    // A finger that has slid off got its bounce in doEventWillMoveTo, so only a button still held
    // down springs back here.
    if (clickAni_ == ClickAniType::Press && pressed_) {
        spring(sequence(bounceAround(getSavedScale(), kReleaseBounce), call([this] { playNormalAni(); })));
    }
    KXSpriteImageView::doEventTouchEnded(node, event);
}

// ---- Title ----

void KXButton::adoptTitle(Label* label, Color3B color) {
    // If no label could be made, `title_` stays null and a later call can try again.
    if (!label) return;
    title_ = label;
    title_->setTextColor(Color4B(color));
    title_->setPosition(getContentSize().center());
    getProtectedNode()->addChild(title_, kTitleZ);
}

// Makes sure that `title_` can be used, so font, size and colour may be set before any text. The
// new label stays hidden until setTitle gives it some.
void KXButton::checkLabelControl() {
    if (title_) return;
    Label* label = Label::create();
    label->setVisible(false);
    adoptTitle(label, kWhite);
}

void KXButton::setTitle(const std::string& text) {
    checkLabelControl();
    title_->setString(text);
    title_->setVisible(!text.empty());
}

void KXButton::setTitle(const std::string& text, const std::string& fontFile, float fontSize, Color3B color) {
    if (!title_) adoptTitle(Label::createWithTTF(text, fontFile, fontSize), color);
}

void KXButton::setTitleSystemFont(const std::string& text, const std::string& fontName, float fontSize, Color3B color) {
    if (!title_) adoptTitle(Label::createWithSystemFont(text, fontName, fontSize), color);
}

void KXButton::setTitleFont(const std::string& fontFile) {
    checkLabelControl();
    // The configuration is replaced as a whole, so the present size is handed over with the new
    // font.
    title_->setTTFConfig({fontFile, title_->getTTFConfig().fontSize});
}

void KXButton::setTitleFontSize(float size) {
    checkLabelControl();
    // An empty path means that the label doesn't draw from a font file, so its size has to be set
    // as that of a system font.
    if (const std::string& fontFile = title_->getTTFConfig().fontFilePath; fontFile.empty()) {
        title_->setSystemFontSize(size);
    } else {
        title_->setTTFConfig({fontFile, size});
    }
}

void KXButton::setTitleColor(Color3B color) {
    checkLabelControl();
    title_->setColor(color);
}

}  // namespace tavvy
