/*
 * Shows the spa terrace, where characters lie on three loungers and a tap on one leads to a
 * treatment. A first visit goes through mats, decorations and guests, with a picker for each. A
 * tap fills a GameSelect command with the terrace's layers, the seats and the treatments done, and
 * pushes it to the game manager ahead of a delayed switch of scene. A return visit takes such a
 * command, finds its nodes in the terrace it carries and seats the characters again. Two flags
 * guard this: playable_ says that the nodes were found, guestsReady_ that a tap may choose.
 */
#include "games/p008/P008_Select.h"

#include <algorithm>

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/VisibleRect.h"
#include "app/commands/CarryingCommands.h"
#include "app/states/GameState.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/platform/KXUtils.h"
#include "games/p008/Spa.h"
#include "ui/picker/ScrollLayer.h"
#include "ui/picker/SpecialCells.h"
#include "world/characters/GuestModel.h"
#include "world/characters/PrincessModel.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P008_Select>();

constexpr const char* kWelcomeVoice = "P008:007";
constexpr const char* kTapSound = "Common:009";
constexpr const char* kTreatedSound = "Common:023";
constexpr const char* kTapParticles = "particles/defaultParticle.plist";
constexpr const char* kTreatedParticles = "particles/008done.plist";
constexpr const char* kIconFolder = "game/03_minigame/p008/";

constexpr int kDecorationLayerZ = 10;
constexpr int kTapParticlesZ = 100;
/// From a character's root to the middle of her bubble.
constexpr Vec2 kBubbleOffset{160, 620};
constexpr float kLeaveAfter = 3;
constexpr float kMarkerBlinkSeconds = 2;
constexpr float kStarDialogWait = 1;
/// The guest lounger that lies right of this is the third.
constexpr float kRightLoungerX = 650;
/// The layout's loungers fit a 4:3 window; on a wider one the outer two stand out by up to this much each, so that
/// each one's bubble keeps clear of the next character's head.
constexpr float kMostSpread = 100;
constexpr float kNarrowestWidth = kDesignSize.height * 4 / 3;

std::string numbered(const char* prefix, int n) { return KXUtils::stringAddInt(prefix, n, 1); }

// Every number but the stone and face games gets the cream icon, kNoGame included.
const char* iconOfGame(int game) {
    switch (game) {
        case P008_Select::kStoneGame: return "stoneIcon.png";
        case P008_Select::kFaceGame: return "faceIcon.png";
        default: return "suncreamIcon.png";
    }
}

int gameOf(const Node* node) {
    // The game is kept in the user tag, which is set from a float, hence the cast. The const_cast
    // serves only the lookup; the node isn't changed.
    const KXBase* base = KXBase::convertToKXBase(const_cast<Node*>(node));
    return base ? static_cast<int>(base->getUserTag()) : P008_Select::kNoGame;
}

}  // namespace

P008_Select::P008_Select() : nextSeatTag_(KXUtils::randomInt(2)) {}

P008_Select::~P008_Select() = default;

void P008_Select::initGameState() {
    if (isReturnVisit()) {
        setGameState(PlayInitAniState::create());
    } else {
        setGameState(PlayNpcAniState::create());
    }
}

void P008_Select::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    if (!sceneJson_) return;
    if (isReturnVisit()) {
        executeCommand(0, true, [this](GameCommand* command) {
            // A command of another type gives null here, and playable_ then stays false, which
            // tells the later methods that no terrace was rebuilt.
            command_ = dynamic_cast<GameSelect*>(command);
            // The command has put the terrace it carries into the layout.
            if (!command_) return;
            playable_ = findNodes();
            if (!playable_) return;
            layBodiesOnLoungers();
            initCommandJson();
        });
        return;
    }
    playable_ = findNodes();
    if (!playable_) return;
    // Spread first: layBodiesOnLoungers takes its x from the markers, so the other order would
    // leave the outer bodies behind.
    spreadLoungers();
    layBodiesOnLoungers();
    initBoby();
    initMat();
    initDecor();
    // Hidden until onGameIntoNormalState, which shows the outer two markers and the middle mat.
    for (KXSprite* seat : seats_) seat->setVisible(false);
    matPlaces_[1]->setVisible(false);
}

// The markers and mats are looked up among the children of "layer", which may have come from an earlier visit.
bool P008_Select::findNodes() {
    RequiredNodes nodes(sceneJson_);
    layer_ = nodes.get<KXLayer>("layer");
    decoLayer_ = nodes.get<KXLayer>("deco_layer");
    backdrop_ = nodes.get<Node>("bg001");
    // The four lists share one index: entry n - 1 belongs to the nodes numbered n.
    for (int n = 1; n <= kLoungerCount; ++n) {
        bodies_.push_back(nodes.get<Node>(numbered("boby00", n)));
        seats_.emplace_back(nodes.child(layer_.get(), numbered("tips_00", n)));
        matPlaces_.push_back(nodes.child(layer_.get(), numbered("mat00", n)));
        loungers_.push_back(nodes.child(layer_.get(), numbered("lounger00", n)));
    }
    return nodes.allFound();
}

