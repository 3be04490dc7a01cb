/*
 * Runs a matching game in which shuffled stones, carried in by a hand node, are dragged onto
 * shadows on one of three plan layers. Set-up order matters: stones and shadows are created first,
 * showStone deals the stones into placedStones_, and showStoneShadow walks that list to fill
 * placedShadows_. When all pictures load, equal indexes in the two lists form a pair, and a
 * stone's node tag carries that index into the touch handlers. A release either sends the stone
 * home or goes to fit, which counts towards the ending. An ending reached while the snapshot is
 * open waits until it closes.
 */
#include "games/p008/P008_Stone.h"

#include <algorithm>
#include <random>

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXActions.h"
#include "framework/platform/KXUtils.h"
#include "games/p008/Spa.h"
#include "world/characters/GuestModel.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P008_Stone>();

constexpr const char* kAskVoice = "P008:009";
constexpr const char* kFirstFitVoice = "P008:014";
constexpr const char* kFitSound = "P008:018";
constexpr const char* kCompleteParticles = "particles/complete.plist";
constexpr const char* kPlans[] = {"plana", "planb", "planc"};

constexpr int kHintTag = 200;
constexpr int kHeldZ = 100;
constexpr int kFitParticlesZ = 10;
constexpr float kHandSeconds = 0.5f;
// Longer than the half second of the hand's slide, so the first hint reads the stone's position
// after the hand has arrived.
constexpr float kFirstHintWait = 0.8f;
constexpr int kHintPasses = 2;
constexpr float kHintInterval = 1;
/// The first hint points a little below the stones' middles.
constexpr float kFirstHintLowering = 50;
constexpr float kFitSeconds = 0.5f;
// A full turn, so the stone lands at the angle it had when it was let go.
constexpr float kFitTurn = 360;
constexpr float kReactionWait = 0.5f;
constexpr float kLeaveAfter = 2;

}  // namespace

P008_Stone::~P008_Stone() = default;

void P008_Stone::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    plan_ = KXUtils::randomInt(3) + 1;
    if (!sceneJson_) return;
    RequiredNodes nodes(sceneJson_);
    people_ = nodes.get<KXSkeletonAnimation>("people");
    KXSprite* cushion = nodes.get("cushion");
    hand_ = nodes.get<Node>("hand");
    // Plans are numbered from 1 and the names from 0: plan 3 gives index 2, "planc". The remainder
    // keeps the index inside the array.
    planLayer_ = nodes.get<Node>(kPlans[(plan_ - 1) % std::size(kPlans)]);
    // Returning here, or when no guest can be laid down, leaves placedShadows_ empty, which
    // beginGame takes as the sign not to start.
    if (!nodes.allFound()) return;
    guest_ = spa::layGuestOnCushion(*this, sceneArgument_, cushion, people_);
    if (!guest_) return;
    initAllStone();
    initAllStoneShadow();
    showStone();
    showStoneShadow();
    // The stones are already children of the hand, so lifting it by one screen height takes them
    // along. beginGame brings it back to its saved position.
    hand_->setPositionY(hand_->getPositionY() + visibleSize_.height);
}

Node* P008_Stone::planLayer() const { return planLayer_; }

void P008_Stone::initAllStone() {
    for (int i = 1; i <= kStoneCount; ++i) {
        KXSprite* stone = KXSprite::create(format("game/03_minigame/p008/stone/%03i.png", i), true);
        if (!stone) return;
        // The picture's index is stored before the shuffle, because afterwards a stone's place in
        // stones_ no longer tells its picture. Picture 003 keeps user tag 2 wherever it ends up.
        stone->setUserTag(static_cast<float>(i - 1));
        stones_.emplace_back(stone);
    }
    // The remainder stays below 2147483647, the modulus of minstd_rand. Zero is replaced by 1,
    // since a purely multiplicative generator has no use for a zero state.
    auto seed = static_cast<std::uint32_t>(KXUtils::millisecond() % 2147483647);
    std::minstd_rand random(seed == 0 ? 1 : seed);
    std::ranges::shuffle(stones_, random);
}

