#include "games/p008/P008_Tool.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PUtils.h"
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
constexpr int kBurstZ = 100;
constexpr int kStirParticlesZ = 200;
constexpr int kBowlBounceMilliseconds = 1000;
constexpr int kPouringTrack = 1;
constexpr float kBounceStep = 0.15f;
constexpr int kBounceRounds = 2;
constexpr float kFirstHintWait = 2;
constexpr float kHintPause = 6;
constexpr float kFlowerSeconds = 0.5f;
constexpr float kFlowerFadeWait = 0.2f;
constexpr float kShelfSeconds = 1;
constexpr float kOffRight = 500;
constexpr float kMilkWait = 0.5f;
constexpr float kMilkSeconds = 1;
constexpr float kMilkHintWait = 1;
constexpr float kMilkHintLead = 100;
constexpr float kPourMoveSeconds = 0.3f;
constexpr float kPourWait = 0.2f;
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
    if (Node* milkMark = sceneJson_ ? sceneJson_->getSubNode("milk_s") : nullptr) milkMark->setVisible(false);
    return true;
}

void P008_Tool::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    beginGame();
}

void P008_Tool::beginGame() {
    KXLayer* bowl = sceneJson_ ? sceneJson_->getSubLayer("bowl_layer") : nullptr;
    milk_ = sceneJson_ ? sceneJson_->getSubSkeleton("milk") : nullptr;
    wand_ = sceneJson_ ? sceneJson_->getSubSprite("wand") : nullptr;
    KXSkeletonAnimation* mix = sceneJson_ ? sceneJson_->getSubSkeleton("bowl_mix") : nullptr;
    Node* shelf = sceneJson_ ? sceneJson_->getSubNode("shelf") : nullptr;
    if (!bowl || !milk_ || !wand_ || !mix || !shelf || !flowers_.empty()) {
        return logError("The cream making lacks its bowl, milk, wand or shelf");
    }
    bowl->noClickMoveEffect();
    bowl->setClickAble(true);
    bowl->setOnClick(std::bind_front(&P008_Tool::onBowlClick, this));

    for (int n = 1;; ++n) {
        KXSprite* flower = sceneJson_->getSubSprite(KXUtils::stringAddInt("f00", n, 1));
        KXSprite* mark = sceneJson_->getSubSprite(format("f%03d_s", n));
        if (!flower || !mark) break;
        flower->noClickMoveEffect();
        flower->saveCurrentPosition();
        flower->setUserTag(static_cast<float>(n - 1));
        flower->setOnTouchAble(std::bind_front(&P008_Tool::onFlowerTouchBegin, this));
        flower->setOnMoving(std::bind_front(&P008_Tool::onFlowerTouchMove, this));
        flower->setOnTouchEnded(std::bind_front(&P008_Tool::onFlowerTouchEnd, this));
        flowers_.emplace_back(flower);
        mark->setOpacity(0);
        flowerMarks_.emplace_back(mark);
    }
    hintNode_ = nullptr;
    if (!flowerMarks_.empty()) {
        const Vec2 from =
            PUtils::getPositionInWorldFromPoint(shelf, KXBase::convertToKXBase(shelf)->getSavedPosition());
        const Vec2 to = flowerMarks_.front()->getWorldPosition();
        runActionDelay(kFirstHintWait, [this, from, to] { startPlayFingerAndDelayForever(from, to, kHintPause); });
    }
    milk_->saveCurrentPosition();
    milk_->setPositionX(visibleWidth() + kOffRight);
    wand_->saveCurrentPosition();
    wand_->setPositionX(visibleWidth() + wand_->getContentSize().height);
    mix->setCompleteListener([this](int track, int) { onMixComplete(track); });
}

void P008_Tool::onBowlClick(Node* node, KXTouchEvent*) {
    if (!KXUtils::canClick(spa::kReactionKey, kBowlBounceMilliseconds) || !idle_) return;
    Common::sound.play(kButtonSound);
    PUtils::playItemBounceEffect(node, 1, kBounceStep);
}

void P008_Tool::onFingerMoveBegin(NoviceFinger*) {
    Node* node = hintNode_;
    if (!node && !flowers_.empty()) node = flowers_[KXUtils::randomInt(static_cast<int>(flowers_.size()))].get();
    if (node) PUtils::playItemBounceEffect(node, 1, kBounceStep);
}

// ---- Flowers ----

