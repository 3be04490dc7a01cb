/*
 * Runs the skewering round. It picks three targets from a table by the chosen candy kind, shows
 * the present one beside a countdown, and drives a Plate and a Stick from two timers: one asks the
 * plate for another marshmallow, the other has it test the stick's tip. The plate answers by
 * notification, "randomInt" for a right marshmallow and "randomSpr" for the last one of a target.
 * The first lowers the count; the second brings the next target after a delay, or ends the round
 * when none is left.
 */
#include "games/p006/P006_Poke.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Label.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/platform/KXUtils.h"
#include "games/p006/P006_Select.h"
#include "games/p006/Plate.h"
#include "games/p006/Stick.h"

namespace tavvy {
namespace {

const PLoader loader(P006_Poke::kNumber, &P006_Poke::createSceneNode, nullptr);

/// The three marshmallow numbers of each candy kind, in the order asked for.
constexpr int kTargets[P006_Select::kKindCount][P006_Poke::kTargetCount] = {
    {3, 4, 12}, {5, 11, 10}, {7, 8, 9}, {7, 13, 6}, {1, 11, 4}, {12, 4, 8}, {11, 13, 8},
};

/// Targets still to finish, and the next column of the table.
int targetLeft = P006_Poke::kTargetCount;
int targetIndex = 0;

constexpr const char* kFrame = "game/03_minigame/p006/frame.png";
constexpr const char* kTimesSign = "game/01_common/011.png";
constexpr const char* kFont = "fonts/numbers.fnt";
constexpr const char* kWelcomeVoice = "P006:009";
constexpr const char* kMotorSound = "P006:018";
constexpr const char* kStarsSound = "Common:023";
constexpr const char* kNewTargetParticles = "particles/magic.plist";
constexpr const char* kStarParticles = "yellowstar.plist";
constexpr const char* kSpawnKey = "createMar";
constexpr const char* kSkewerKey = "collidObj";

constexpr int kFrontZ = 100;
constexpr int kSparkleZ = 10;
constexpr int kStarGlobalZ = 250;
constexpr Vec2 kTargetOffset{-50, 0};
constexpr float kTargetScale = 0.8f;
constexpr Vec2 kSignOffset{75, -2};
constexpr float kSignScale = 2;
constexpr Vec2 kCountOffset{120, 8};
constexpr float kSpawnSeconds = 1;
constexpr float kNextTargetDelay = 1;
constexpr float kEndDelay = 1.5f;
constexpr float kAfterStars = 1;
constexpr int kStarsEarned = 2;

std::string pictureOf(int number) { return format("game/03_minigame/p006/ball/ball%03d.png", number); }

}  // namespace

// A failed setup still returns true. The scene then exists with plate_ null, and
// onEnterTransitionDidFinish takes that as the sign to start neither observers nor timers.
bool P006_Poke::init() {
    if (!PBase::init()) return false;
    // Both counters live at file level and outlast the scene, so without this a second visit would
    // begin where the last one stopped.
    targetLeft = kTargetCount;
    targetIndex = 0;
    initSceneJson(kLayout);
    executeCommand();
    if (!sceneJson_) return true;
    plate_ = Plate::create(sceneJson_, this);
    stick_ = Stick::create(sceneJson_, this);
    RequiredNodes nodes(sceneJson_);
    targetPlace_ = nodes.get<Node>("randomSpr");
    if (!plate_ || !stick_ || !nodes.allFound()) {
        logError("the skewering can't be set up from %s", kLayout);
        plate_ = nullptr;
        stick_ = nullptr;
        return true;
    }
    addChild(plate_);
    addChild(stick_);
    stick_->setPlate(plate_);

    if (KXSprite* frame = KXSprite::create(kFrame)) {
        frame->setPosition(targetPlace_->getPosition());
        sceneJson_->addChild(frame, kFrontZ);
    }
    // Needs plate_ and targetPlace_, and must come before the sign and the label, which are placed
    // from targetSprite_. Across, the picture sits at -50 from targetPlace_, the sign at -50 + 75
    // = 25 and the count at -50 + 120 = 70.
    createSpr();
    if (KXSprite* sign = KXSprite::create(kTimesSign)) {
        sign->setPosition(targetSprite_->getPosition() + kSignOffset);
        sign->setScale(kSignScale);
        sceneJson_->addChild(sign, kFrontZ);
    }
    countLabel_ = Label::create();
    countLabel_->setBMFontFilePath(kFont);
    countLabel_->setAnchorPoint({0, 0.5f});
    countLabel_->setPosition(targetSprite_->getPosition() + kCountOffset);
    sceneJson_->addChild(countLabel_, kFrontZ);
    showLeftCount();
    return true;
}

void P006_Poke::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    if (!plate_) return;
    NotificationCenter::instance().addObserver(this, "randomSpr", std::bind_front(&P006_Poke::randomSprite, this));
    NotificationCenter::instance().addObserver(this, "randomInt", std::bind_front(&P006_Poke::randomInt, this));
    Common::sound.play(kWelcomeVoice);
    Common::sound.play(kMotorSound);
    plate_->rotatePlate();
    schedule(
        kSpawnKey, [this](float) { plate_->createMarshmallow(); }, kSpawnSeconds);
    // One call deals with at most one marshmallow, as the plate returns after the first contact it
    // accepts.
    schedule(kSkewerKey, [this](float) { plate_->isStickCollidedWithMar(stick_); });
}

