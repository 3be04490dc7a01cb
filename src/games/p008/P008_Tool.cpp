/*
 * Makes the cream in three stages: flowers are dragged to their marks, milk is poured over them,
 * and a wand is held until the mixing animation has run through. beginGame starts once after the
 * scene's entry and parks milk and wand off screen; countFlower then leads to beginMilk, pour to
 * beginMix, and the animation's completion to endGame. Throughout, idle_ says whether a click may
 * bounce the bowl, and hintNode_ which node bounces with the finger hint. stirUnfinished_ tells a
 * pause in stirring from its end.
 */
#include "games/p008/P008_Tool.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXActions.h"
#include "framework/platform/KXUtils.h"
#include "games/p008/Spa.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P008_Tool>();

constexpr const char* kFlowerSound = "P008:023";
constexpr const char* kStirVoice = "P008:012";
constexpr const char* kStirSound = "P008:017";
constexpr const char* kPourSound = "P008:024";
constexpr const char* kMagicParticles = "particles/magic.plist";
constexpr const char* kStirParticles = "particles/008spa.plist";
constexpr const char* kMixAnimation = "aniCreammix";

constexpr int kStirParticlesTag = 101;
constexpr int kFlowerHeldZ = 120;
constexpr int kMilkHeldZ = 1000;
constexpr int kStirParticlesZ = 200;
constexpr int kBowlBounceMilliseconds = 1000;
constexpr int kPouringTrack = 1;
constexpr float kFirstHintWait = 2;
constexpr float kFlowerSeconds = 0.5f;
constexpr float kFlowerFadeWait = 0.2f;
constexpr float kShelfSeconds = 1;
constexpr float kOffRight = 500;
constexpr float kMilkWait = 0.5f;
constexpr float kMilkSeconds = 1;
constexpr float kMilkHintWait = 1;
// The finger starts this far to the left of the milk's resting place.
constexpr float kMilkHintLead = 100;
constexpr float kMilkFlowsAfter = 1;
constexpr float kAwayAfterPour = 1.5f;
constexpr float kBowlGrowSeconds = 0.5f;
constexpr float kBowlScale = 1.6f;
constexpr float kWandSeconds = 0.5f;
constexpr float kWandTipWait = 0.8f;
constexpr float kWandHomeSeconds = 0.3f;
constexpr float kLeaveAfter = 2;
/// The wand stays this far inside the window.
constexpr Vec2 kWandAreaCorner{120, 110};
constexpr Size kWandAreaInset{210, 250};

}  // namespace

P008_Tool::~P008_Tool() = default;

bool P008_Tool::init() {
    if (!initWithLayout(kLayout)) return false;
    // A layout that lacks a node still opens, because init answers true. playable_ then keeps
    // beginGame from touching the missing nodes, and the next button remains as a way on.
    playable_ = sceneJson_ && findNodes();
    if (playable_) milkMark_->setVisible(false);
    return true;
}

bool P008_Tool::findNodes() {
    RequiredNodes nodes(sceneJson_);
    bowlLayer_ = nodes.get<KXLayer>("bowl_layer");
    bowlMix_ = nodes.get<KXSkeletonAnimation>("bowl_mix");
    milk_ = nodes.get<KXSkeletonAnimation>("milk");
    milkMark_ = nodes.get("milk_s");
    milkPos_ = nodes.get<Node>("milk_pos");
    wand_ = nodes.get("wand");
    wandTip_ = nodes.get("wandTip");
    shelf_ = nodes.get("shelf");
    background_ = nodes.get("bg001");
    // The layout says how many flowers there are, at least one, and each has its mark.
    for (int n = 1;; ++n) {
        // Flower 1 is asked for through nodes, so its absence makes allFound fail. Later flowers
        // are first looked up directly, and a missing one just ends the count: with four flowers,
        // the look-up of the fifth breaks the loop. A flower without its mark also makes the
        // set-up fail.
        const std::string name = KXUtils::stringAddInt("f00", n, 1);
        if (n > 1 && !sceneJson_->getSubSprite(name)) break;
        KXSprite* flower = nodes.get(name);
        KXSprite* mark = nodes.get(format("f%03d_s", n));
        if (!flower || !mark) break;
        flowers_.emplace_back(flower);
        flowerMarks_.emplace_back(mark);
    }
    return nodes.allFound();
}