// The terrace moves with its loungers when it goes on to a later visit, so this is done on the first one alone.
void P008_Select::spreadLoungers() {
    // Half the extra width goes to each side. If the 4:3 width is 1024, a window of 1124 gives 50,
    // one of 1424 gives 200 and is held to 100, and a narrower one falls below 0 and is held to 0.
    const float spread = std::clamp((visibleSize_.width - kNarrowestWidth) / 2, 0.f, kMostSpread);
    for (const int lounger : {0, 2}) {
        // Minus the spread for lounger 0 and plus for lounger 2. Mat, marker and icon move by the
        // same amount, so they keep their places relative to the lounger.
        const float by = static_cast<float>(lounger - 1) * spread;
        for (Node* node : {static_cast<Node*>(loungers_[lounger]), static_cast<Node*>(matPlaces_[lounger]),
                           static_cast<Node*>(seats_[lounger].get()), terraceIcon(lounger)}) {
            if (node) node->setPositionX(node->getPositionX() + by);
        }
    }
}

void P008_Select::layBodiesOnLoungers() {
    for (int lounger = 0; lounger < kLoungerCount; ++lounger) {
        Node* body = bodies_[lounger];
        // Goes through world space, because body and marker may have different parents. Only x is
        // taken over; the height stays the layout's.
        body->setPositionX(body->getParent()->convertToNodeSpace(seats_[lounger]->getWorldPosition()).x);
    }
}

// An icon is optional: without it a lounger's game counts as done only when it is chosen.
Node* P008_Select::terraceIcon(int lounger) const {
    // A return visit asks for icons even when findNodes never ran, so layer_ may be null here.
    return layer_ ? layer_->getChildByName(format("miniGameIcon_00%d", lounger + 1)) : nullptr;
}

void P008_Select::onGameIntoNormalState() {
    if (models_[0]) models_[0]->setVisible(true);
    if (!isReturnVisit()) {
        // Without its terrace the scene has nothing to offer but the way home.
        if (!playable_) return;
        for (int lounger : {0, 2}) {
            seats_[lounger]->setVisible(true);
            seats_[lounger]->runAction(repeatForever(blink(kMarkerBlinkSeconds, 1)));
        }
        matPlaces_[1]->setVisible(true);
        Common::sound.play(kWelcomeVoice);
        startGame(EgameStep::Mats);
        return;
    }
    // The treatments done so far count even when the terrace can't be rebuilt.
    endGame();
    guestsReady_ = command_ && playable_;
    for (int lounger = 0; lounger < kLoungerCount; ++lounger) {
        // Opacity hides the icon but leaves its visible flag alone, because fillCommand reads that
        // flag as the record of a finished treatment.
        if (Node* icon = terraceIcon(lounger)) icon->setOpacity(0);
    }
    if (!command_) return;
    int done = 0;
    for (const bool seatDone : command_->seatDone) done += seatDone ? 1 : 0;
    const bool withEffects = command_->getIsStarAction();
    // Three treatments give three stars, one or two give two, and none leaves the stars as they
    // are.
    if (done == kLoungerCount) {
        setProgressStarNum(3, withEffects, withEffects);
    } else if (done > 0) {
        setProgressStarNum(2, withEffects, withEffects);
    }
}

void P008_Select::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    setEnabled(false, true);
    startGame(spa::nextStep(step_));
    hideNextButton();
}

void P008_Select::startGame(EgameStep step) {
    step_ = step;
    if (step == EgameStep::End) return showStarDialog(kStarDialogWait, GAME_NUMBER_SELF);
    // Every picker is hidden first, so that only the one for the new step comes up. Any of them
    // may be null.
    for (ScrollLayer* picker : {matPicker_, decoPicker_, guestPicker_}) {
        if (picker) picker->hide(0.5f, false);
    }
    if (step == EgameStep::Mats) {
        registTouchEvent(matPicker_);
        showPicker(matPicker_, matPlaces_[KXUtils::randomInt(kLoungerCount)]);
    } else if (step == EgameStep::Decorations) {
        if (matPicker_) matPicker_->moveOutSideScene(0.5f, false);
        initImage();
        updateImage();
        registTouchEvent(decoPicker_);
        showPicker(decoPicker_, decoLayer_->getChildByName("deco008"));
    } else if (step == EgameStep::Guests) {
        freezeDecorations();
        if (decoPicker_) decoPicker_->moveOutSideScene(0.5f, false);
        registTouchEvent(guestPicker_);
        replaceItemToDiyItem();
        showPicker(guestPicker_, nullptr);
    }
}

