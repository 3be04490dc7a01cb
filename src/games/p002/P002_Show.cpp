/*
 * Puts the princess and up to three guests, all wearing the designed tail, into one scene and lets
 * the child bring guests in, move them and send them away. Loading takes the tail from the last
 * command and collects the places; then the characters are made and dressed, the princess enters,
 * and the picker follows. A tap or a drop on the picker leads through inviteGuest to showModel,
 * which assigns a place and makes the guest appear. freePlaces_ and each character's user ref
 * together record who is where, and takePlace and leavePlace keep the two in step.
 */
#include "games/p002/P002_Show.h"

#include <algorithm>

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/VisibleRect.h"
#include "app/states/GameState.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/platform/KXUtils.h"
#include "games/p002/Mermaid.h"
#include "ui/Placing.h"
#include "ui/picker/PickerSteps.h"
#include "ui/picker/ScrollLayer.h"
#include "ui/picker/SpecialCells.h"
#include "ui/stars/ProgressBar.h"
#include "ui/stars/Star.h"
#include "world/characters/PrincessModel.h"
#include "world/characters/TailParts.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P002_Show>();

constexpr const char* kPrincessLine = "P002:012";
constexpr const char* kGuestLine = "P002:013";
constexpr const char* kArrivalSound = "Common:013";
constexpr float kPrincessLineSeconds = 20;
constexpr float kGuestLineSeconds = 15;

/// The princess's comes first.
constexpr const char* kPlaceNames[] = {"tavro", "001", "002", "003"};
constexpr float kPlaceRadius = 100;
/// How far a mermaid's arms reach to her left, and her fin to her right with the picker beside it.
constexpr float kArmReach = 160;
constexpr float kFinAndPickerReach = 330;

constexpr GuestModelNo kGuests[] = {kFirstGirlModel, kSecondGirlModel, kThirdGirlModel};
constexpr float kFirstStandbySeconds = 4;
constexpr Vec2 kSwimAreaCorner{120, 80};
constexpr Size kSwimAreaMargins{210, 650};
constexpr int kDecorZ = 9;
constexpr int kArrivalBurstZ = 100;
constexpr int kDraggedGuestZ = 105;

constexpr float kPickerBuildWait = 0.2f;
constexpr float kPickerWait = 1.5f;
constexpr int kPickerZ = 10000;
constexpr int kCellTapGapMs = 500;
constexpr float kStarDialogWait = 1;

bool isPrincess(const ModelBase& model) { return model.getModelNo() == kPrincessModel; }
const char* lineOf(const ModelBase& model) { return isPrincess(model) ? kPrincessLine : kGuestLine; }
ScrollDiyItem* guestCell(Node* cell) { return static_cast<ScrollDiyItem*>(cell); }
// The cell's index goes straight into kGuests, so the picker's cells have to be the guests in this
// order, with indexes 0 to 2.
GuestModelNo guestOf(Node* cell) { return kGuests[guestCell(cell)->getItemIndex()]; }
// Null while a character has no place.
KXSkeletonAnimation* placeOf(const ModelBase& model) { return static_cast<KXSkeletonAnimation*>(model.getUserRef()); }

}  // namespace

void P002_Show::initSceneJson(const std::string& file) {
    // The base goes first, as initSkeletonV looks its places up in the scene's layout.
    PBase::initSceneJson(file);
    if (hasSceneArgument()) setProgressStarNum(sceneArgumentOr<ProgressStar>(0));
    // A command of another kind gives null, and addCharacter then skips the dressing.
    executeCommand(0, true, [this](GameCommand* last) { fishtail_ = dynamic_cast<FishtailCommand*>(last); });
    initSkeletonV();
}

void P002_Show::initGameState() { setGameState(PlayPartilceShowAniState::create()); }

void P002_Show::onGameIntoNormalState() {
    // showModel draws from freePlaces_ without checking that it is empty, which needs a place for
    // every character. If the layout lacks one, the scene stays without characters and picker.
    if (places_.size() < std::size(kPlaceNames)) return;
    createModel();
    // She goes first because she takes the front of freePlaces_, which is her own place only while
    // nobody has taken or left one.
    showModel(kPrincessModel, nullptr, nullptr);
    updateTavroSound();
    schedule(&P002_Show::updateTavroSound, kPrincessLineSeconds);
    schedule(&P002_Show::updatePrSound, kGuestLineSeconds);
    runActionDelay(kPickerBuildWait, [this] { beginGame(); });
}

