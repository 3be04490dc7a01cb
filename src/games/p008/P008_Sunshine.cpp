/*
 * Lets a bowl be dragged onto the guest's back, pours it out and then fades the cream layers away
 * under a rubbing finger. initSceneJson binds the layers to the guest's skeleton and collects them
 * in creamLayers_, and an empty list stops beginGame. Control goes from the bowl's touch handlers
 * to spread, from there to armCream once the cream has faded in, and then to update, which is
 * scheduled while a finger is on the cream. creamIndex_ names the layer now fading and moves
 * forward only. After the last layer finish ends the scene, or leaves that to onSnapshotClosed.
 */
#include "games/p008/P008_Sunshine.h"

#include <algorithm>

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXActions.h"
#include "framework/platform/KXUtils.h"
#include "games/p008/Spa.h"
#include "world/characters/GuestModel.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P008_Sunshine>();

constexpr const char* kWelcomeVoice = "P008:011";
constexpr const char* kPourSound = "P008:025";
constexpr const char* kRubSound = "P008:026";
constexpr const char* kDoneVoice = "P008:015";
constexpr const char* kPourParticles = "particles/magic003.plist";
constexpr const char* kFingerParticles = "particles/008finger.plist";
const ModelBase::Names kReactions = {"aniClick", "aniShake002"};

constexpr int kReactionTrack = 1;
constexpr int kFingerParticlesZ = 999;
constexpr float kBowlSeconds = 0.5f;
constexpr float kBowlBounceWait = 0.5f;
constexpr float kBowlReadyWait = 0.3f;
constexpr float kPourSoundSeconds = 2;
constexpr float kPourSoundWait = 0.8f;
constexpr float kBowlLeaveSeconds = 1;
constexpr float kCreamWait = 1.8f;
constexpr float kCreamFadeSeconds = 5;
constexpr float kLeaveAfter = 3;
/// Each frame of rubbing takes this much opacity from the layer.
constexpr int kSoakStep = 2;
/// The last layer is gone at this opacity.
constexpr int kLastTrace = 10;
/// The hand rubs up and down, then sideways, in steps of this length.
constexpr float kRubSeconds = 0.3f;
constexpr float kRubStroke = 75;
constexpr float kRubSideways = 50;
constexpr float kRubPause = 0.5f;
constexpr float kRubRest = 3;

std::string creamName(int n) { return KXUtils::stringAddInt("cream00", n, 1); }

}  // namespace

P008_Sunshine::~P008_Sunshine() = default;

void P008_Sunshine::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    if (!sceneJson_) return;
    // Without any of these the scene stays as it opened, and the child goes home.
    RequiredNodes nodes(sceneJson_);
    KXSprite* cushion = nodes.get("cushion");
    Node* people = nodes.get<Node>("people");
    bowl_ = nodes.get<KXSkeletonAnimation>("bowl");
    bowlPos_ = nodes.get<Node>("bowl_pos");
    hand_ = nodes.get<Node>("hand");
    KXSprite* firstLayer = nodes.get(creamName(1));
    if (!nodes.allFound()) return;
    guest_ = spa::layGuestOnCushion(*this, sceneArgument_, cushion, people);
    if (!guest_) return;
    // Seeking to the animation's full length makes the bowl open with its cream already mixed
    // instead of playing the mixing. The update by zero seconds applies that pose without letting
    // time pass.
    bowl_->seekAnimation(bowl_->playAnimation("aniCreammix", false, 1), bowl_->getAnimationDuration("aniCreammix"));
    bowl_->update(0);
    // The bowl waits half a screen below its place until beginGame moves it to its saved position.
    bowl_->setPositionY(bowl_->getPositionY() - visibleSize_.height / 2);
    bowl_->noClickMoveEffect();
    bowl_->setOnTouchAble(std::bind_front(&P008_Sunshine::onBowlTouchBegin, this));
    bowl_->setOnMoving(std::bind_front(&P008_Sunshine::onBowlTouchMove, this));
    bowl_->setOnTouchEnded(std::bind_front(&P008_Sunshine::onBowlTouchEnd, this));
    bowl_->setEnabled(false, true);

    // Without a skeleton the loop below does not run and creamLayers_ stays empty, so the game
    // does not start.
    KXSkeletonAnimation* back = guest_->getSkeleton();
    // The layers after the first are as many as the layout has.
    KXSprite* layer = firstLayer;
    // Here n is the number of the layer to look up next: the first pass prepares layer 1 and then
    // asks for layer 2. The first name not in the layout ends the loop.
    for (int n = 2; back && layer; ++n) {
        layer->setOpacity(0);
        if (KXBase* copy = layer->cloneToNode(back, -99999)) copy->nodeInstance()->setOpacity(0);
        // Tied to the bone, the layer follows the back when the guest's reactions move it.
        back->bindNodeToBone(layer, "cream");
        creamLayers_.emplace_back(layer);
        layer = sceneJson_->getSubSprite(creamName(n));
    }
}