// The handlers are bound to this scene, so they must be gone before it is, or a later post would
// call into a dead object.
void P006_Poke::onExit() {
    PBase::onExit();
    NotificationCenter::instance().removeObserver(this, "randomSpr");
    NotificationCenter::instance().removeObserver(this, "randomInt");
}

// Kinds count from 1 and table rows from 0: kind 5 reads row 4 and asks for 1, then 11, then 4.
// The number is set before the plate is told of the new target.
void P006_Poke::createSpr() {
    if (targetIndex >= kTargetCount) return;
    const int kind = std::clamp(P006_Select::s_selectedMarType, 1, P006_Select::kKindCount);
    setRandomInt(kTargets[kind - 1][targetIndex++]);
    if (plate_) plate_->onTargetSet();
    targetSprite_ = KXSprite::createOrEmpty(pictureOf(targetNumber_));
    targetSprite_->setPosition(targetPlace_->getPosition() + kTargetOffset);
    targetSprite_->setScale(kTargetScale);
    sceneJson_->addChild(targetSprite_, kFrontZ);
}

void P006_Poke::showLeftCount() {
    if (countLabel_) countLabel_->setString(std::to_string(leftCount_));
}

// Comes for the first and second right marshmallow of a target, taking the count from 3 to 2 and
// then to 1; the third arrives as randomSprite.
void P006_Poke::randomInt(Ref*) {
    --leftCount_;
    showLeftCount();
}

// Of the three calls in a round, the first two leave targetLeft at 2 and 1 and bring a new target.
// The third makes it 0, so the label goes down to 0 and the round ends.
void P006_Poke::randomSprite(Ref*) {
    if (--targetLeft == 0) {
        --leftCount_;
        showLeftCount();
        gameOver();
        return;
    }
    // The old picture must leave the scene before createSpr overwrites the pointer to it, and the
    // particles come last because they belong to the new one.
    PUtils::delayPlayFunc(this, call([this] {
                              leftCount_ = kPerTarget;
                              showLeftCount();
                              targetSprite_->removeFromParent();
                              createSpr();
                              KXUtils::playParticle(kNewTargetParticles, targetSprite_, kSparkleZ, true, false,
                                                    targetSprite_->getAnchorPointInPoints());
                          }),
                          kNextTargetDelay);
}

// Both timers stop before the plate is emptied, so nothing spawns on it or tests it afterwards.
// With the star particles, the scene changes 1.5 + 1 = 2.5 seconds from here.
void P006_Poke::gameOver() {
    PUtils::unshceduleTimer(kSpawnKey, this);
    PUtils::unshceduleTimer(kSkewerKey, this);
    plate_->stopPlate();
    stick_->restoreZorder();
    setEnabled(false, true);
    runAction(sequence(delay(kEndDelay), call([this] { leave(); })));
}

void P006_Poke::leave() {
    Common::sound.play(kStarsSound);
    ParticleSystem* stars = PUtils::playParticelFromNodeCenter(kStarParticles, sceneJson_, kFrontZ);
    const auto onward = [this] {
        setProgressStarNum(kStarsEarned, true, true);
        setSaveStarCommand();
    };
    // The particles also carry the action that changes the scene, so without them the reward and
    // the change have to happen directly.
    if (!stars) {
        onward();
        Loading::gotoScene(GameNumber::CandyPick);
        return;
    }
    stars->setGlobalZOrder(kStarGlobalZ);
    stars->runAction(
        sequence(call(onward), delay(kAfterStars), call([] { Loading::gotoScene(GameNumber::CandyPick); })));
}

}  // namespace tavvy