void P002_Show::beginGame() {
    picker_ = addPicker(*sceneJson_, "P002_character_");
    picker_->setLocalZOrder(kPickerZ);
    registTouchEvent(picker_);
    picker_->show(kPickerWait);
}

void P002_Show::updateTavroSound() { Common::sound.play(kPrincessLine); }

// Stays silent while no guest is in the scene.
void P002_Show::updatePrSound() {
    const auto isIn = [this](GuestModelNo guest) { return characterOf(guest)->getModelIsMoveScene(); };
    if (std::ranges::any_of(kGuests, isIn)) Common::sound.play(kGuestLine);
}

void P002_Show::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    // Both lines repeat on a schedule and would otherwise go on under the star dialog.
    unschedule(&P002_Show::updateTavroSound);
    unschedule(&P002_Show::updatePrSound);
    showStarDialog(kStarDialogWait);
}

bool P002_Show::onSnapshotBefore() {
    setParticleButtonVisilbe(false);
    return PBase::onSnapshotBefore();
}

void P002_Show::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    // Hidden after the base call, so that it can't leave them showing. Either may be null.
    if (sceneStar_) sceneStar_->setVisible(false);
    if (progressBar_) progressBar_->setVisible(false);
    setParticleButtonVisilbe(true);
}

// ---- The characters ----

void P002_Show::createModel() {
    addCharacter(createMermaidPrincess());
    for (const GuestModelNo modelNo : kGuests) {
        GuestModel* guest = GuestModel::create(modelNo);
        turnIntoMermaid(*guest);
        guest->setStandbyAnimation({"aniMermaidsalute", "aniMermaidsmile"});
        addCharacter(guest);
    }
}

void P002_Show::addCharacter(ModelBase* model) {
    // The wait grows with the number of characters already added: 4, 5, 6 and 7 seconds, so the
    // four don't start moving in unison.
    model->startPlayStandByAnimationSchedule(kFirstStandbySeconds + static_cast<float>(characters_.size()));
    model->setClickModelSound({lineOf(*model)});
    model->setplaySound(true);
    model->setSoundIsBindAni(true);
    model->initMoveEvent();
    model->initModelClickEvent(ModelBase::kBodyRect);
    // The corner is converted from window to layout coordinates, and the size is the window less
    // the margins: 1334 by 750 leaves an area of 1124 by 100.
    model->setMoveAbleRect({sceneJson_->convertToNodeSpace(kSwimAreaCorner),
                            {winSize_.width - kSwimAreaMargins.width, winSize_.height - kSwimAreaMargins.height}});
    model->setModelTouchEndCallBack(std::bind_front(&P002_Show::onBobyTouchEnd, this));
    if (KXSkeletonAnimation* skeleton = model->getSkeleton(); skeleton && fishtail_) {
        initColor(skeleton);
        initPattern(skeleton);
        initBelt(skeleton);
        initFishtailDecor(skeleton);
        skeleton->update(0);
    }
    model->setVisible(false);
    // The front place lends only its layer here; showModel sets the final one. The list can't be
    // empty, as this runs before anybody takes a place.
    sceneJson_->addChild(model, freePlaces_.front()->getLocalZOrder());
    characters_.emplace_back(model);
}

void P002_Show::initColor(KXSkeletonAnimation* skeleton) const {
    paintTailBody(skeleton, fishtail_->getColorFileName());
    paintTailFins(skeleton, fishtail_->getColorFileName());
}

void P002_Show::initPattern(KXSkeletonAnimation* skeleton) const {
    paintTailPattern(skeleton, fishtail_->getPatternFileName());
}

void P002_Show::initBelt(KXSkeletonAnimation* skeleton) const {
    skeleton->setSlotTexture(kTailBelt, fishtail_->getBeltFileName());
}