void P008_Tool::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    beginGame();
}

void P008_Tool::beginGame() {
    // A second run would save the milk's and the wand's parked places as their homes, and they
    // would then never come into view.
    if (!playable_ || begun_) return;
    begun_ = true;
    bowlLayer_->noClickMoveEffect();
    bowlLayer_->setClickAble(true);
    bowlLayer_->setOnClick(std::bind_front(&P008_Tool::onBowlClick, this));

    for (size_t index = 0; index < flowers_.size(); ++index) {
        KXSprite* flower = flowers_[index];
        flower->noClickMoveEffect();
        flower->saveCurrentPosition();
        // Flower and mark share an index, and the user tag takes it into onFlowerTouchEnd.
        flower->setUserTag(static_cast<float>(index));
        flower->setOnTouchAble(std::bind_front(&P008_Tool::onFlowerTouchBegin, this));
        flower->setOnMoving(std::bind_front(&P008_Tool::onFlowerTouchMove, this));
        flower->setOnTouchEnded(std::bind_front(&P008_Tool::onFlowerTouchEnd, this));
        // The marks are made transparent rather than hidden. They serve as drop targets now and
        // fade in when their flower has landed.
        flowerMarks_[index]->setOpacity(0);
    }
    hintNode_ = nullptr;
    const Vec2 from = PUtils::getPositionInWorldFromPoint(shelf_, shelf_->getSavedPosition());
    const Vec2 to = flowerMarks_.front()->getWorldPosition();
    // The delay runs on the scene itself, so the stopAllActions in onFlowerTouchBegin also cancels
    // a hint that has not started yet.
    runActionDelay(kFirstHintWait, [this, from, to] { startPlayFingerAndDelayForever(from, to, spa::kHintPause); });
    // The home position has to be saved before the milk is moved off screen, and the same goes for
    // the wand below. Their later entrances move to these saved places.
    milk_->saveCurrentPosition();
    milk_->setPositionX(visibleWidth() + kOffRight);
    wand_->saveCurrentPosition();
    wand_->setPositionX(visibleWidth() + wand_->getContentSize().height);
    bowlMix_->setCompleteListener([this](int track, int) { onMixComplete(track); });
}

void P008_Tool::onBowlClick(Node* node, KXTouchEvent*) {
    // The bowl bounces at most once a second, and not while something is being dragged, poured or
    // stirred.
    if (!KXUtils::canClick(spa::kReactionKey, kBowlBounceMilliseconds) || !idle_) return;
    Common::sound.play(kButtonSound);
    PUtils::playItemBounceEffect(node, 1, spa::kBounceStep);
}

void P008_Tool::onFingerMoveBegin(NoviceFinger*) {
    Node* node = hintNode_;
    // During the flower stage hintNode_ is null and a random flower bounces. The first touch ends
    // that hint for good, so all flowers are still on the shelf when one is picked here.
    if (!node && !flowers_.empty()) node = flowers_[KXUtils::randomInt(static_cast<int>(flowers_.size()))].get();
    if (node) PUtils::playItemBounceEffect(node, 1, spa::kBounceStep);
}

// ---- Flowers ----

bool P008_Tool::onFlowerTouchBegin(Node* node, KXTouchEvent*) {
    auto* flower = static_cast<KXSprite*>(node);
    Common::sound.play(kPickUpSound);
    idle_ = false;
    flower->setEnabled(false, true);
    flower->setLocalZOrder(kFlowerHeldZ);
    flower->setPosition(flower->getPosition() + PUtils::kPickUpHop);
    // The finger, a hint still waiting on the scene and a bounce on any flower are separate
    // actions, so each is stopped by its own call.
    stopMoveFingerTips();
    stopAllActions();
    for (KXSprite* each : flowers_) PUtils::stopNodeScaleAction(each);
    return true;
}