void P008_Sunshine::onGameIntoNormalState() {
    beginGame();
    // The welcome is independent of beginGame, so it is spoken even when that returned early.
    runActionDelay(spa::kVoiceWait, [] { Common::sound.play(kWelcomeVoice); });
}

void P008_Sunshine::beginGame() {
    // The layers are there only when the set-up went through.
    if (creamLayers_.empty()) return;
    bowl_->setEnabled(false, true);
    Common::sound.play(kSlideInSound);
    // The bowl arrives after 0.5 s, bounces at 1 s and can be taken at 1.3 s, when the finger hint
    // starts too. The hint's positions are read inside the callback because before that the bowl
    // is still on its way.
    bowl_->runAction(sequence(moveTo(kBowlSeconds, bowl_->getSavedPosition()), delay(kBowlBounceWait), call([this] {
                                  PUtils::playSuspenEffect(bowl_);
                                  PUtils::playItemBounceEffect(bowl_, spa::kBounceRounds, spa::kBounceStep);
                              }),
                              delay(kBowlReadyWait), call([this] {
                                  bowl_->setEnabled(true, true);
                                  startPlayFingerAndDelayForever(bowl_->getPositionWorld(),
                                                                 creamLayers_.front()->getWorldPosition(),
                                                                 spa::kHintPause);
                              })));
}

// ---- The bowl ----

bool P008_Sunshine::onBowlTouchBegin(Node* node, KXTouchEvent*) {
    auto* bowl = static_cast<KXSkeletonAnimation*>(node);
    Common::sound.play(kPickUpSound);
    bowl->setEnabled(false, true);
    stopMoveFingerTips();
    // The bounce may still be running when the bowl is picked up. Stopping it can leave the bowl
    // at some size in between, so the saved scale is put back right after.
    bowl->stopAllActions();
    bowl->restoreSavedScale();
    bowl->setPosition(bowl->getPosition() + PUtils::kPickUpHop);
    return true;
}

void P008_Sunshine::onBowlTouchEnd(Node* node, KXTouchEvent*) {
    auto* bowl = static_cast<KXSkeletonAnimation*>(node);
    // The index is held to the last layer: with three layers an index of 3 would become 2. The
    // list cannot be empty here, as beginGame enables the bowl only when there are layers.
    KXSprite* cream = creamLayers_[std::min<size_t>(creamIndex_, creamLayers_.size() - 1)];
    if (bowl->getContentRectInWorld().intersectsRect(cream->getContentRectInWorld()))
        return spread(bowl->getPosition());
    // After a miss the bowl can be taken again only once it is home. After a hit nothing in spread
    // enables it, so it pours once.
    bowl->runAction(sequence(moveTo(kBowlSeconds, bowl->getSavedPosition()), KXActionSetEnabled::create(true, false)));
}

// Two sequences start together here: the bowl moves, pours and leaves, while the cream fades in on
// its own clock. Changing one set of times does not shift the other.
void P008_Sunshine::spread(Vec2 letGoAt) {
    KXSprite* cream = creamLayers_[creamIndex_];
    // Measured up front so that the delay after the start of the pouring lasts as long as the
    // animation, and the sound stops with it.
    const float pouring = bowl_->getAnimationDuration("aniCreampull");
    bowl_->runAction(sequence(
        moveTo(spa::kPourMoveSeconds, bowlPos_->getPosition()), delay(spa::kPourWait), call([this] {
            Common::sound.play(kPourSound, kPourSoundSeconds, kPourSoundWait, false, nullptr, 1);
            bowl_->playAnimation("aniCreampull", false, 1);
        }),
        delay(pouring), call([cream] {
            Common::sound.stop(kPourSound);
            PUtils::playParticelFromNodeCenter(kPourParticles, cream, spa::kBurstZ);
        }),
        moveTo(kBowlLeaveSeconds, letGoAt + Vec2{visibleSize_.width, 0}), call([this] { showRubbingHint(); })));
    // The reference keeps the layer alive until the callback at the end of its fade has run.
    const RefPtr<KXSprite> layer(cream);
    // The cream reacts to touch 6.8 s after the drop, from a wait of 1.8 s and a fade of 5 s.
    // Rubbing earlier would change the opacity while the fade is still setting it.
    cream->runAction(sequence(delay(kCreamWait), fadeIn(kCreamFadeSeconds), call([this, layer] { armCream(layer); })));
}