// The shadows are left unshuffled, so an index into shadows_ is the picture's index, the same
// number a stone has as its user tag.
void P008_Stone::initAllStoneShadow() {
    for (int i = 1; i <= kStoneCount; ++i) {
        KXSprite* shadow = KXSprite::create(format("game/03_minigame/p008/stone/%03i_s.png", i), true);
        if (!shadow) return;
        shadows_.emplace_back(shadow);
    }
}

void P008_Stone::showStone() {
    RequiredNodes nodes(sceneJson_);
    // The plan must still hold nothing but its marks when they are counted, so this has to run
    // before showStoneShadow adds shadows to it. A plan with eight marks puts eight of the ten
    // shuffled stones in play, and the other two stay in stones_.
    const int count = std::min<int>(planLayer()->getChildrenCount(), stones_.size());
    for (int i = 0; i < count; ++i) {
        Node* slot = nodes.get<Node>(format("s00%d", i + 1));
        if (!slot) return;
        KXSprite* stone = stones_[i];
        stone->setPosition(slot->getPosition());
        stone->setOnTouchAble(std::bind_front(&P008_Stone::onStoneTouchBegin, this));
        stone->setOnMoving(std::bind_front(&P008_Stone::onStoneTouchMove, this));
        stone->setOnTouchEnded(std::bind_front(&P008_Stone::onStoneTouchEnd, this));
        stone->noClickMoveEffect();
        // This is the place, in the hand's own coordinates, to which a stone flies back after a
        // miss.
        stone->saveCurrentPosition();
        stone->saveCurrentGlobalZOrder();
        placedStones_.push_back(stones_[i]);
        hand_->addChild(stone, slot->getLocalZOrder());
    }
}

void P008_Stone::showStoneShadow() {
    Node* plan = planLayer();
    const auto& marks = plan->getChildren();
    // The loop adds children to the same plan it reads marks from. The bound by placedStones_
    // keeps the index among the marks, because showStone limited that list to the child count
    // before any shadow was added.
    for (size_t i = 0; i < placedStones_.size() && i < marks.size(); ++i) {
        KXSprite* stone = placedStones_[i];
        stone->setTag(static_cast<int>(i));
        // Two different numbers meet here. If the stone dealt third shows picture 7, its node tag
        // is 2 and its user tag 6, so shadows_[6] is laid at the third mark.
        const auto picture = static_cast<size_t>(stone->getUserTag());
        if (picture >= shadows_.size()) continue;
        KXSprite* shadow = shadows_[picture];
        Node* mark = marks[i];
        shadow->setPosition(mark->getPosition());
        plan->addChild(shadow, mark->getLocalZOrder());
        placedShadows_.push_back(shadows_[picture]);
    }
}

void P008_Stone::onGameIntoNormalState() {
    runActionDelay(spa::kVoiceWait, [] { Common::sound.play(kAskVoice); });
    beginGame();
}

void P008_Stone::beginGame() {
    if (!hand_ || placedShadows_.empty()) return;
    Common::sound.play(kSlideInSound);
    if (KXBase* base = KXBase::convertToKXBase(hand_)) base->restoreSavedPosition(kHandSeconds);
    hintLoop(kFirstHintWait, spa::kHintPause, kFirstHintLowering);
}

// Shows one stone the way to its shadow, again and again until a stone is touched.
void P008_Stone::hintLoop(float wait, float pause, float lowering) {
    // The pick is made once for each call, so the loop keeps showing the same pair until hintLoop
    // is called anew. Both callers run while no stone has been fitted, so the pick cannot be one
    // already in place.
    const int pick = KXUtils::randomInt(static_cast<int>(placedShadows_.size()));
    const auto hint = [this, pick, lowering] {
        const Vec2 down{0, lowering};
        startMoveFingerTips(placedStones_[pick]->getWorldPosition() - down,
                            placedShadows_[pick]->getWorldPosition() - down, kHintPasses, kHintInterval);
    };
    // Any earlier loop is dropped first, or two fingers' worth of hints would run side by side.
    // The wait belongs to the repeated sequence, so it is spent again in each round together with
    // the pause.
    stopActionByTag(kHintTag);
    runAction(tagged(kHintTag, repeatForever(sequence(delay(wait), call(hint), delay(pause)))));
}

