/*
 * Brings dancers and a painted fan together on one stage, with a picker from which guests enter
 * and leave. While the scene is set up, the picker comes first, then the guests and the princess,
 * and then the last command is asked for the fan, whose picture becomes a texture in each rig.
 * Guests are kept in guests_ by picker cell index, so a cell finds its guest by number alone. A
 * click and a drag both end in putModelIntoScene, and a click on a cell whose guest is present
 * sends that guest away. The guest and its cell each carry an "in the scene" flag, and the two
 * change together.
 */
#include "games/p003/P003_Show.h"

#include <algorithm>
#include <array>

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/VisibleRect.h"
#include "app/commands/CarryingCommands.h"
#include "app/states/GameState.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/platform/KXUtils.h"
#include "games/p003/DinetteLayer.h"
#include "ui/Placing.h"
#include "ui/picker/PickerSteps.h"
#include "ui/picker/ScrollLayer.h"
#include "ui/picker/SpecialCells.h"
#include "ui/stars/ProgressBar.h"
#include "ui/stars/Star.h"
#include "world/characters/GuestModel.h"
#include "world/characters/PrincessModel.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P003_Show>();

constexpr const char* kLayout = "game/json/p003_show.json";
constexpr std::array kSkeletons = {PrincessModel::kSkeleton, "game/skeleton/fguest/fguest",
                                   "game/skeleton/mguest/mguest", "game/skeleton/dodo/dodo"};
/// In the picker's order.
constexpr std::array kGuests = {kFirstGirlModel, kSecondGirlModel, kThirdGirlModel,
                                kSisterModel,    kFirstBoyModel,   kSecondBoyModel};
/// By the buttons' tags.
constexpr std::array<float, 4> kParticleEffects = {0, 2, 3, 5};

constexpr const char* kPrincessVoice = "P003:009";
constexpr const char* kGuestVoice = "P003:010";
constexpr const char* kMermaidFlutter = "aniMermaidFan1";

constexpr Size kFanPictureSize{900, 700};
constexpr int kFanPictureZ = -10;
constexpr const char* kFanSlot = "sz";

/// The rigs are as tall as the window. Tavvy on her podium is drawn larger than her guests on the deck, whose heads
/// stay below her face.
constexpr float kPrincessScale = 0.72f;
constexpr float kGuestScale = 0.6f;
constexpr Vec2 kGuestInset{120, 20};
/// How far a guest's fan reaches to her left, and her right side with the picker beside it.
constexpr float kFanReach = 150;
constexpr float kPickerReach = 230;
// Taken from the window's size to give the area where a guest may be moved. In an unscaled layout
// that area starts 120 from the left and is the window's width less 210, so it ends 90 short of
// the right edge. Its top is 20 + height - 250, which is 230 below the window's top.
constexpr Size kGuestMargin{210, 250};
constexpr float kGuestStandbySeconds = 6;
/// From her feet.
constexpr Rect kPrincessTouchRect{-135, 0, 280, 580};
constexpr Vec2 kPrincessInset{110, 20};
constexpr Size kPrincessMargin{180, 230};

constexpr int kCellGapMilliseconds = 500;
constexpr int kEntranceParticleZ = 100;
constexpr float kStarShowWait = 1;

// Animation names are built from the prefix: "aniFan" gives the idle "aniFanidle" and the standby
// dances "aniFan1" to "aniFan3". The idle is only stored here; playIdle starts it later.
void teachFanDance(ModelBase& model, const std::string& dance, const char* voice) {
    model.setPlayNameWithChannel1(dance + "idle");
    model.setStandbyAnimation({dance + "1", dance + "2", dance + "3"});
    model.setStandbySound({voice});
    model.setClickModelSound({voice});
}

/// A hand shows the fan so small that the full picture's patterns would shimmer.
RenderTexture* halved(RenderTexture* picture) {
    // Null passes through, so a failed first painting ends as a null fanPicture_, which receiveFan
    // checks.
    if (!picture) return nullptr;
    // 900 x 700 becomes 450 x 350. The picture, scaled by half and centred at (225, 175), fills
    // the new one exactly.
    const Size size = kFanPictureSize * 0.5f;
    picture->setScale(0.5f);
    picture->setPosition(size.center());
    return paintOffScreen(size, [picture] { picture->visit(); });
}