// Each character gets sprites of her own, because a node can have only one parent. A free anchor
// becomes an empty sprite.
void P002_Show::initFishtailDecor(KXSkeletonAnimation* skeleton) const {
    for (const auto& node : fishtail_->decorations) {
        auto& anchor = static_cast<KXSprite&>(*node);
        KXSprite* decoration =
            holdsDecoration(anchor) ? KXSprite::createOrEmpty(anchor.getSpriteFileName()) : KXSprite::create();
        decoration->setScale(kTailDecorScale);
        skeleton->addChild(decoration, kDecorZ, anchor.getUserString());
        skeleton->bindNodeToBone(decoration, anchor.getUserString());
        // This runs once per character, so the command must keep its nodes alive after they have
        // left their parent. From the second character on there is no parent left to remove them
        // from.
        anchor.removeFromParent();
    }
}

// The number must belong to a character made by createModel, as there is no result for an unknown
// one.
ModelBase* P002_Show::characterOf(int modelNo) const {
    return *std::ranges::find_if(characters_, [=](const auto& model) { return model->getModelNo() == modelNo; });
}

void P002_Show::showModel(GuestModelNo modelNo, ScrollDiyItem* cell, Place* place) {
    ModelBase* model = characterOf(modelNo);
    // The princess gets the front place whatever the caller passes.
    if (isPrincess(*model)) place = freePlaces_.front();
    if (!place) place = PUtils::randomOf(freePlaces_);
    takePlace(*model, place);
    model->setPosition(place->getPosition());
    model->saveCurrentPosition();
    model->setScale(place->getScale());
    // Also undoes the raised layer that a guest has while being dragged.
    model->setLocalZOrder(place->getSavedZOrder());
    putModelIntoScene(model, cell);
}

void P002_Show::putModelIntoScene(ModelBase* model, ScrollDiyItem* cell) {
    Common::sound.play(kArrivalSound);
    // Ends what is left of a drag; a guest still following another node would not stay at her
    // place.
    model->stopAllActions();
    model->followNode(nullptr);
    model->setModelIsMoveScene(true);
    model->startPlayStandByAnimationSchedule(ModelBase::kStandbySeconds);
    model->setVisible(true);
    // The princess comes without a cell.
    if (cell) cell->setModelIntoMoveScene(true);
    if (!isPrincess(*model)) Common::sound.play(kGuestLine);
    PUtils::playParticelFromNodeCenter("character.plist", model, kArrivalBurstZ);
}

// Leaves the place occupied, so the caller has to call leavePlace as well. Unlike on arrival, the
// cell must not be null.
void P002_Show::removeModelFromScene(ModelBase* model, ScrollDiyItem* cell) {
    model->setModelIsMoveScene(false);
    cell->setModelIntoMoveScene(false);
    model->stopStandbyAnimationSchedule();
    model->setVisible(false);
}

// Only the record of places changes; the character stays where she was let go. Dropped 60 from her
// place with no free one near, she keeps it. Dropped 140 away, she gives it up and takes a free
// place within 100, or has none until she is moved again.
void P002_Show::onBobyTouchEnd(Node* node, KXTouchEvent*) {
    auto& model = static_cast<ModelBase&>(*node);
    const auto distanceTo = [&](const Place* place) {
        return place->getPositionWorld().distance(model.getPositionWorld());
    };
    Common::sound.play(lineOf(model));
    if (placeOf(model) && distanceTo(placeOf(model)) > kPlaceRadius) leavePlace(model);
    const auto near = std::ranges::find_if(places_, [&](Place* place) {
        return distanceTo(place) < kPlaceRadius && std::ranges::count(freePlaces_, place);
    });
    if (near != places_.end()) takePlace(model, *near);
}

// ---- Their places ----

void P002_Show::initSkeletonV() {
    RequiredNodes nodes(sceneJson_);
    for (const char* name : kPlaceNames) {
        Place* place = nodes.get<Place>(name);
        // A missing place is skipped here and makes onGameIntoNormalState stop later.
        if (!place) continue;
        places_.push_back(place);
        place->setUserTag(static_cast<float>(places_.size()));
        place->setVisible(false);
    }
    freePlaces_ = places_;
    // Has to happen before anybody enters, because showModel copies a place's position once.
    keepInView();
}