void P008_Sunshine::showRubbingHint() {
    const auto stroke = [](Vec2 by) { return moveBy(kRubSeconds, by); };
    const Vec2 up{0, kRubStroke};
    const Vec2 side{kRubSideways, 0};
    // Both halves of the movement add up to nothing, so repeating it does not make the hand drift.
    // Upwards that is -75, +150, -150, +150, -150, +75, and sideways the same pattern with 50 and
    // 100. Twelve strokes, the pause and the rest make a round of about 7.1 s.
    hand_->runAction(repeatForever(sequence(showNode(), stroke(-up), stroke(up * 2), stroke(-up * 2), stroke(up * 2),
                                            stroke(-up * 2), stroke(up), delay(kRubPause), stroke(side),
                                            stroke(-side * 2), stroke(side * 2), stroke(-side * 2), stroke(side * 2),
                                            stroke(-side), hideNode(), delay(kRubRest))));
}

// ---- Rubbing ----

void P008_Sunshine::armCream(KXSprite* layer) {
    // Only the layer that was spread gets handlers. update goes by creamIndex_ and not by the
    // touched node, so touches on this first layer fade the later ones as well.
    layer->noClickMoveEffect();
    layer->setOnTouchAble(std::bind_front(&P008_Sunshine::onCreamTouchBegin, this));
    layer->setOnWillMoveTo(std::bind_front(&P008_Sunshine::onCreamTouchMove, this));
    layer->setOnTouchEnded(std::bind_front(&P008_Sunshine::onCreamTouchEnd, this));
}

bool P008_Sunshine::onCreamTouchBegin(Node*, KXTouchEvent*) {
    // Rubbing is measured in frames with a finger down, not in distance, so a finger held still
    // fades the cream just as fast.
    scheduleUpdate();
    hand_->stopAllActions();
    hand_->setVisible(false);
    return true;
}

bool P008_Sunshine::onCreamTouchMove(Node*, KXTouchEvent* event) {
    // The touch comes in world coordinates, while the particles are placed in this scene's own.
    KXUtils::playParticle(kFingerParticles, this, kFingerParticlesZ, true, false,
                          convertToNodeSpace(event->touch->getLocation()));
    return false;
}

// The opacities stay as they are, so the next touch goes on where this one stopped.
void P008_Sunshine::onCreamTouchEnd(Node*, KXTouchEvent*) { unscheduleUpdate(); }

void P008_Sunshine::update(float seconds) {
    KXLayer::update(seconds);
    // This runs in each frame, so without the time limit the guest would start a new reaction in
    // each one.
    if (guest_ && KXUtils::canClick(spa::kReactionKey, spa::kReactionMilliseconds)) {
        guest_->playAnimation(guest_->getRandomAnimalName(kReactions), false, kReactionTrack);
    }
    Common::sound.play(kRubSound);
    KXSprite* layer = creamLayers_[creamIndex_];
    // Kept as a signed int because it can fall below zero: from 255 in steps of 2, the 127th frame
    // leaves 1 and the 128th gives -1.
    const int left = layer->getOpacity() - kSoakStep;
    if (creamIndex_ + 1 < static_cast<int>(creamLayers_.size())) {
        // The next layer rises as this one soaks in.
        KXSprite* next = creamLayers_[creamIndex_ + 1];
        // Clamping has to come before the cast, since -1 as an unsigned byte is 255 and would show
        // the layer in full. The two opacities add up to kOpaque: with 200 left here and kOpaque
        // at 255, the next layer shows 55.
        const int shown = std::max(0, left);
        // The index moves on in the frame in which the next layer reaches full opacity, so the
        // following frame starts fading it from there.
        if (left <= 0) ++creamIndex_;
        layer->setOpacity(static_cast<std::uint8_t>(shown));
        next->setOpacity(static_cast<std::uint8_t>(kOpaque - shown));
        return;
    }
    // The last layer has no successor to cover it and ends early at the trace limit. Starting from
    // 255 it passes 11 and stops at 9, which is then cut to 0.
    layer->setOpacity(static_cast<std::uint8_t>(std::max(0, left)));
    if (left > kLastTrace) return;
    layer->setOpacity(0);
    finish();
}

void P008_Sunshine::finish() {
    // The finger may still be down. With updates running, the next frame would find the opacity at
    // 0 and finish a second time.
    unscheduleUpdate();
    finished_ = true;
    // With a snapshot open, finished_ is all that is left behind. onSnapshotClosed then goes
    // straight to endGame, without the voice or the guest's shake.
    if (snapshotOpen_) return;
    Common::sound.play(kDoneVoice);
    if (guest_) guest_->playAnimation("aniShake", false, kReactionTrack);
    endGame();
}

void P008_Sunshine::endGame() {
    PUtils::playParticelFromNodeCenter(spa::kStarParticles, sceneJson_, spa::kBurstZ);
    Common::sound.play(kSparkleSound);
    setEnabled(false, true);
    runActionDelay(kLeaveAfter, spa::backToTerrace);
}

bool P008_Sunshine::onSnapshotBefore() {
    PBase::onSnapshotBefore();
    snapshotOpen_ = true;
    return true;
}

void P008_Sunshine::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    snapshotOpen_ = false;
    if (finished_) endGame();
}

void P008_Sunshine::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    spa::backToTerrace();
}

}  // namespace tavvy