// For the fan dancers the name is the one stored by teachFanDance; the boys keep the one their
// model came with.
void playIdle(ModelBase& model) { model.playAnimation(model.getPlayNameWithChannel1(), true); }

}  // namespace

void P003_Show::asyncLoadSceneResource() {
    preloadLayout(kLayout);
    for (const char* skeleton : kSkeletons) preloadSkeleton(skeleton);
}

bool P003_Show::init() {
    // Returning here leaves picker_ and princess_ null, which is why later methods test picker_
    // before they use either.
    if (!initWithLayout(kLayout) || !sceneJson_) return false;
    initScrollLayer();
    // Must come before the command is asked for its fan, because receiveFan dereferences princess_
    // and walks guests_.
    initCharas();
    executeCommand(0, true, [this](GameCommand* last) {
        // Both casts have to succeed. After any other kind of command no fan is received and the
        // rigs keep the texture they have in the slot.
        const auto* handOver = dynamic_cast<DinetteCommand*>(last);
        if (auto* fan = handOver ? dynamic_cast<DinetteLayer*>(handOver->getDinetteNode()) : nullptr) receiveFan(*fan);
    });
    return true;
}

void P003_Show::initGameState() {
    setGameState(PlayPartilceShowAniState::create());
    for (const auto& button : particleButtonLayer_->getKXChildren()) {
        // The button's own tag is an index into the table, so tag 2 gets effect 3. Tags must lie
        // between 0 and 3, since at() throws for anything else.
        button->setUserTag(kParticleEffects.at(button->nodeInstance()->getTag()));
    }
}

void P003_Show::onGameIntoNormalState() {
    // One test covers both pointers, because princess_ is set in the same run of init as picker_.
    if (!picker_) return;
    picker_->show(0);
    princess_->playBindSound(0);
}

void P003_Show::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    showStarDialog(kStarShowWait);
}

bool P003_Show::onSnapshotBefore() {
    const bool allowed = PBase::onSnapshotBefore();
    setParticleButtonVisilbe(false);
    return allowed;
}

void P003_Show::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    // Done after the base call, so that these two end up hidden whatever it did with them.
    if (progressBar_) progressBar_->setVisible(false);
    if (sceneStar_) sceneStar_->setVisible(false);
    setParticleButtonVisilbe(true);
}

void P003_Show::onExit() {
    PBase::onExit();
    // Those outside the scene were taken out with their timers and actions paused, and those still hold them.
    for (ModelBase* guest : guests_) guest->cleanup();
    // Gives up the references that kept guests alive while they had no parent.
    guests_.clear();
}

// ---- The cast ----

void P003_Show::initCharas() {
    // The order has to match the picker's cells, because guestOf uses the cell's index to look a
    // guest up. None of the guests joins the scene here; guests_ alone holds them until they are
    // brought in.
    for (const GuestModelNo number : kGuests) {
        GuestModel* guest = GuestModel::create(number, false);
        initCharacter(*guest, kGuestScale, kGuestInset, kGuestMargin);
        if (number == kFirstBoyModel || number == kSecondBoyModel) {
            guest->setStandbyAnimation({"aniSalute", "aniSmile", "aniNod", "aniShake", "aniClick", "aniWryneck"});
        } else {
            teachFanDance(*guest, "aniFan", kGuestVoice);
        }
        guests_.emplace_back(guest);
    }
    initPrincess();
}

void P003_Show::initPrincess() {
    PrincessModel* princess = PrincessModel::create();
    princess_ = princess;
    // In the fish tail the first dance is "aniMermaidFan1", the same animation that receiveFan
    // uses to settle her.
    teachFanDance(*princess, PrincessModel::isPrincessDressedFishTail() ? "aniMermaidFan" : "aniFan", kPrincessVoice);
    princess->setplaySound(true);
    // Her own version would swap the fan dances for her usual mermaid gestures.
    princess->ModelBase::startPlayStandByAnimationSchedule(ModelBase::kStandbySeconds);
    initCharacter(*princess, kPrincessScale, kPrincessInset, kPrincessMargin);
    // The rectangle is shifted by the middle of her content size, so it reaches from 135 left of
    // that point to 145 right of it and 580 up.
    princess->setCustomizeTouchRect(
        {princess->getContentSize().center() + kPrincessTouchRect.origin, kPrincessTouchRect.size});
    sceneJson_->replaceSubNode("tavro", princess, true);
    princess->playPrincessIdleAni();
    princess->update(0);
}