void P008_Tool::onFlowerTouchEnd(Node* node, KXTouchEvent*) {
    auto* flower = static_cast<KXSprite*>(node);
    const auto index = static_cast<size_t>(flower->getUserTag());
    if (index >= flowerMarks_.size()) return;
    KXSprite* mark = flowerMarks_[index];
    // A flower is compared with its own mark alone, and any overlap of the rectangles counts.
    if (!flower->getContentRectInWorld().intersectsRect(mark->getContentRectInWorld())) {
        // The flower stays in front of the others until it is home, then drops back to its old
        // order. Touch comes back last, so it cannot be caught in flight.
        flower->runAction(sequence(moveTo(kFlowerSeconds, flower->getSavedPosition()), call([this, flower] {
                                       flower->restoreSavedZOrder();
                                       idle_ = true;
                                   }),
                                   KXActionSetEnabled::create(true, false)));
        return;
    }
    // Held by reference because the mark is used from a callback that runs well after this method
    // has returned.
    const RefPtr<KXSprite> target(mark);
    // The flight takes 0.5 s and the wait 0.2 s, then flower and mark cross-fade for 0.5 s, so the
    // flower is counted after about 1.2 s. Nothing in this branch enables the flower again, which
    // keeps it from being counted twice.
    flower->runAction(sequence(
        moveTo(kFlowerSeconds, flower->getParent()->convertToNodeSpace(mark->getWorldPosition())), call([flower] {
            Common::sound.play(kFlowerSound);
            Common::sound.play(kWellDoneSound);
            flower->restoreSavedZOrder();
            KXUtils::playParticle(kMagicParticles, flower, 0, true, true);
        }),
        delay(kFlowerFadeWait),
        parallel(fadeOut(kFlowerSeconds), call([target] { target->runAction(fadeIn(kFlowerSeconds)); })),
        call([this] { countFlower(); })));
}

void P008_Tool::countFlower() {
    // Counting happens on landing, so flowers still in the air do not start the milk early. With
    // four flowers the first three calls free the bowl for clicks, while the fourth leaves idle_
    // false until the milk's hint appears.
    if (++placedFlowers_ != static_cast<int>(flowers_.size())) {
        idle_ = true;
        return;
    }
    shelf_->runAction(sequence(moveBy(kShelfSeconds, {visibleWidth() + wand_->getContentSize().width, 0}), hideNode()));
    beginMilk();
}

void P008_Tool::hideFlower() {
    for (KXSprite* flower : flowers_) flower->setVisible(false);
}

// ---- Milk ----

void P008_Tool::beginMilk() {
    milk_->noClickMoveEffect();
    milk_->setOnTouchAble(std::bind_front(&P008_Tool::onMilkTouchBegin, this));
    milk_->setOnMoving(std::bind_front(&P008_Tool::onMilkTouchMove, this));
    milk_->setOnTouchEnded(std::bind_front(&P008_Tool::onMilkTouchEnd, this));
    // The milk cannot be grabbed on its way in. The last action of the sequence below enables it.
    milk_->setEnabled(false, true);
    hintNode_ = milk_;
    stopMoveFingerTips();
    // This clears actions of the scene, not of its children, so the shelf's departure that was
    // just started goes on.
    stopAllActions();
    logDebug("spa", "m_milk->getSavedPosition().x:%f", milk_->getSavedPosition().x);
    const Vec2 home = milk_->getSavedPosition();
    const auto hint = [this, home] {
        // Worked out when the hint runs, by which time the milk stands at its home and the
        // positions on screen are settled.
        const Vec2 from = PUtils::getPositionInWorldFromPoint(milk_, home - Vec2{kMilkHintLead, 0});
        startPlayFingerAndDelayForever(from, bowlLayer_->getWorldPosition(), spa::kHintPause);
        idle_ = true;
    };
    // The milk sets off after 0.5 s and arrives at 1.5 s, when its mark is shown. The finger
    // starts at 2.5 s, and the milk can be taken from then on.
    milk_->runAction(sequence(delay(kMilkWait), call([] { Common::sound.play(kSlideInSound); }),
                              moveTo(kMilkSeconds, home), KXActionShow::create(milkMark_), delay(kMilkHintWait),
                              call(hint), KXActionSetEnabled::create(true, false)));
}

