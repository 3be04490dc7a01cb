/*
 * Brings the bottle ashore and shows the letter without the child having to do anything. init()
 * finds the layout's nodes, places a random guest and takes the bottle layer and the drawing from
 * the command handed to the scene. From then on update() keeps the bottle on a slot of the wave's
 * skeleton until the animation "aniMove" ends; onWaveComplete() then starts a chain of timed
 * actions that opens the bottle, lands the letter and unrolls it. bottleLayer_ tells the later
 * steps whether a bottle came, and stays null when nodes or the command are missing.
 */
#include "games/p009/P009_Read.h"

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/commands/CarryingCommands.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "framework/node/KXSprite.h"
#include "framework/node/paint/PaintTarget.h"
#include "framework/platform/KXUtils.h"
#include "ui/Placing.h"
#include "world/characters/GuestModel.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P009_Read>();

constexpr const char* kSeaSound = "P009:017";
constexpr const char* kPingzi = "pingzi";
constexpr ProgressStar kStarsSoFar = 2;
constexpr ProgressStar kReadStar = 3;
constexpr float kStarDialogWait = 2.8f;

constexpr int kFirstGuest = 2;
constexpr int kGuestChoices = 5;
constexpr int kLastBoy = 3;
constexpr float kStandbyInterval = 15;

/// The bottle waits this far above the window's top edge.
constexpr float kBottleWaitAbove = 150;
constexpr int kBottleZ = 100;
constexpr float kDriftTurn = 30;
constexpr float kDriftScale = 0.3f;
constexpr float kFoamHeight = 5;
constexpr Vec2 kPaperAway{-75, 410};
constexpr int kPictureZ = 100;

constexpr float kArriveSeconds = 0.5f;
constexpr float kShownScale = 0.8f;
constexpr Vec2 kLidUp{0, 180};
constexpr Vec2 kLidAway{1500, 0};
constexpr float kLidUpSeconds = 0.5f;
constexpr float kLidAwaySeconds = 1;
constexpr float kLetterTurn = 90;
constexpr float kLetterTurnSeconds = 0.3f;
constexpr Vec2 kLetterJump{0, 400};
constexpr float kLetterJumpSeconds = 0.5f;
constexpr Vec2 kDrop{0, -1200};
constexpr float kDropSeconds = 0.5f;
constexpr int kLetterZ = 100;
constexpr float kLandSeconds = 0.5f;
constexpr float kUnrollSeconds = 3;

}  // namespace

bool P009_Read::init() {
    if (!initWithLayout(kLayout)) return false;
    RequiredNodes nodes(sceneJson_);
    const Node* place = nodes.get<Node>("character");
    KXSkeletonAnimation* wave = nodes.get<KXSkeletonAnimation>("wave");
    const Node* show = nodes.get<Node>("lettershow");
    const Node* front = nodes.get<KXSkeletonAnimation>("front");
    KXSprite* paper = nodes.get("paper");
    // init() still succeeds here: the members stay null, no guest or bottle is set up, and the
    // null bottleLayer_ holds back the later steps.
    if (!nodes.allFound()) return true;
    guestPlace_ = place;
    wave_ = wave;
    letterShow_ = show;
    front_ = front;
    paper_ = paper;
    setProgressStarNum(kStarsSoFar, false, false);
    initModel();
    executeCommand(0, true, [this](GameCommand* command) { initBottle(command); });
    if (photoButton_) photoButton_->setVisible(false);
    return true;
}

void P009_Read::initModel() {
    // The draw is 0 to 4, so the guests are 2 to 6. Numbers 2 and 3 are boys; 4 to 6 take the
    // other list of animations, and 6 has a click sound of its own.
    const int number = KXUtils::randomInt(kGuestChoices) + kFirstGuest;
    guestModel_ = GuestModel::create(number, true);
    guestModel_->setPosition(guestPlace_->getPosition());
    if (number > kLastBoy) {
        guestModel_->setStandbyAnimation({"aniSmile", "aniNod", "aniShake", "aniIdle", "aniClick", "aniSalute"});
        guestModel_->setClickModelSound({number == 6 ? "P009:023" : "P009:021"});
    } else {
        guestModel_->setStandbyAnimation(
            {"aniSalute", "aniSmile", "aniNod", "aniShake", "aniClick", "aniIdle", "aniWryneck"});
        guestModel_->setClickModelSound({"P009:022"});
    }
    guestModel_->initModelClickEvent(ModelBase::kBodyRect);
    guestModel_->setScale(guestPlace_->getScaleX(), guestPlace_->getScaleY());
    sceneJson_->addChild(guestModel_, guestPlace_->getLocalZOrder());
}