void P003_Show::initCharacter(ModelBase& model, float scale, Vec2 inset, Size margin) {
    // The size goes on the skeleton and not on the model, because putModelIntoScene sets the
    // model's own scale to 1 and would otherwise undo it.
    if (Node* body = model.getSkeleton()) body->setScale(scale);
    model.initMoveEvent();
    model.initModelClickEvent(ModelBase::kBodyRect);
    model.setModelTouchEndCallBack(std::bind_front(&P003_Show::onModelTouchEndCallBack, this));
    model.setMoveAbleRect(
        {sceneJson_->convertToNodeSpace(inset), {winSize_.width - margin.width, winSize_.height - margin.height}});
}

// ---- The fan ----

void P003_Show::receiveFan(DinetteLayer& fan) {
    fan.getPendSkeleton()->setVisible(false);
    // The fan is turned upside down and centred at (450, 350), the middle of the picture, just
    // before it is painted.
    fan.setRotation(kHalfTurn);
    fan.setPosition(kFanPictureSize.center());
    fanPicture_ = halved(paintOffScreen(kFanPictureSize, [&fan] { fan.visit(); }));
    if (!fanPicture_) return;
    fanPicture_->setVisible(false);
    // An invisible child is never drawn. It is added so that the scene keeps the picture, and with
    // it the texture that the rigs show, alive.
    addChild(fanPicture_, kFanPictureZ);

    setSkeletonSlotTexture(*princess_);
    if (KXSkeletonAnimation* body = princess_->getSkeleton(); body && PrincessModel::isPrincessDressedFishTail()) {
        // Jumps to the last frame of a dance that does not loop, so she does not flutter through
        // it on receiving the fan.
        const TrackEntryPtr flutter = body->playAnimation(kMermaidFlutter, false, ModelBase::kBodyTrack);
        if (flutter) body->seekAnimation(flutter, flutter->endTime);
    }
    for (ModelBase* guest : guests_) setSkeletonSlotTexture(*guest);
}

void P003_Show::setSkeletonSlotTexture(ModelBase& model) const {
    // Needs a picture, so call it only after receiveFan has found fanPicture_ to be non-null.
    if (KXSkeletonAnimation* body = model.getSkeleton()) body->setSlotTexture(kFanSlot, fanPicture_->getTexture());
}

// ---- The guest picker ----

void P003_Show::initScrollLayer() {
    // Adapts methods that take a ScrollDiyItem to the picker's callbacks, and passes on whatever
    // they return: a bool, a node or nothing. The static cast relies on replaceItemToDiyItem
    // having turned each cell into that type before an event arrives.
    const auto withCell = [this](auto rule) {
        return [this, rule](Node* cell, KXTouchEvent*) { return (this->*rule)(*static_cast<ScrollDiyItem*>(cell)); };
    };
    picker_ = addPicker(*sceneJson_, "P003_chara_");
    picker_->setScrollItemTouchAbleEvent(withCell(&P003_Show::isCellFree));
    picker_->setClickScrollItemEvent(withCell(&P003_Show::onClickScrollItem));
    picker_->setScrollDragOutInitNodeCallBack(withCell(&P003_Show::onScrollDragOutInitNodeCallBack));
    picker_->setScrollItemMovingCollisionEvent(withCell(&P003_Show::onMovingCollision));
    picker_->setScrollItemCollisonEndedEvent(withCell(&P003_Show::onCollisionEnded));
    picker_->initItemSelectFromIndex(0);
    replaceItemToDiyItem();
}

void P003_Show::replaceItemToDiyItem() {
    for (int i = 0; i < picker_->getItemChildCount(); ++i) picker_->replaceCell<ScrollDiyItem>(i);
}

// The index is not checked, so the picker must have no more cells than guests_ has entries.
ModelBase& P003_Show::guestOf(const ScrollDiyItem& cell) const { return *guests_[cell.getItemIndex()]; }