bool P008_Tool::onMilkTouchBegin(Node*, KXTouchEvent*) {
    milkMark_->setVisible(false);
    Common::sound.play(kPickUpSound);
    milk_->setPosition(milk_->getPosition() + PUtils::kPickUpHop);
    milk_->setLocalZOrder(kMilkHeldZ);
    milk_->setEnabled(false, true);
    milk_->stopAllActions();
    stopMoveFingerTips();
    stopAllActions();
    // The hint may have left the milk in the middle of a bounce. Its actions are stopped first and
    // the normal size is put back afterwards, so nothing changes the scale again.
    milk_->restoreSavedScale();
    hintNode_ = nullptr;
    idle_ = false;
    return true;
}

void P008_Tool::onMilkTouchEnd(Node*, KXTouchEvent*) {
    // The target is the bowl's picture, not the milk's own mark, which only shows where the milk
    // stands.
    if (milk_->getContentRectInWorld().intersectsRect(bowlMix_->getContentRectInWorld())) return pour();
    // A miss undoes what picking up changed: the mark, the idle flag and the drawing order. That
    // waits until the milk is home, so it passes in front of the rest on its way.
    milk_->runAction(sequence(moveTo(kFlowerSeconds, milk_->getSavedPosition()), call([this] {
                                  milkMark_->setVisible(true);
                                  idle_ = true;
                                  milk_->restoreSavedZOrder();
                              }),
                              KXActionSetEnabled::create(true, false)));
}

void P008_Tool::pour() {
    const float pouring = milk_->getAnimationDuration("animation");
    // The milk stays disabled from here on, so it is poured once. The mixing stage begins 1.5 s
    // after it has slid off to the right.
    milk_->runAction(sequence(
        moveTo(spa::kPourMoveSeconds, milkPos_->getPosition()), delay(spa::kPourWait),
        call([this] { milk_->playAnimation("animation", false, kPouringTrack); }), delay(kMilkFlowsAfter), call([this] {
            // The pressed-in flower marks disappear in the moment the bowl starts its own milk
            // animation, which takes over the picture.
            for (KXSprite* mark : flowerMarks_) mark->setVisible(false);
            Common::sound.play(kPourSound);
            bowlMix_->playAnimation("aniMilk", false, kPouringTrack);
        }),
        delay(std::max(0.f, pouring - kMilkFlowsAfter)), call([] { Common::sound.stop(kPourSound); }),
        moveBy(kMilkSeconds, {visibleWidth() + milk_->getContentSize().width, 0}), call([this] {
            Common::sound.play(kWellDoneSound);
            PUtils::playParticelFromNodeCenter(kMagicParticles, bowlLayer_, spa::kBurstZ);
        }),
        delay(kAwayAfterPour), call([this] { beginMix(); })));
}

// ---- Stirring ----

void P008_Tool::beginMix() {
    // The flowers have long faded out by now. Hiding them takes them out of the enlarged bowl's
    // picture altogether.
    hideFlower();
    wand_->noClickMoveEffect();
    wand_->setOnTouchAble(std::bind_front(&P008_Tool::onWandTouchBegin, this));
    wand_->setOnMoving(std::bind_front(&P008_Tool::onWandTouchMove, this));
    wand_->setOnTouchEnded(std::bind_front(&P008_Tool::onWandTouchEnd, this));
    wand_->setEnabled(false, true);

    const Size backdrop = background_->getContentScaleSize();
    // Half of the background's scaled size is its middle: 1000 by 600 gives 500, 300.
    const Vec2 middle = Vec2(backdrop.width, backdrop.height) / 2;
    bowlLayer_->runAction(parallel(scaleTo(kBowlGrowSeconds, kBowlScale), moveTo(kBowlGrowSeconds, middle)));
    wandTip_->setVisible(true);

    const Vec2 corner = sceneJson_->convertToNodeSpace(kWandAreaCorner);
    // The rectangle is given by corner and size, so the inset covers both sides together. If the
    // corner converts unchanged, 210 less in width leaves 120 on the left and 90 on the right, and
    // 250 less in height leaves 110 below and 140 above.
    wand_->setMoveAbleRect(
        {corner.x, corner.y, winSize_.width - kWandAreaInset.width, winSize_.height - kWandAreaInset.height});
    Common::sound.play(kSlideInSound);
    // The wand slides in for 0.5 s and is bounced, and 0.8 s later its tip starts to blink and it
    // can be taken.
    wand_->runAction(sequence(moveTo(kWandSeconds, wand_->getSavedPosition()), call([this] {
                                  PUtils::playItemBounceEffect(wand_, spa::kBounceRounds, spa::kBounceStep);
                              }),
                              delay(kWandTipWait), call([this] { PUtils::playNodeBlinkForever(wandTip_); }),
                              KXActionSetEnabled::create(true, false)));
}