void P009_Read::initBottle(GameCommand* command) {
    auto* bottleCommand = dynamic_cast<GameBottleCommand*>(command);
    if (!bottleCommand || !bottleCommand->getBottleLayer()) return logError("The bottle came without its bottle");
    bottleLayer_ = bottleCommand->getBottleLayer();
    bottleLayer_->removeFromParent();
    bottleLayer_->setAnchorPoint({0.5f, 0.5f});
    bottleLayer_->setClickAble(false);
    // With the anchor in the middle and not ignored, positions mean the bottle's centre, which
    // bakeBottle() and the ride on the wave count on.
    bottleLayer_->setIgnoreAnchorPointForPosition(false);
    bottleLayer_->setPosition(
        sceneJson_->convertToNodeSpace({winSize_.width * 0.5f, winSize_.height + kBottleWaitAbove}));
    sceneJson_->addChild(bottleLayer_, kBottleZ);
    const Size size = bottleLayer_->getContentSize();
    if (ParticleSystem* foam = PUtils::playParticle("bottlein.plist", bottleLayer_, {size.width * 0.5f, kFoamHeight})) {
        foam->setName("bottleparticle");
    }

    // Baked before the bottle is turned and shrunk below, so that the picture is upright and at
    // full size.
    bakedBottle_ = bakeBottle();
    if (bakedBottle_) wave_->setSlotTexture(kPingzi, bakedBottle_->getTexture(), false);
    // The slot is faded out because the real bottle layer rides in its place; update() goes on
    // using the slot's position.
    wave_->slotFadeOut(kPingzi, 0.01f);
    wave_->setCompleteListener([this](int track, int) { onWaveComplete(track); });
    wave_->playAnimation("aniStart", true, 0);
    bottleLayer_->setRotation(kDriftTurn);
    bottleLayer_->setScale(kDriftScale);

    paper_->saveCurrentPosition();
    // Saved first, then shifted, so that unrollLetter() can slide the paper back: from a place at
    // (500, 300) it waits at (425, 710). The drawing, as a child, goes along.
    paper_->setPosition(paper_->getPosition() + kPaperAway);
    if (RenderTexture* picture = bottleCommand->getRenderLetter()) {
        picture->removeFromParent();
        picture->setPosition(paper_->getContentSize().center());
        paper_->addChild(picture, kPictureZ);
    }
    scheduleUpdate();
}

RenderTexture* P009_Read::bakeBottle() const {
    const Size size = bottleLayer_->getContentSize();
    const Vec2 waiting = bottleLayer_->getPosition();
    RenderTexture* picture = paintOffScreen(size, [this, size] {
        // The bottle is already in the scene at its waiting place, so it sits in the middle of the
        // picture for this one visit only and is put back right after.
        bottleLayer_->setPosition(size.center());
        bottleLayer_->visit();
    });
    bottleLayer_->setPosition(waiting);
    if (picture) centerAt(*picture, {});
    return picture;
}

void P009_Read::update(float seconds) {
    KXLayer::update(seconds);
    if (bottleLayer_) bottleLayer_->setPosition(sceneJson_->convertToNodeSpace(wave_->getSlotWorldPosition(kPingzi)));
}

void P009_Read::onEnterTransitionDidFinish() {
    Common::sound.play(kSeaSound);
    PBase::onEnterTransitionDidFinish();
}

void P009_Read::onExit() {
    Common::sound.stop(kSeaSound);
    PBase::onExit();
}

void P009_Read::onGameIntoNormalState() {
    if (!bottleLayer_) {
        // Only a shortcut to this scene comes without the bottle scene's command: the shore stays empty, and earns
        // no stars, until the child goes home.
        logDebug("P009_Read", "no bottle came, so there is no letter to read");
        return;
    }
    Common::sound.play("P009:010");
    wave_->playAnimation("aniMove", false, 1);
    guestModel_->startPlayStandByAnimationSchedule(kStandbyInterval);
}

