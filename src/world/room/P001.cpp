/*
 * Builds the dress-up room around its layout and lets the child pan it. init() checks the layout's
 * nodes first, then adds the princess and the picker, so the later callbacks can take a null
 * picker_ as the sign of an incomplete room. onGameIntoNormalState() shows the room's width and
 * then opens the wardrobe. A tap on a menu fills the picker with either dress-up cells or pet
 * cells, and openPart() tells the shared callbacks which of the two they are dealing with.
 */
#include "world/room/P001.h"

#include <array>

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "games/p012/AnimalLayer.h"
#include "ui/dialogs/TipDialog.h"
#include "ui/picker/ScrollDoubleLayer.h"
#include "world/Fling.h"
#include "world/characters/PrincessModel.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P001>();

constexpr const char* kLayout = "game/json/p001.json";
constexpr const char* kNoShoesTip = "game/json/noshoe.json";
constexpr const char* kPrincessPlace = "tavro";
constexpr const char* kToys[] = {"bg_001b", "bg_001c"};
constexpr int kToyHopRounds = 2;
constexpr int kClothesOnRail = 6;

constexpr const char* kWelcomeSound = "P001:003";
constexpr const char* kChatSound = "P001:004";
constexpr const char* kRustleSound = "P001:002";

// Menus are numbered from 0 and the pets come last, at 8, which makes nine: eight parts of the
// outfit and the pets.
constexpr int kMenuCount = P001::kPetsMenu + 1;
constexpr int kPickerZ = 600;
// How far beyond the window's right edge the picker is placed. The same number also lowers it from
// mid-height.
constexpr float kPickerParking = 300;
constexpr float kPickerWait = 0.5f;

/// A room that is wider than the window by less than this stays where it is.
constexpr float kShortestPan = 100;
constexpr float kTourWait = 1;
constexpr float kTourSeconds = 0.8f;
constexpr float kTourEndInset = 25;
constexpr float kRestLeftOfCenter = 30;
constexpr int kPanGapMs = 500;
constexpr float kFlingInset = 80;
constexpr float kFlingSeconds = 0.5f;

/// Each list rolls into view once in a run of the game.
std::array<bool, ScrollBase::kCategoryCount> scrollInsToPlay{true, true, true, true, true, true,
                                                             true, true, true, true, true};

// The turns are relative and add up to zero: 10, 0, -10 and back to 0 degrees. The node ends at
// the angle it started from, so it can be shaken again and again without drifting.
ActionPtr shake() {
    constexpr float kBeat = 0.15f;
    constexpr float kDegrees = 10;
    return sequence(rotateBy(kBeat, kDegrees), rotateBy(kBeat, -kDegrees), rotateBy(kBeat, -kDegrees),
                    rotateBy(kBeat, kDegrees));
}

}  // namespace

void P001::asyncLoadSceneResource() {
    preloadLayout(kLayout);
    preloadSkeleton(PrincessModel::kSkeleton);
}

bool P001::init() {
    if (!initWithLayout(kLayout)) return false;
    drawOnWholePixels();
    RequiredNodes nodes(sceneJson_);
    // The result is dropped on purpose: asking here makes allFound() cover the princess's place
    // too, which initModel() looks up again for itself.
    nodes.get<Node>(kPrincessPlace);
    auto* floor = nodes.get<KXLayer>("layer");
    if (!nodes.allFound()) return false;
    petFloor_ = floor;
    initModel();
    initScrollLayer();
    return true;
}

void P001::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    if (!sceneJson_) return;
    // The part of the layout that the window cannot show. With the anchor at the lower left
    // corner, x = 0 shows the room's left end and x = -slack its right end. A layout 1500 wide in
    // a window of 1100 has a slack of 400 and starts centred at -200.
    const float slack = sceneJson_->getContentSize().width - winSize_.width;
    sceneJson_->setAnchorPoint({});
    sceneJson_->setPosition(-slack / 2, 0);
    sceneJson_->setMoveAble(true);
    sceneJson_->setHorizontalMove(true);
    sceneJson_->setVerticalMove(false);
    sceneJson_->noClickMoveEffect();
    // Holds the positions that the layer may take, from -slack to 0, not an area of the screen.
    // onGameIntoNormalState() reads the slack back from its width.
    sceneJson_->setMoveAbleRect({-slack, 0, slack, winSize_.height});
    sceneJson_->setOnTouchAble(std::bind_front(&P001::onScnenJsonTouchAble, this));
    sceneJson_->setOnWillMoveTo(onSceneWillMoveTo);
    sceneJson_->setOnTouchEnded(std::bind_front(&P001::onSceneJsonTouchEnded, this));
    sceneJson_->playAllAnimation(false, true);
}

