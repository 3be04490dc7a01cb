// The bottle scene's steps: the bottle, the letter going in, the ribbon and the hand-over.

#include "games/p009/P009_Bottle.h"

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/commands/CarryingCommands.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "ui/picker/ScrollLayer.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P009_Bottle>();

constexpr const char* kNextSound = "Common:005";
constexpr const char* kLidSound = "P009:016";
constexpr const char* kMouthSound = "P009:015";
constexpr const char* kLidClosedParticles = "bottle002.plist";

/// The rolled letter waits this far beyond the window's left edge.
constexpr float kLetterWaitX = -290;
constexpr float kLetterNotReady = -1;
constexpr float kLetterReady = 1;
/// The quickest finger step, in points, that flicks the letter.
constexpr float kFlickStep = 20;
/// Behind the layout, which keeps the picture alive and out of sight.
constexpr int kHiddenLetterZ = -100;
constexpr ProgressStar kLetterStar = 1;

constexpr float kLetterInSeconds = 0.5f;
constexpr Vec2 kLidUp{0, 160};
constexpr float kLidUpSeconds = 0.3f;
constexpr Vec2 kLidAside{135, 40};
constexpr float kLidAsideTurn = 20;
constexpr float kLidAsideSeconds = 0.5f;
constexpr float kFlightStepSeconds = 0.5f;
constexpr float kHintPause = 6;
constexpr int kLidParticleZ = 100;
constexpr int kPulsePauseMs = 1000;
constexpr float kPulsePause = 1.5f;

}  // namespace

bool P009_Bottle::init() {
    // initSceneJson sets the node pointers together or not at all, so testing letter_ answers for
    // the others too.
    if (!initWithLayout(kLayout) || !letter_) return false;
    setProgressStarNum(kLetterStar, false, false);
    initScrollLayer();
    executeCommand(0, true, [this](GameCommand* command) {
        auto* letterCommand = dynamic_cast<GameLetterCommand*>(command);
        if (!letterCommand || !letterCommand->getRenderLetter()) return;
        renderLetter_ = letterCommand->getRenderLetter();
        renderLetter_->removeFromParent();
        addChild(renderLetter_, kHiddenLetterZ);
    });
    return true;
}

// Looks every node up into locals and fills the fields only once all are found, so no method meets
// a half-filled set.
void P009_Bottle::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    RequiredNodes nodes(sceneJson_);
    KXSkeletonAnimation* letter = nodes.get<KXSkeletonAnimation>("letter");
    KXSprite* lid = nodes.get("lid");
    KXSprite* bottle = nodes.get("bottleA");
    KXSprite* bottleShadow = nodes.get("bottleA_s");
    const KXSprite* mouth = nodes.get("letterA");
    const KXSprite* inside = nodes.get("letterB");
    KXLayer* group = nodes.get<KXLayer>("bottlelayer");
    // Required but not kept in a field: each ribbon choice replaces this node, so a stored pointer
    // would go stale.
    nodes.get<KXSkeletonAnimation>("ribbon");
    if (!nodes.allFound()) return;

    letter_ = letter;
    lid_ = lid;
    bottle_ = bottle;
    bottleShadow_ = bottleShadow;
    mouth_ = mouth;
    inside_ = inside;
    bottleLayer_ = group;
    // Saved before the letter is moved off, since bringLetter slides it back to this place.
    letter_->saveCurrentProperties();
    letter_->setPositionX(letter_->getParent()->convertToNodeSpace({kLetterWaitX, 0}).x);
    letter_->setMoveAble(true);
    letter_->setUserTag(kLetterNotReady);
    letter_->noClickMoveEffect();
    letter_->setOnTouchAble([this](Node*, KXTouchEvent*) {
        stopMoveFingerTips();
        return true;
    });
    letter_->setOnWillMoveTo([this](Node* node, KXTouchEvent* event) { return onLetterWillMoveTo(node, event); });

    lid_->saveCurrentProperties();
    bottleLayer_->saveCurrentProperties();
    bottleLayer_->noClickMoveEffect();
    bottleLayer_->setOnClick([this](Node* node, KXTouchEvent* event) { onClickBottleLayer(node, event); });
    for (KXSprite* part : {bottle_, bottleShadow_}) part->saveCurrentProperties();
}

void P009_Bottle::onGameIntoNormalState() {
    if (!scrollLayer_) return;
    scrollLayer_->show(0.5f, ScrollLayer::kRestingOffset);
    Common::sound.play("P009:008");
}

// ---- The bottle ----

void P009_Bottle::resetBottleItemPosition(ScrollItem* cell) {
    // Items count from 0 and the layout's places from 1, so item 0 reads bottle001, ribbon001,
    // lid001, letterB001 and letterA001.
    const int number = cell->getItemIndex() + 1;
    resetItemPosition(number, "bottleA", "bottle");
    for (const char* name : {"ribbon", "lid", "letterB", "letterA"}) resetItemPosition(number, name, name);
    bottleShadow_->setPosition(bottle_->getPosition());
    onClickBottleLayer(bottleLayer_, nullptr);
}

void P009_Bottle::resetItemPosition(int number, const char* name, const char* prefix) {
    RequiredNodes nodes(sceneJson_);
    Node* node = nodes.get<Node>(name);
    const Node* place = nodes.get<Node>(format("%s%03d", prefix, number));
    if (!nodes.allFound()) return;
    node->setPosition(place->getPosition());
    node->setRotation(place->getRotation());
    node->setScale(place->getScaleX(), place->getScaleY());
    // closeLid brings the lid back to its saved position; without this it would land where it sat
    // for the layout or an earlier bottle.
    KXBase::convertToKXBase(node)->saveCurrentPosition();
}