bool P008_Tool::onFlowerTouchBegin(Node* node, KXTouchEvent*) {
    auto* flower = static_cast<KXSprite*>(node);
    Common::sound.play(kPickUpSound);
    idle_ = false;
    flower->setEnabled(false, true);
    flower->setLocalZOrder(kFlowerHeldZ);
    flower->setPosition(flower->getPosition() + PUtils::kPickUpHop);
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
    if (!flower->getContentRectInWorld().intersectsRect(mark->getContentRectInWorld())) {
        flower->runAction(sequence(moveTo(kFlowerSeconds, flower->getSavedPosition()), call([this, flower] {
                                       flower->restoreSavedZOrder();
                                       idle_ = true;
                                   }),
                                   KXActionSetEnabled::create(true, false)));
        return;
    }
    const RefPtr<KXSprite> target(mark);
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
    if (++placedFlowers_ != static_cast<int>(flowers_.size())) {
        idle_ = true;
        return;
    }
    Node* shelf = sceneJson_->getSubNode("shelf");
    shelf->runAction(sequence(moveBy(kShelfSeconds, {visibleWidth() + wand_->getContentSize().width, 0}), hideNode()));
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
    milk_->setEnabled(false, true);
    hintNode_ = milk_;
    stopMoveFingerTips();
    stopAllActions();
    logDebug("spa", "m_milk->getSavedPosition().x:%f", milk_->getSavedPosition().x);
    const Vec2 home = milk_->getSavedPosition();
    const auto hint = [this, home] {
        const Vec2 from = PUtils::getPositionInWorldFromPoint(milk_, home - Vec2{kMilkHintLead, 0});
        startPlayFingerAndDelayForever(from, sceneJson_->getSubNode("bowl_layer")->getWorldPosition(), kHintPause);
        idle_ = true;
    };
    milk_->runAction(sequence(delay(kMilkWait), call([] { Common::sound.play(kSlideInSound); }),
                              moveTo(kMilkSeconds, home), KXActionShow::create(sceneJson_->getSubNode("milk_s")),
                              delay(kMilkHintWait), call(hint), KXActionSetEnabled::create(true, false)));
}

bool P008_Tool::onMilkTouchBegin(Node*, KXTouchEvent*) {
    if (Node* mark = sceneJson_->getSubNode("milk_s")) mark->setVisible(false);
    Common::sound.play(kPickUpSound);
    milk_->setPosition(milk_->getPosition() + PUtils::kPickUpHop);
    milk_->setLocalZOrder(kMilkHeldZ);
    milk_->setEnabled(false, true);
    milk_->stopAllActions();
    stopMoveFingerTips();
    stopAllActions();
    milk_->restoreSavedScale();
    hintNode_ = nullptr;
    idle_ = false;
    return true;
}

void P008_Tool::onMilkTouchEnd(Node*, KXTouchEvent*) {
    auto* mix = sceneJson_->getSubSkeleton("bowl_mix");
    if (mix && milk_->getContentRectInWorld().intersectsRect(mix->getContentRectInWorld())) return pour();
    milk_->runAction(sequence(moveTo(kFlowerSeconds, milk_->getSavedPosition()), call([this] {
                                  if (Node* mark = sceneJson_->getSubNode("milk_s")) mark->setVisible(true);
                                  idle_ = true;
                                  milk_->restoreSavedZOrder();
                              }),
                              KXActionSetEnabled::create(true, false)));
}

void P008_Tool::pour() {
    Node* spout = sceneJson_->getSubNode("milk_pos");
    const float pouring = milk_->getAnimationDuration("animation");
    milk_->runAction(sequence(
        moveTo(kPourMoveSeconds, spout ? spout->getPosition() : milk_->getPosition()), delay(kPourWait),
        call([this] { milk_->playAnimation("animation", false, kPouringTrack); }), delay(kMilkFlowsAfter), call([this] {
            for (int n = 1; n <= static_cast<int>(flowers_.size()); ++n) {
                if (Node* mark = sceneJson_->getSubNode(format("f%03d_s", n))) mark->setVisible(false);
            }
            Common::sound.play(kPourSound);
            if (auto* mix = sceneJson_->getSubSkeleton("bowl_mix")) mix->playAnimation("aniMilk", false, kPouringTrack);
        }),
        delay(std::max(0.f, pouring - kMilkFlowsAfter)), call([] { Common::sound.stop(kPourSound); }),
        moveBy(kMilkSeconds, {visibleWidth() + milk_->getContentSize().width, 0}), call([this] {
            Common::sound.play(kWellDoneSound);
            PUtils::playParticelFromNodeCenter(kMagicParticles, sceneJson_->getSubNode("bowl_layer"), kBurstZ);
        }),
        delay(kAwayAfterPour), call([this] { beginMix(); })));
}

// ---- Stirring ----