// She takes her position, scale and z order from a node of the layout, so moving that node in the
// layout moves her.
void P001::initModel() {
    RequiredNodes nodes(sceneJson_);
    const Node* place = nodes.get<Node>(kPrincessPlace);
    if (!place) return;
    princess_ = PrincessModel::create();
    princess_->setPosition(place->getPosition());
    princess_->setScale(place->getScale());
    princess_->initModelClickEvent(ModelBase::kBodyRect);
    sceneJson_->addChild(princess_, place->getLocalZOrder());
    resetPrincessAnimation();
    princess_->startPlayStandByAnimationSchedule(ModelBase::kStandbySeconds);
    princess_->setStandbySound({kChatSound});
    princess_->setClickModelSound({kChatSound});
}

// Has to run again whenever her dress or tail changes, since a tail needs its own standby and idle
// animations.
void P001::resetPrincessAnimation() {
    if (PrincessModel::isPrincessDressedFishTail()) {
        princess_->setStandbyAnimation(PrincessModel::mermaidAnimations());
        princess_->setPlayNameWithChannel1(PrincessModel::kMermaidIdleAnimation);
    } else {
        princess_->setStandbyAnimation(PrincessModel::standingAnimations());
        princess_->setPlayNameWithChannel1(PrincessModel::kIdleAnimation);
    }
    princess_->setplaySound(true);
}

void P001::initScrollLayer() {
    // Binds a member function to this room and leaves its arguments to the caller. The result
    // holds a plain `this`, so it must not be called once the room is gone.
    const auto handler = [this](auto method) { return std::bind_front(method, this); };
    picker_ = ScrollDoubleLayer::create("P001_left_", kMenuCount, scrollInsToPlay);
    picker_->setClickMenuScrollItemEvent(handler(&P001::onClickMenuScrollItemCallBack));
    picker_->setCheckClickMenuUsableEvent(handler(&P001::onCheckClickMenuItem));
    picker_->setClickScrollItemEvent(handler(&P001::onClickScrollItemCallBack));
    picker_->setScrollItemMovingCollisionEvent(handler(&P001::onScrollItemMovingCollision));
    picker_->setScrollItemCollisonEndedEvent(handler(&P001::onScrollItemCollisonEnded));
    picker_->setFailedSelectItemEvent(handler(&P001::onScrollItemDropFailed));
    picker_->setClickCancelItemEvent(handler(&P001::onClickCancelItemCallBack));
    picker_->setScrollDragOutInitNodeCallBack(handler(&P001::onScrollDragOutCallBack));
    picker_->setAutoDealCancel({kPetsMenu});
    picker_->setStackMaxNum(kMostPets);
    picker_->setPosition(winSize_.width + kPickerParking, winSize_.height / 2 - kPickerParking);
    addChild(picker_, kPickerZ);
}

// A look along the room, to show that there is more of it, and back to Tavvy.
void P001::onGameIntoNormalState() {
    // Without a picker init() has given up, and there is nothing to show.
    if (!picker_) return;
    Common::sound.play(kWelcomeSound);
    // Dragging is off during the tour, or the finger and the moves would both set the layer's
    // position. A room with too little slack returns below with dragging still off.
    sceneJson_->setMoveAble(false);
    const float slack = sceneJson_->getMoveAbleRect().size.width;
    if (slack < kShortestPan) return openWardrobe();

    // With a slack of 400 the layer goes to -375, just short of its right end at -400, and then
    // back to -230, which is 30 to the left of the centred -200. Only then do the picker and
    // dragging come into play.
    sceneJson_->runAction(sequence(delay(kTourWait), moveTo(kTourSeconds, {kTourEndInset - slack, 0}),
                                   moveTo(kTourSeconds, {-slack / 2 - kRestLeftOfCenter, 0}), call([this] {
                                       openWardrobe();
                                       sceneJson_->setMoveAble(true);
                                   })));
}

// Both ways out of onGameIntoNormalState() lead here. The toys get their tap handlers only now, so
// they do not answer during the tour.
void P001::openWardrobe() {
    initEvent();
    picker_->show(kPickerWait);
    sceneJson_->playAllAnimation(false, true);
}

void P001::initEvent() {
    RequiredNodes nodes(sceneJson_);
    for (const char* name : kToys) {
        KXSprite* toy = nodes.get(name);
        // A layout without this toy only loses its hop; the other toy is still set up.
        if (!toy) continue;
        toy->noClickMoveEffect();
        toy->saveCurrentProperties();
        toy->setOnClick([](Node* node, KXTouchEvent*) { PUtils::playNodeJumpEffect(node, kToyHopRounds); });
    }
}