void P008_Select::endGame() {
    // The next button advances from step_, so a return visit goes on from the point where a first
    // one has its guests.
    step_ = EgameStep::Guests;
    showNextButton(true, 0, true);
}

// ---- The characters ----

ModelBase* P008_Select::initCharas(int modelNo) {
    ModelBase* character = nullptr;
    if (modelNo == kPrincessModel) {
        PrincessModel* princess = PrincessModel::create(true);
        princess->setStandbyAnimation({"aniSmile", "aniHair", "aniWave", "aniWow", "aniLookup", "aniShake"});
        princess->seekAnimation();
        character = princess;
    } else {
        character = GuestModel::create(modelNo, true);
        character->setStandbyAnimation({"aniSmile", "aniWryneck", "aniShake", "aniNod", "aniClick", "aniSalute"});
    }
    character->startPlayStandByAnimationSchedule(spa::kStandbySeconds);
    character->initModelClickEvent(ModelBase::kBodyRect);
    character->setplaySound(true);
    character->setSoundIsBindAni(true);
    // The node tag holds the model number, the user tag the game. fillCommand saves the node tag
    // as the seat's model, and initCommandJson passes it back to initCharas on the next visit.
    character->setTag(modelNo);
    character->setScale(kCharacterScale);
    return character;
}

void P008_Select::showBubbleTip(ModelBase* character, float wait) {
    // Read now and not after the wait, so the character's user tag must hold its game before this
    // is called.
    const std::string icon = std::string(kIconFolder) + iconOfGame(gameOf(character));
    const Vec2 root = character->getSkeleton() ? character->getSkeleton()->getPosition() : character->getMiddlePoint();
    // The character may be gone when the wait is over or the bubble is tapped, so both callbacks
    // hold it weakly and test it first.
    const WeakPtr<ModelBase> weak(character);
    runActionDelay(wait, [this, weak, icon, root] {
        if (!weak) return;
        // The last argument undoes the character's own scale: at 0.5 the bubble gets 2, and 0.5 x
        // 2 = 1.
        weak->showModelBubble(root + kBubbleOffset, icon, 1 / weak->getScale());
        if (KXSprite* bubble = weak->getBubbleSprite()) {
            bubble->setClickAble(true);
            bubble->setOnClick([this, weak](Node*, KXTouchEvent* event) {
                if (weak) registTouchEventModel(weak.get(), event);
            });
        }
    });
}

void P008_Select::removeModelFromScene(ModelBase* character, ScrollDiyItem* cell) {
    if (!character) return;
    character->setModelIsMoveScene(false);
    if (cell) cell->setModelIntoMoveScene(false);
    character->stopStandbyAnimationSchedule();
    character->setVisible(false);
    character->removeFromParent(false);
}

// ---- A tap on someone lying on a lounger ----

void P008_Select::registTouchEventModel(Node* node, KXTouchEvent*) {
    ModelBase* character = dynamic_cast<ModelBase*>(node);
    // The tap may come from the skeleton, whose user ref leads back to the character.
    if (auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(node))
        character = dynamic_cast<ModelBase*>(skeleton->getUserRef());
    if (!character || !guestsReady_) return;
    // One tap decides; the scene waits for the switch without taking more.
    guestsReady_ = false;
    hideNextButton();

    for (ModelBase* seated : seatedModels_) seated->setEnabled(false, true);
    Common::sound.play(kTapSound);
    KXUtils::playParticle(kTapParticles, character, kTapParticlesZ, true, true);
    if (!command_) {
        for (int tag = kSeatTagBase; tag < kSeatTagBase + static_cast<int>(seats_.size()); ++tag) {
            if (sceneJson_->getChildByTag(tag)) sceneJson_->removeChildByTag(tag);
        }
    }
    const int game = gameOf(character);
    // This only schedules the switch, kLeaveAfter from now, so the command below is pushed before
    // the next scene is asked for.
    leaveFor(*character, game);

    const RefPtr<GameSelect> command = GameSelect::create();
    fillCommand(*command, game);
    GameManager::getInstance()->pushGameCommandIntoGame(command.get(), true, 0);
}