bool P008_Stone::onStoneTouchBegin(Node* node, KXTouchEvent*) {
    auto* stone = static_cast<KXSprite*>(node);
    Common::sound.play(kPickUpSound);
    // The stone stays disabled while it is held and during the flight that follows. The last steps
    // of either flight enable it again.
    stone->setEnabled(false, true);
    stopActionByTag(kHintTag);
    stopMoveFingerTips();
    stone->setPosition(stone->getPosition() + PUtils::kPickUpHop);
    return true;
}

// Raising happens on movement, so a stone that is merely tapped keeps its order among the others.
void P008_Stone::onStoneTouchMove(Node* node, KXTouchEvent*) { node->setLocalZOrder(kHeldZ); }

void P008_Stone::onStoneTouchEnd(Node* node, KXTouchEvent*) {
    auto* stone = static_cast<KXSprite*>(node);
    const auto place = static_cast<size_t>(stone->getTag());
    if (place >= placedShadows_.size()) return;
    KXSprite* shadow = placedShadows_[place];
    // Only the stone's own shadow is tested, so a drop on another stone's shadow counts as a miss.
    // An overlap of the two rectangles is enough, without any need to be near the middle.
    if (stone->getContentRectInWorld().intersectsRect(shadow->getContentRectInWorld())) return fit(*stone, *shadow);

    stone->runAction(
        sequence(moveTo(spa::kFlyBackSeconds, stone->getSavedPosition()), KXActionSetEnabled::create(true, false)));
    // Once a stone has been fitted, a miss no longer brings the hint back.
    if (fittedCount_ == 0) hintLoop(spa::kHintPause, 0, 0);
}

void P008_Stone::fit(KXSprite& stone, KXSprite& shadow) {
    stone.setMoveAble(false);
    // The stone takes on the shadow's width: one 120 wide over a shadow 90 wide is scaled to 0.75.
    // The height follows the same factor.
    const float scale = shadow.getContentScaleSize().width / stone.getContentScaleSize().width;
    // Stone and shadow hang under different parents, the hand and the plan, so the target goes
    // through world coordinates.
    const Vec2 target = stone.getParent()->convertToNodeSpace(shadow.getWorldPosition());
    // The reference held by the callback keeps the shadow alive until the flight ends and it is
    // hidden under the stone.
    const RefPtr<KXSprite> mark(&shadow);
    stone.runAction(
        sequence(parallel(rotateBy(kFitSeconds, kFitTurn), scaleTo(kFitSeconds, scale), moveTo(kFitSeconds, target)),
                 KXActionSetEnabled::create(true, false), call([mark] { mark->setVisible(false); })));
    // The sounds and the guest's reaction come as the stone lands, since this delay equals the
    // flight's half second. The voice is spoken for the first stone alone.
    runActionDelay(kReactionWait, [this] {
        if (firstFit_) Common::sound.play(kFirstFitVoice);
        firstFit_ = false;
        Common::sound.play(kFitSound);
        if (guest_) guest_->startPlayClickStandbyAnimation();
    });
    // The count goes up at once rather than on landing, so another stone missed during this flight
    // does not restart the hint.
    ++fittedCount_;
    PUtils::playParticleForThreeFile(spa::kMagicParticles[0], spa::kMagicParticles[1], spa::kMagicParticles[2],
                                     stone.getParent(), stone.getPosition(), kFitParticlesZ);
    if (fittedCount_ != static_cast<int>(placedStones_.size())) return;
    // Set before the snapshot is checked, so onSnapshotClosed can tell that an ending is still
    // due.
    allFitted_ = true;
    if (!snapshotOpen_) endGame();
}

void P008_Stone::endGame() {
    Common::sound.play(kSparkleSound);
    PUtils::playParticelFromNodeCenter(kCompleteParticles, sceneJson_, spa::kBurstZ);
    setEnabled(false, true);
    runActionDelay(kLeaveAfter, spa::backToTerrace);
}

void P008_Stone::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    spa::backToTerrace();
}

bool P008_Stone::onSnapshotBefore() {
    PBase::onSnapshotBefore();
    snapshotOpen_ = true;
    return true;
}

void P008_Stone::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    snapshotOpen_ = false;
    if (allFitted_) endGame();
}

}  // namespace tavvy