void P008_Tool::beginMix() {
    hideFlower();
    wand_->noClickMoveEffect();
    wand_->setOnTouchAble(std::bind_front(&P008_Tool::onWandTouchBegin, this));
    wand_->setOnMoving(std::bind_front(&P008_Tool::onWandTouchMove, this));
    wand_->setOnTouchEnded(std::bind_front(&P008_Tool::onWandTouchEnd, this));
    wand_->setEnabled(false, true);

    Node* bowl = sceneJson_->getSubNode("bowl_layer");
    auto* backdrop = sceneJson_->getSubSprite("bg001");
    const Vec2 middle = backdrop
                            ? Vec2(backdrop->getContentScaleSize().width, backdrop->getContentScaleSize().height) / 2
                            : bowl->getPosition();
    bowl->runAction(parallel(scaleTo(kBowlGrowSeconds, kBowlScale), moveTo(kBowlGrowSeconds, middle)));
    Node* tip = sceneJson_->getSubNode("wandTip");
    if (tip) tip->setVisible(true);

    const Vec2 corner = sceneJson_->convertToNodeSpace(kWandAreaCorner);
    wand_->setMoveAbleRect(
        {corner.x, corner.y, winSize_.width - kWandAreaInset.width, winSize_.height - kWandAreaInset.height});
    Common::sound.play(kSlideInSound);
    const RefPtr<Node> blinking(tip);
    wand_->runAction(sequence(moveTo(kWandSeconds, wand_->getSavedPosition()),
                              call([this] { PUtils::playItemBounceEffect(wand_, kBounceRounds, kBounceStep); }),
                              delay(kWandTipWait), call([blinking] {
                                  if (blinking) PUtils::playNodeBlinkForever(blinking.get());
                              }),
                              KXActionSetEnabled::create(true, false)));
}

bool P008_Tool::onWandTouchBegin(Node*, KXTouchEvent*) {
    Common::sound.play(kPickUpSound);
    if (Node* tip = sceneJson_->getSubNode("wandTip")) {
        tip->setVisible(false);
        tip->stopAllActions();
    }
    auto* mix = sceneJson_->getSubSkeleton("bowl_mix");
    if (!stirStarted_) {
        Common::sound.play(kStirVoice);
        if (mix) stirEntry_ = mix->playAnimation(kMixAnimation, false, kPouringTrack);
        stirStarted_ = true;
    } else if (stirEntry_ && mix) {
        mix->resumeAnimation(stirEntry_, 1);
    }
    Node* bowl = sceneJson_->getSubNode("bowl_layer");
    if (ParticleSystem* sparkles = PUtils::playParticelFromNodeCenter(kStirParticles, bowl, kStirParticlesZ)) {
        sparkles->setTag(kStirParticlesTag);
    }
    scheduleUpdate();
    return true;
}

void P008_Tool::update(float seconds) {
    KXLayer::update(seconds);
    Common::sound.play(kStirSound);
}

void P008_Tool::onWandTouchEnd(Node*, KXTouchEvent*) {
    if (!stirUnfinished_) return;
    unscheduleUpdate();
    Node* bowl = sceneJson_->getSubNode("bowl_layer");
    if (stirEntry_) {
        Common::sound.stop(kStirSound);
        if (auto* mix = sceneJson_->getSubSkeleton("bowl_mix")) mix->pauseAnimation(stirEntry_);
        if (bowl->getChildByTag(kStirParticlesTag)) bowl->removeChildByTag(kStirParticlesTag);
    }
    wand_->setEnabled(false, true);
    wand_->runAction(
        sequence(moveTo(kWandHomeSeconds, wand_->getSavedPosition()), call([this] { wand_->setEnabled(true, true); })));
}

void P008_Tool::onMixComplete(int track) {
    auto* mix = sceneJson_->getSubSkeleton("bowl_mix");
    if (!mix || mix->getAnimationName(track) != kMixAnimation || !stirUnfinished_) return;
    stirUnfinished_ = false;
    Common::sound.stop(kStirSound);
    endGame();
    wand_->setEnabled(false, true);
    wand_->setMoveAble(false);
    wand_->stopAllActions();
    Node* bowl = sceneJson_->getSubNode("bowl_layer");
    if (bowl->getChildByTag(kStirParticlesTag)) bowl->removeChildByTag(kStirParticlesTag);
    wand_->runAction(moveTo(kWandHomeSeconds, wand_->getSavedPosition()));
    unscheduleUpdate();
}

void P008_Tool::endGame() {
    Common::sound.play(kSparkleSound);
    PUtils::playParticelFromNodeCenter("yellowstar.plist", sceneJson_, spa::kBurstZ);
    setEnabled(false, true);
    runActionDelay(kLeaveAfter, [argument = sceneArgument_] { Loading::gotoScene(GameNumber::SpaSunshine, argument); });
}

void P008_Tool::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    Loading::gotoScene(GameNumber::SpaSunshine);
}

}  // namespace tavvy