bool P008_Tool::onWandTouchBegin(Node*, KXTouchEvent*) {
    Common::sound.play(kPickUpSound);
    wandTip_->setVisible(false);
    wandTip_->stopAllActions();
    // The first touch starts the mixing and later ones resume it where it paused, so the times the
    // wand is held add up to the animation's length. The separate flag keeps the voice from being
    // repeated even if no entry came back.
    if (!stirStarted_) {
        Common::sound.play(kStirVoice);
        stirEntry_ = bowlMix_->playAnimation(kMixAnimation, false, kPouringTrack);
        stirStarted_ = true;
    } else if (stirEntry_) {
        bowlMix_->resumeAnimation(stirEntry_, 1);
    }
    if (ParticleSystem* sparkles = PUtils::playParticelFromNodeCenter(kStirParticles, bowlLayer_, kStirParticlesZ)) {
        // The tag is how the later handlers find these particles again, as no pointer to them is
        // kept.
        sparkles->setTag(kStirParticlesTag);
    }
    // Updates run while the wand is held and serve just to keep the stirring sound going.
    scheduleUpdate();
    return true;
}

void P008_Tool::update(float seconds) {
    KXLayer::update(seconds);
    Common::sound.play(kStirSound);
}

void P008_Tool::onWandTouchEnd(Node*, KXTouchEvent*) {
    // When the mixing has completed under the finger, onMixComplete has already sent the wand home
    // and switched it off. Letting go afterwards must not enable it again.
    if (!stirUnfinished_) return;
    unscheduleUpdate();
    if (stirEntry_) {
        Common::sound.stop(kStirSound);
        bowlMix_->pauseAnimation(stirEntry_);
        if (bowlLayer_->getChildByTag(kStirParticlesTag)) bowlLayer_->removeChildByTag(kStirParticlesTag);
    }
    // The wand is out of reach for the 0.3 s it needs to get home, then stirring can go on.
    wand_->setEnabled(false, true);
    wand_->runAction(
        sequence(moveTo(kWandHomeSeconds, wand_->getSavedPosition()), call([this] { wand_->setEnabled(true, true); })));
}

void P008_Tool::onMixComplete(int track) {
    // The listener hears of other animations too, such as the milk's, which plays on the same
    // track. The name picks out the mixing, and the flag lets it end the game once.
    if (bowlMix_->getAnimationName(track) != kMixAnimation || !stirUnfinished_) return;
    // Cleared before anything else, so a touch end that follows finds the work done and leaves the
    // wand alone.
    stirUnfinished_ = false;
    Common::sound.stop(kStirSound);
    endGame();
    wand_->setEnabled(false, true);
    // The finger is usually still on the wand at this point. Without this, dragging would work
    // against the move home started below.
    wand_->setMoveAble(false);
    wand_->stopAllActions();
    if (bowlLayer_->getChildByTag(kStirParticlesTag)) bowlLayer_->removeChildByTag(kStirParticlesTag);
    wand_->runAction(moveTo(kWandHomeSeconds, wand_->getSavedPosition()));
    unscheduleUpdate();
}

void P008_Tool::endGame() {
    Common::sound.play(kSparkleSound);
    PUtils::playParticelFromNodeCenter("yellowstar.plist", sceneJson_, spa::kBurstZ);
    setEnabled(false, true);
    // The argument is copied into the callback, so the next scene receives the same one this scene
    // was opened with.
    runActionDelay(kLeaveAfter, [argument = sceneArgument_] { Loading::gotoScene(GameNumber::SpaSunshine, argument); });
}

void P008_Tool::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    Loading::gotoScene(GameNumber::SpaSunshine);
}

}  // namespace tavvy