void P009_Bottle::onClickBottleLayer(Node* node, KXTouchEvent*) {
    if (!KXUtils::canClick("clickbottle", kPulsePauseMs)) return;
    Common::sound.play("P009:014");
    // While the letter goes in, only the bottle and its shadow pulse, leaving bottleLayer_'s own
    // scale alone; in the other steps the given node pulses whole.
    if (step_ != kLetterGoesIn) return PUtils::playNodeScaleAni(node, 1, kPulsePause);
    for (KXSprite* part : {bottle_, bottleShadow_}) PUtils::playNodeScaleAni(part, 1, kPulsePause);
}

// ---- The letter goes in ----

void P009_Bottle::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    // During kLetterGoesIn neither line acts. For the ribbon, bringLetter has hidden the button
    // and onClickRibbonScrollItem shows it again, so the bottle waits for a ribbon.
    if (step_ == kChoosingBottle) return bringLetter();
    if (step_ == kChoosingRibbon && isNextButtonShown()) sendBottle();
}

void P009_Bottle::bringLetter() {
    hideNextButton();
    scrollLayer_->setEnabled(false, true);
    scrollLayer_->moveOutSideScene(0, false);
    // Set before the letter arrives, so another click on the next button can't bring it a second
    // time.
    step_ = kLetterGoesIn;
    Common::sound.play(kNextSound);
    letter_->restoreSavedPosition(kLetterInSeconds, false, true, true, 0, [this] { takeLidOff(); });
}

void P009_Bottle::takeLidOff() {
    Common::sound.play(kLidSound);
    const auto ready = [this] {
        letter_->setUserTag(kLetterReady);
        const Vec2 mouth = bottle_->getWorldPosition() + Vec2{0, bottle_->getContentSize().height * 0.5f};
        startPlayFingerAndDelayForever(letter_->getWorldPosition(), mouth, kHintPause);
    };
    lid_->runAction(sequence(moveBy(kLidUpSeconds, kLidUp),
                             parallel(moveBy(kLidAsideSeconds, kLidAside), rotateBy(kLidAsideSeconds, kLidAsideTurn)),
                             call(ready)));
}

// Returns false on every path, so the finger never carries the letter; the drag is read only as a
// flick. worldDelta.x is one step's movement: a step of 25 to the right passes, while exactly 20,
// or many steps of 5, don't.
bool P009_Bottle::onLetterWillMoveTo(Node*, KXTouchEvent* event) {
    if (letter_->getUserTag() != kLetterReady || event->worldDelta.x <= kFlickStep) return false;
    stopMoveFingerTips();
    letter_->setMoveAble(false);
    // Back to not ready before the flight begins, so a further step of the same drag can't start a
    // second one.
    letter_->setUserTag(kLetterNotReady);

    // From the mouth on, the letter is ordered one below the lid, so that the lid closes over it.
    const auto passMouth = [this] {
        letter_->setLocalZOrder(lid_->getLocalZOrder() - 1);
        Common::sound.play(kMouthSound);
    };
    // Three stretches of 0.5 seconds: to the mouth while turning, on to the inside while scaling,
    // then the final turn; closeLid follows after 1.5 seconds. The positions of mouth_ and inside_
    // are used unconverted, so they must be in the same space as the letter's.
    letter_->runAction(sequence(
        parallel(moveTo(kFlightStepSeconds, mouth_->getPosition()),
                 rotateTo(kFlightStepSeconds, mouth_->getRotation())),
        call(passMouth),
        parallel(moveTo(kFlightStepSeconds, inside_->getPosition()), scaleTo(kFlightStepSeconds, inside_->getScaleX())),
        rotateTo(kFlightStepSeconds, inside_->getRotation()), call([this] { closeLid(); })));
    return false;
}

void P009_Bottle::closeLid() {
    // The lid first returns to 160 points above its place, then drops straight down, 0.6 seconds
    // in all. Its turn ends with the first 0.3, before the drop.
    lid_->runAction(
        parallel(sequence(moveTo(kLidUpSeconds, lid_->getSavedPosition() + kLidUp),
                          moveTo(kLidUpSeconds, lid_->getSavedPosition()), call([] { Common::sound.play(kLidSound); })),
                 rotateTo(kLidUpSeconds, lid_->getSavedRotation())));
    step_ = kChoosingRibbon;
    PUtils::playParticle(kLidClosedParticles, bottle_, bottle_->getContentSize().center(), kLidParticleZ);

    // scrollLayer_ pointed at the bottle picker until now. The ribbon picker takes over while the
    // lid is still closing.
    scrollLayer_ = addScrollLayer("P009_ribbon_");
    scrollLayer_->setClickScrollItemEvent(std::bind_front(&P009_Bottle::onClickRibbonScrollItem, this));
    scrollLayer_->setScrollItemCollisonEndedEvent(std::bind_front(&P009_Bottle::onRibbonCollisionEnded, this));
    scrollLayer_->show(0.7f, ScrollLayer::kRestingOffset);
}

void P009_Bottle::sendBottle() {
    GameBottleCommand* command = GameBottleCommand::create();
    // A pulse may have left the group at another scale, and this very layer is handed on.
    bottleLayer_->restoreSavedScale(0);
    command->setBottleLayer(bottleLayer_);
    if (renderLetter_) command->setRenderLetter(renderLetter_);
    GameManager::getInstance()->pushGameCommandIntoGame(command, true, 0);
    Loading::gotoScene(GameNumber::LetterRead);
}

}  // namespace tavvy