// Not while its guest is flying back to it after a bad drop.
bool P003_Show::isCellFree(ScrollDiyItem& cell) {
    const ModelBase& guest = guestOf(cell);
    // A guest is flagged when in the scene and has no parent when at home. One that has a parent
    // but no flag is between the two, and its cell stays blocked.
    return guest.getModelIsMoveScene() || !guest.getParent();
}

void P003_Show::onClickScrollItem(ScrollDiyItem& cell) {
    // The key contains the cell's index, so the half-second pause holds back repeated clicks on
    // one cell but not a click on its neighbour.
    if (!KXUtils::canClick(format("item%03d", cell.getItemIndex()), kCellGapMilliseconds)) return;
    ModelBase& guest = guestOf(cell);
    if (guest.getModelIsMoveScene()) return removeModelFromScene(guest, cell);
    guest.setPosition(entranceFor(guest));
    sceneJson_->addChild(&guest);
    putModelIntoScene(guest, cell);
}

Vec2 P003_Show::entranceFor(const ModelBase& guest) const {
    // Newcomers stand on the lower edge of the area in which they may be moved.
    const float floor = guest.getMoveAbleRect().origin.y;
    RequiredNodes nodes(sceneJson_);
    const Node* left = nodes.get<Node>("left");
    const Node* right = nodes.get<Node>("right");
    if (!nodes.allFound()) return {sceneJson_->getContentSize().width / 2, floor};

    // The marks suit the widest window; on a narrower one a newcomer's fan must stay in view and clear of the picker.
    const float from =
        std::max(left->getPositionX(), sceneJson_->convertToNodeSpace(VisibleRect::left()).x + kFanReach);
    // With marks at 100 and 1200 and visible edges at 0 and 1136, "from" is 150 and "to" is 906.
    // The outer max keeps "to" from falling below "from", so randomInt never gets a negative range
    // on a very narrow window.
    const float to = std::max(
        from, std::min(right->getPositionX(), sceneJson_->convertToNodeSpace(VisibleRect::right()).x - kPickerReach));
    return {from + static_cast<float>(KXUtils::randomInt(static_cast<int>(to - from))), floor};
}

Node* P003_Show::onScrollDragOutInitNodeCallBack(ScrollDiyItem& cell) {
    // The guest itself is dragged, not a copy, so it has to be dancing before it leaves the cell.
    playIdle(guestOf(cell));
    return &guestOf(cell);
}

bool P003_Show::onMovingCollision(ScrollDiyItem& cell) {
    const ModelBase& guest = guestOf(cell);
    // The guest's position must be inside the same area that limits its later moves, or the drop
    // does not count.
    return guest.getMoveAbleRect().containsPoint(guest.getPosition());
}

void P003_Show::onCollisionEnded(ScrollDiyItem& cell) {
    takeDragObject(cell);
    putModelIntoScene(guestOf(cell), cell);
}

void P003_Show::putModelIntoScene(ModelBase& model, ScrollDiyItem& cell) {
    Common::sound.play(kPutDownSound);
    // Actions left from the drag or flight have to end before the scale is reset, or they could go
    // on changing it.
    model.stopAllActions();
    model.setScale(1);
    // This flag and the cell's below must agree; removeModelFromScene clears both.
    model.setModelIsMoveScene(true);
    model.startPlayStandByAnimationSchedule(kGuestStandbySeconds);
    bringToFront(model);
    cell.setModelIntoMoveScene(true);
    model.playBindSound(0);
    playIdle(model);
    showNextButton(true, 0, false);
    PUtils::playParticelFromNodeCenter("character.plist", &model, kEntranceParticleZ);
}

void P003_Show::removeModelFromScene(ModelBase& model, ScrollDiyItem& cell) {
    model.setModelIsMoveScene(false);
    cell.setModelIntoMoveScene(false);
    // The guest is removed without cleanup, so a schedule left running would only be paused and
    // would resume on the next entrance.
    model.stopStandbyAnimationSchedule();
    // False keeps the guest's handlers for its next entrance. guests_ keeps the guest itself
    // alive.
    model.removeFromParent(false);
}

}  // namespace tavvy
