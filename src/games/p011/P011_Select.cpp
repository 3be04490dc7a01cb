/*
 * Builds the card menu from its layout, puts an animated princess where the layout's skeleton
 * stands, and turns a tap on either button into a change to the card game. initSceneJson does the
 * building and stops early when a button or the princess's place is missing; princessModel_ then
 * stays null, which onGameIntoNormalState checks. She is built hidden and appears once the scene
 * enters its normal state. A tap runs choose, which stops the chatter, disables the scene, plays
 * the effects and changes scene after a pause.
 */
#include "games/p011/P011_Select.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/states/GameState.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "world/characters/PrincessModel.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P011_Select>();

constexpr const char* kLayout = "game/json/p011_menu.json";
constexpr const char* kPrincessPlace = "TRSkeleton_1";
constexpr const char* kPopAnimation = "framepopAnimation";

constexpr const char* kInvitation = "P011:007";
constexpr const char* kChatter = "P011:023";
constexpr const char* kChosenSound = "Common:009";
constexpr float kInvitationDelay = 2;
constexpr float kChatterInterval = 15;

constexpr int kBounceRounds = 2;
constexpr float kBounceStepSeconds = 0.15f;
constexpr float kAdmireSeconds = 1;
constexpr const char* kChosenParticles = "particles/magic.plist";
constexpr int kParticleZ = 100;

const ModelBase::Names kStandbyAnimations = {"aniSmile", "aniHair", "aniWave",   "aniWow",   "aniLookup",
                                             "aniShake", "aniNod",  "aniClick1", "aniClick2"};
const ModelBase::Names kCheers = {"aniNod", "aniWow"};

struct Choice {
    const char* button;
    P011_Select::Level level;
};
// initSceneJson pairs buttons and levels by index in this table, so entry 1 gives the "hard"
// button level 1.
constexpr Choice kChoices[] = {{"easy", P011_Select::kEasy}, {"hard", P011_Select::kHard}};

}  // namespace

void P011_Select::asyncLoadSceneResource() { preloadLayout(kLayout); }

bool P011_Select::init() { return initWithLayout(kLayout); }

void P011_Select::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    RequiredNodes nodes(sceneJson_);
    KXButton* buttons[] = {nodes.get<KXButton>(kChoices[0].button), nodes.get<KXButton>(kChoices[1].button)};
    princessPlace_ = nodes.get<KXSkeletonAnimation>(kPrincessPlace);
    // The code below uses both buttons and the place without null checks, so it may run only when
    // all three were found.
    if (!nodes.allFound()) return;

    initModelTavro();
    princessModel_->setVisible(false);
    schedule(&P011_Select::updateTavroSound, kChatterInterval);
    for (int index = 0; index < 2; ++index) {
        KXButton* button = buttons[index];
        const Level level = kChoices[index].level;
        PUtils::playBubbleEffect(button);
        button->setOnClick([this, button, level](Node*, KXTouchEvent*) { choose(*button, level); });
    }
}

void P011_Select::initModelTavro() {
    princessModel_ = PrincessModel::create(true);
    princessModel_->setStandbyAnimation(kStandbyAnimations);
    princessModel_->startPlayStandByAnimationSchedule(kChatterInterval);
    princessModel_->setClickModelSound({kChatter});
    princessModel_->initModelClickEvent(ModelBase::kBodyRect);
    princessModel_->setplaySound(true);
    princessModel_->setSoundIsBindAni(true);
    // Position, scale and z-order come from the layout's skeleton, which is then hidden so that
    // two figures don't stand in one spot.
    princessModel_->setPosition(princessPlace_->getPosition());
    princessModel_->setScale(princessPlace_->getScale());
    sceneJson_->addChild(princessModel_, princessPlace_->getLocalZOrder());
    princessPlace_->setVisible(false);
    princessModel_->seekAnimation();
}

void P011_Select::updateTavroSound() { Common::sound.play(kChatter); }

void P011_Select::initGameState() { setGameState(PlayNpcAniState::create()); }

void P011_Select::onGameIntoNormalState() {
    if (!princessModel_) return;
    princessModel_->setVisible(true);
    sceneJson_->playAnimation(kPopAnimation, false, false);
    runActionDelay(kInvitationDelay, [] { Common::sound.play(kInvitation); });
}

void P011_Select::choose(KXButton& button, Level level) {
    // Stops the repeating chatter, which could otherwise start over the chosen sound while the
    // effects play.
    unschedule(&P011_Select::updateTavroSound);
    Common::sound.play(kChosenSound);
    // Comes before the effects, so that another tap during the pause doesn't choose a second time.
    setEnabled(false, true);
    const float bounce = PUtils::playItemBounceEffect(&button, kBounceRounds, kBounceStepSeconds);
    PUtils::playParticelFromNodeCenter(kChosenParticles, &button, kParticleZ);
    princessModel_->playAnimation(princessModel_->getRandomAnimalName(kCheers), false, ModelBase::kBodyTrack);
    // The wait is the bounce's length plus one second: a bounce of 0.6 seconds changes scene after
    // 1.6. The level is captured by value because this call has returned by then.
    button.runAction(sequence(delay(bounce + kAdmireSeconds),
                              call([level] { Loading::gotoScene(GameNumber::CardGame, static_cast<int>(level)); })));
}

}  // namespace tavvy