// Decides whether a touch may take hold of the room. An accepted touch stops a fling that is still
// running, which would otherwise pull against the finger; a refused one leaves it alone.
bool P001::onScnenJsonTouchAble(Node* room, KXTouchEvent*) {
    if (!KXUtils::canClick("movescene", kPanGapMs)) return false;
    room->stopActionByTag(kFlingTag);
    return true;
}

void P001::onSceneJsonTouchEnded(Node* room, KXTouchEvent* event) {
    const std::optional<float> distance = flingDistance(event);
    // The second test keeps a touch that ends during the tour from starting a fling against it.
    if (!distance || !sceneJson_->isMoveAble()) return;
    const Rect& range = sceneJson_->getMoveAbleRect();
    Vec2 target = room->getPosition() + Vec2{*distance, 0};
    // A fling that would reach an end stops 80 inside it instead. In a range of -400 to 0, a
    // target of -470 becomes -320. With a slack of 100 or more the corrected value stays below the
    // maximum, so the next test leaves it as it is.
    if (target.x <= range.getMinX()) target.x = range.getMinX() + kFlingInset;
    if (target.x >= range.getMaxX()) target.x = range.getMaxX() - kFlingInset;
    // The second move goes nowhere: it holds the room at its target for another half second, under
    // the same tag, so the next accepted touch ends both.
    room->runAction(sequence(easeSineOut(moveTo(kFlingSeconds, target)), moveTo(kFlingSeconds, target)), kFlingTag);
}

void P001::onClickCloth(Node* cloth, KXTouchEvent*) {
    if (!picker_) return;
    if (picker_->getLayerStatus() == ScrollLayerStatus::Hidden) picker_->show(0);
    cloth->runAction(shake());
    RequiredNodes nodes(sceneJson_);
    // The tapped piece shakes at once and the others after a random wait of up to about a second,
    // so that they do not swing in step. Numbers without a node are passed over.
    for (int number = 1; number <= kClothesOnRail; ++number) {
        Node* other = nodes.get(format("%03d", number));
        const float wait = static_cast<float>(KXUtils::randomInt(100)) / 100;
        if (other && other != cloth) other->runAction(sequence(delay(wait), shake()));
    }
    Common::sound.play(kRustleSound);
}

// An empty openPart() compares unequal to Shoes, so the argument is false only while the shoes
// menu is open, the one menu that hides the banner.
void P001::onSnapshotClosed() { _onSnapshotClosed(openPart() != MakeItemType::Shoes); }

std::optional<MakeItemType> P001::openPart() const {
    const int menu = picker_ ? picker_->getPreSelectMenuIndex() : ScrollBase::kNoSelection;
    // The pets menu must be sorted out before the cast: its number, 8, is one past the last row of
    // the table in wardrobeOf().
    if (menu == ScrollBase::kNoSelection || menu == kPetsMenu) return std::nullopt;
    return static_cast<MakeItemType>(menu);
}

// Shoes cannot be chosen while she wears a tail, so their menu stays shut and a tip says why.
bool P001::onCheckClickMenuItem(Node* menuCell, KXTouchEvent*) {
    const bool isShoes = static_cast<ScrollItem*>(menuCell)->getItemIndex() == static_cast<int>(MakeItemType::Shoes);
    if (!isShoes || !PrincessModel::isPrincessDressedFishTail()) return true;
    showTip(kNoShoesTip);
    return false;
}

void P001::onClickMenuScrollItemCallBack(Node*, KXTouchEvent*) {
    const auto part = openPart();
    if (part) {
        // The cells are replaced first, because the highlight belongs on one of the new cells.
        replaceItemToDressUpItem(*part);
        initScrollLayerSelectedIndex();
    } else {
        replaceItemToPetItem();
    }
    // The banner would cover her feet.
    if (part == MakeItemType::Shoes) {
        KXUtils::hideAds();
    } else {
        Common::showAds(false);
    }
}

Node* P001::onScrollDragOutCallBack(Node* node, KXTouchEvent*) {
    const auto& cell = static_cast<const ScrollItem&>(*node);
    // In the pets menu the finger carries a real animal, which can then stay on the floor.
    if (!openPart()) return createPet(cell);
    // A tail's own picture is the flat skin of a mesh.
    return openPart() == MakeItemType::Tail ? KXSprite::create(cell.getItemIconFile()) : nullptr;
}

void P001::showTip(const std::string& layoutFile) {
    // If no dialog can be made the tip is left out, but the callers refuse the tap all the same.
    if (TipDialog* tip = TipDialog::create(layoutFile)) tip->popUp();
}

}  // namespace tavvy