void P009_Read::onWaveComplete(int track) {
    // The listener is told of other tracks too, and aniStart loops on track 0, so the animation is
    // checked by name. Once aniIdle has replaced aniMove the check fails, and the bottle opens
    // only once.
    if (wave_->getAnimationName(track) != "aniMove") return;
    wave_->playAnimation("aniIdle", true, 1);
    if (Node* foam = bottleLayer_->getChildByName("bottleparticle")) foam->setVisible(false);
    onClickBottle(bottleLayer_, nullptr);
}

// ---- The bottle arrives ----

void P009_Read::onClickBottle(Node*, KXTouchEvent*) {
    bottleLayer_->setClickAble(false);
    // update() would set the position each frame and undo the move that follows.
    unscheduleUpdate();

    const Vec2 show = letterShow_->getPosition();
    const auto arrived = [this, show] {
        Common::sound.play("Common:015");
        PUtils::playParticle("magic.plist", sceneJson_, show);
    };
    const auto lidOff = [this] {
        Common::sound.play("P009:016");
        bottleLayer_->getChildByName("lid")->runAction(
            sequence(easeBackOut(moveBy(kLidUpSeconds, kLidUp)), easeBackIn(moveBy(kLidAwaySeconds, kLidAway))));
    };
    const auto letterOut = [this] {
        bottleLayer_->getChildByName("letter")->runAction(
            sequence(rotateTo(kLetterTurnSeconds, kLetterTurn), call([] { Common::sound.play("P009:015"); }),
                     easeBackIn(moveBy(kLetterJumpSeconds, kLetterJump))));
    };
    // Counted from here, the lid leaves at 0.5 s, the letter at 1 s, it lands from 1.9 s and
    // unrolls from 2.9 s. The waits must cover the moves begun inside: the letter's turn and jump
    // take 0.8 s of the 0.9, its landing 0.5 s of the 1. call(arrived) sits in the parallel part
    // and so fires as the move begins.
    bottleLayer_->runAction(sequence(parallel(moveTo(kArriveSeconds, show), rotateTo(kArriveSeconds, 0),
                                              scaleTo(kArriveSeconds, kShownScale), call(arrived)),
                                     call(lidOff), delay(0.5f), call(letterOut), delay(0.9f),
                                     call([this] { landLetter(); }), delay(1), call([this] { unrollLetter(); })));
}

void P009_Read::setNodeDrop(const char* name) {
    // The move is in the bottle's own space, which is scaled to 0.8 by now: 1200 down is 960 in
    // the layout. Names the bottle does not have are passed over.
    if (Node* node = bottleLayer_->getChildByName(name)) node->runAction(moveBy(kDropSeconds, kDrop));
}

void P009_Read::landLetter() {
    for (const char* name : {"ribbon", "bottleA_s", "bottleA", "bottleparticle"}) setNodeDrop(name);
    Node* letter = bottleLayer_->getChildByName("letter");
    if (!letter) return;
    // The letter changes parent but keeps its place on screen, so nothing jumps; from here its
    // position and scale count in the layout's space.
    PUtils::addKXChildToAnotherParent(letter, sceneJson_, letter->getWorldPosition(), kLetterZ);
    letter->setTag(kLetterTag);
    letter->runAction(
        parallel(rotateTo(kLandSeconds, 0), scaleTo(kLandSeconds, 1), moveTo(kLandSeconds, front_->getPosition())));
}

void P009_Read::unrollLetter() {
    Common::sound.play("P009:024");
    guestModel_->playBindSound(0);
    auto* letter = dynamic_cast<KXSkeletonAnimation*>(sceneJson_->getChildByTag(kLetterTag));
    if (letter) letter->playAnimationReverse("animation", true);
    // The paper's slide paces the unrolling: the letter's reversed animation loops until the sheet
    // is in place. The stars and the dialog hang on this callback, and come even if there is no
    // letter to animate.
    paper_->restoreSavedPosition(kUnrollSeconds, false, true, true, 0, [this] {
        if (auto* sheet = dynamic_cast<KXSkeletonAnimation*>(sceneJson_->getChildByTag(kLetterTag))) {
            sheet->stopAllAnimation();
        }
        setProgressStarNum(kReadStar, false, true);
        showStarDialog(kStarDialogWait);
    });
}

}  // namespace tavvy