// The places suit a 16:9 window; on a narrower one the row closes up, so that each mermaid stays whole, clear of the
// picker and as far from the others as before in proportion.
void P002_Show::keepInView() {
    const float from = sceneJson_->convertToNodeSpace(VisibleRect::left()).x + kArmReach;
    // The maximum keeps the range from turning round in a very narrow window. With edges at 0 and
    // 1136 it is 160 to 806; with 0 and 400 the right end would be 70, so both ends become 160.
    const float to = std::max(from, sceneJson_->convertToNodeSpace(VisibleRect::right()).x - kFinAndPickerReach);
    std::vector<float> xs;
    for (const Place* place : places_) xs.push_back(place->getPositionX());
    const std::vector<float> fitted = fitBetween(xs, from, to);
    for (size_t i = 0; i < places_.size(); ++i) places_[i]->setPositionX(fitted[i]);
}

// Leaving first returns the old place to the list. If it is the same place, it is put back and
// erased again, so it is neither lost nor listed twice.
void P002_Show::takePlace(ModelBase& model, Place* place) {
    leavePlace(model);
    std::erase(freePlaces_, place);
    model.setUserRef(place);
}

// Clearing the user ref makes a second call harmless, as the place is returned once. It goes to
// the back, so the list loses its original order.
void P002_Show::leavePlace(ModelBase& model) {
    if (placeOf(model)) freePlaces_.push_back(placeOf(model));
    model.setUserRef(nullptr);
}

// ---- The picker ----

void P002_Show::registTouchEvent(ScrollLayer* picker) {
    picker->setClickScrollItemEvent(std::bind_front(&P002_Show::onClickScrollItem, this));
    picker->setScrollItemMovingCollisionEvent(std::bind_front(&P002_Show::onMovingCollision, this));
    picker->setScrollItemCollisonEndedEvent(std::bind_front(&P002_Show::onCollisionEnded, this));
    picker->setScrollDragOutInitNodeCallBack(std::bind_front(&P002_Show::onScrollDragOutInitNodeCallBack, this));
    replaceItemToDiyItem();
}

// The callbacks cast their cell to ScrollDiyItem unchecked, so the cells are replaced before the
// picker is shown. Reads picker_, which beginGame must have set by then.
void P002_Show::replaceItemToDiyItem() {
    for (int i = 0; i < picker_->getItemChildCount(); ++i) picker_->replaceCell<ScrollDiyItem>(i);
}

void P002_Show::onClickScrollItem(Node* cell, KXTouchEvent*) {
    // The key contains the cell's index, so a quick second tap on one guest is ignored while
    // another guest can be tapped at once.
    if (!KXUtils::canClick(format("item%03d", guestCell(cell)->getItemIndex()), kCellTapGapMs)) return;
    Common::sound.play(kButtonSound);
    ModelBase* guest = characterOf(guestOf(cell));
    // A tap works as a switch: it brings in a guest who is out and sends away one who is in.
    if (!guest->getModelIsMoveScene()) return inviteGuest(cell);
    removeModelFromScene(guest, guestCell(cell));
    leavePlace(*guest);
}

Node* P002_Show::onScrollDragOutInitNodeCallBack(Node* cell, KXTouchEvent*) {
    // The drop is good from the start: a failed one would leave the guest outside the scene for ever.
    guestCell(cell)->setMovingCollide(true);
    ModelBase* guest = characterOf(guestOf(cell));
    guest->setVisible(true);
    // The guest survives without a parent because characters_ still holds her.
    guest->removeFromParent(false);
    return guest;
}

bool P002_Show::onMovingCollision(Node* cell, KXTouchEvent*) {
    characterOf(guestOf(cell))->setLocalZOrder(kDraggedGuestZ);
    return true;
}

void P002_Show::onCollisionEnded(Node* cell, KXTouchEvent*) { inviteGuest(cell); }

// Taps and drops meet here. The next button appears with the first guest, so the child needn't
// invite them all.
void P002_Show::inviteGuest(Node* cell) {
    showModel(guestOf(cell), guestCell(cell), nullptr);
    endGame();
}

}  // namespace tavvy