void P008_Select::leaveFor(ModelBase& character, int game) {
    if (game == kFaceGame) {
        return runActionDelay(kLeaveAfter, [] { Loading::gotoScene(GameNumber::SpaFace); });
    }
    // The character's user ref is its marker, whose tag is kSeatTagBase plus the lounger:
    // kSeatTagBase + 2 gives lounger 2. The face game above returns earlier, as it is given no
    // mat.
    const auto* marker = dynamic_cast<const Node*>(character.getUserRef());
    const int lounger = marker ? marker->getTag() - kSeatTagBase : kNoGame;
    if (lounger < 0 || lounger >= kLoungerCount) return logError("The tapped character lies on no lounger");
    KXSprite* mat = matPlaces_[lounger];
    // The mat takes the character along to the treatment. The argument built from it is captured
    // by value, since it is used after this method has returned.
    mat->setUserRef(&character);
    const spa::MatArgument argument(mat);
    if (game == kStoneGame) {
        runActionDelay(kLeaveAfter, [argument] { Loading::gotoScene(GameNumber::SpaStone, argument); });
    } else if (game == kCreamGame) {
        runActionDelay(kLeaveAfter, [argument] { Loading::gotoScene(GameNumber::SpaTool, argument); });
    }
}

void P008_Select::fillCommand(GameSelect& command, int game) const {
    command.setSelectLayer(layer_.get());
    command.setDecoLayer(decoLayer_.get());
    for (int lounger = 0; lounger < kLoungerCount; ++lounger) {
        // A return visit hands on the seats it was given; a first one reads the games from the
        // markers.
        if (command_) {
            command.seatTags[lounger] = command_->seatTags[lounger];
            command.seatModels[lounger] = command_->seatModels[lounger];
        } else {
            command.seatTags[lounger] = gameOf(seats_[lounger].get());
        }
        Node* icon = terraceIcon(lounger);
        const bool chosen = command.seatTags[lounger] == game;
        // Done means chosen now or shown as done by the icon. Making the icon visible writes this
        // into the layer that travels with the command, so the next visit's choice still counts
        // it.
        command.seatDone[lounger] = chosen || (icon && icon->isVisible());
        if (command.seatDone[lounger] && icon) icon->setVisible(true);
        if (chosen) command.setMatIndex(lounger);
    }
    if (command_ || seatedModels_.size() < kLoungerCount) return;
    // The first one seated has the middle. The guests may lie either way round, so the first
    // guest's marker decides: at x 800, above 650, that guest gets seat 2 and the other seat 0; at
    // 200 it is the reverse.
    command.seatModels[1] = seatedModels_[0]->getTag();
    const auto* firstGuestMarker = dynamic_cast<const Node*>(seatedModels_[1]->getUserRef());
    const bool firstOnTheRight = firstGuestMarker && firstGuestMarker->getPositionX() > kRightLoungerX;
    command.seatModels[firstOnTheRight ? 2 : 0] = seatedModels_[1]->getTag();
    command.seatModels[firstOnTheRight ? 0 : 2] = seatedModels_[2]->getTag();
}

// ---- The terrace rebuilt after a treatment ----

void P008_Select::initCommandJson() {
    if (Node* decorations = command_->getDecoLayer()) decorations->setLocalZOrder(kDecorationLayerZ);
    for (int lounger = 0; lounger < kLoungerCount; ++lounger) {
        const int n = lounger + 1;
        Node* body = bodies_[lounger];
        KXSprite* marker = seats_[lounger];
        // A negative model marks a seat without a character. It is skipped with its layout body
        // left as it is, and the others are still built.
        if (command_->seatModels[lounger] < 0) {
            logError("Nobody came back to lounger %d", n);
            continue;
        }
        body->setVisible(false);
        ModelBase* character = initCharas(command_->seatModels[lounger]);
        models_[lounger] = character;
        // The tags and the user ref come before the bubble and the click callback: showBubbleTip
        // reads the game from the user tag, and leaveFor finds the lounger through the marker.
        character->setUserTag(static_cast<float>(command_->seatTags[lounger]));
        marker->setTag(lounger + kSeatTagBase);
        character->setUserRef(marker);
        showBubbleTip(character, 0);
        character->setClickModelEndCallBack(std::bind_front(&P008_Select::registTouchEventModel, this));
        character->setPosition(body->getPosition());
        sceneJson_->addChild(character, body->getLocalZOrder(), format("modeBase00%d", n));
        // The mat index is the lounger that fillCommand noted as chosen, so the sound and
        // particles go to that one alone.
        if (lounger != command_->getMatIndex()) continue;
        logDebug("spa", "matIndex:%d", lounger);
        Common::sound.play(kTreatedSound);
        KXUtils::playParticle(kTreatedParticles, sceneJson_, character->getLocalZOrder() + 1, true, false,
                              matPlaces_[lounger]->getPosition());
    }
}

}  // namespace tavvy
