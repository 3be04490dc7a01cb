/*
 * Runs two choices in one scene: first a net, then a decoration for it. Both pickers share the
 * same click, collision and drop handlers, and the current step decides whether an item replaces
 * the net or becomes its decoration. The choices are kept in static numbers counted from 1, which
 * outlive the scene. The next button first swaps the pickers and, on its second accepted click,
 * leaves for the pond.
 */
#include "games/p010/P010_Deco.h"

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/VisibleRect.h"
#include "app/commands/GameStarCommand.h"
#include "app/states/GameState.h"
#include "engine/actions/Actions.h"
#include "engine/io/Settings.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXActions.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "ui/picker/PickerSteps.h"
#include "ui/picker/ScrollItem.h"
#include "ui/picker/ScrollLayer.h"

namespace tavvy {
namespace {

/// The registry makes the scene without a preload.
const PLoader loader(P010_Deco::kNumber, &P010_Deco::createSceneNode, nullptr);

constexpr const char* kLayout = "game/json/p010_diy.json";
constexpr const char* kFirstNet = "game/03_minigame/p010/tool001.png";
constexpr const char* kNetSound = "P010:018";
constexpr const char* kFirstDecorationVoice = "P010:007";

enum ZOrder { kNetZ = 100, kDecorationZ = 100, kParticleZ = 100, kNetPickerZ = 100, kDecorationPickerZ = 600 };

constexpr int kPickerClickMs = 1000;
constexpr int kNetClickMs = 1000;
constexpr int kNextClickMs = 2500;
// Also sets the fallback start in init: 700 / 2 = 350 below the bottom edge, from where the rise
// ends 350 above it.
constexpr float kNetRise = 700;
constexpr float kNetRiseSeconds = 0.5f;
constexpr float kPickerInset = 65;
constexpr float kPickerWait = 1.5f;
constexpr float kLeaveWait = 1.5f;
constexpr float kGlideSeconds = 0.2f;
constexpr float kPopPause = 1.5f;
constexpr float kDecorationTilt = -30;
constexpr float kRockDegrees = 10;
/// The first net's hoop lies farther to the left of its picture.
constexpr Vec2 kFirstNetShift{42, 14};
/// Where the picker waits, from the middle of the window's right edge.
constexpr Vec2 kPickerWaiting{300, -300};
constexpr ProgressStar kDecoratedStar = 1;

/// Reset with every visit: the first decoration of each visit has its voice.
bool s_isFirstDeco = true;

// The cast is unchecked, so the pickers' handlers must be given nothing but ScrollItem nodes.
ScrollItem& asCell(Node* node) { return *static_cast<ScrollItem*>(node); }

}  // namespace

bool P010_Deco::init() {
    if (!PBase::init()) return false;
    s_isFirstDeco = true;
    // A visit that chooses no decoration must not show the one of an earlier visit.
    decoIndex = kNoDecoration;
    initSceneJson(kLayout);
    if (!sceneJson_) return true;
    initScrollLayer();

    KXSprite* net = KXSprite::create(kFirstNet, true);
    // An empty node stands in for a picture that can't be loaded, so that the code below has a net
    // to place and measure from.
    netNode_ = net ? static_cast<Node*>(net) : Node::create();
    RequiredNodes nodes(sceneJson_);
    Node* start = nodes.get<Node>("catcher");
    const Vec2 below = start ? PUtils::getPositionWorld(start) : VisibleRect::bottom() - Vec2{0, kNetRise / 2};
    PUtils::addKXChildToAnotherParent(netNode_, sceneJson_, below, kNetZ);
    if (Node* place = nodes.get<Node>("pos")) {
        // Needs the net in its final parent but not yet risen: the conversion uses the net's
        // current place, and after the rise the same mark would come out lower in the net's space.
        const Vec2 inNet = netNode_->convertToNodeSpace(PUtils::getPositionWorld(place));
        Settings::instance().setFloat("x", inNet.x);
        Settings::instance().setFloat("y", inNet.y);
    }
    return true;
}

void P010_Deco::initGameState() { setGameState(PlayNpcAniState::create()); }

void P010_Deco::initScrollLayer() {
    scrollLayer_ = makePicker("P010_tool_", kNetPickerZ);
    // Index 0 is the picker's entry for tool 1, the picture that init puts on show.
    scrollLayer_->initItemSelectFromIndex(0);
}

ScrollLayer* P010_Deco::makePicker(const std::string& keyPrefix, int z) {
    ScrollLayer* picker = ScrollLayer::create(keyPrefix, ScrollDragDir::Left, true, true);
    picker->setClickScrollItemEvent(std::bind_front(&P010_Deco::onClickItem, this));
    picker->setScrollItemMovingCollisionEvent(std::bind_front(&P010_Deco::onMovingCollision, this));
    picker->setScrollItemCollisonEndedEvent(std::bind_front(&P010_Deco::onCollisionEnded, this));
    // The waiting place is 300 beyond the right edge, so a picker starts off to the side until
    // show brings it in.
    picker->setPosition(sceneJson_->convertToNodeSpace(VisibleRect::right() + kPickerWaiting));
    sceneJson_->addChild(picker, z);
    return picker;
}

void P010_Deco::onGameIntoNormalState() {
    auto* net = dynamic_cast<KXSprite*>(netNode_);
    if (!net) return;
    // The net takes no clicks while it rises, so a pop can't mix with the entrance. The last step
    // enables it and brings in the picker, which keeps the player from swapping the net in
    // mid-rise.
    net->runAction(sequence(KXActionSetEnabled::create(false, true),
                            easeBackOut(moveBy(kNetRiseSeconds, {0, kNetRise})), call([this, net] {
                                net->setEnabled(true, true);
                                if (scrollLayer_) scrollLayer_->show(0, kPickerInset);
                                popWhenClicked(net, "click");
                            })));
}

void P010_Deco::popWhenClicked(Node* net, const char* clickKey) {
    KXBase* base = convertToKXBase(net);
    if (!base) return;
    base->noClickMoveEffect();
    base->setOnClick([net, base, clickKey](Node*, KXTouchEvent*) {
        if (!KXUtils::canClick(clickKey, kNetClickMs)) return;
        base->saveCurrentScale();
        PUtils::playNodeScaleAni(net, 1, kPopPause);
    });
}

// ---- The pickers ----

void P010_Deco::onClickItem(Node* node, KXTouchEvent*) {
    // Both pickers share this key, so a click within a second of the last accepted one is dropped,
    // whichever picker it came from.
    if (!KXUtils::canClick("deco", kPickerClickMs)) return;
    ScrollItem& cell = asCell(node);
    Node* item = cell.getItem(cell.getItemIconSprite());
    if (!item) return;
    if (decoStep_ == kChoosingNets) {
        changeTool(item, true, cell.getItemIndex());
    } else {
        changeDeco(item, true, cell.getItemIndex());
    }
}

bool P010_Deco::onMovingCollision(Node* node, KXTouchEvent*) {
    Node* dragged = asCell(node).getDragObject();
    // Tests against the current net, so after a swap the new one is the target.
    return dragged && netNode_ && PUtils::isOneCollideWithOne(dragged, netNode_, false, {}, {});
}

void P010_Deco::onCollisionEnded(Node* node, KXTouchEvent*) {
    ScrollItem& cell = asCell(node);
    Node* item = takeDragObject(cell);
    if (!item) return;
    if (decoStep_ == kChoosingNets) {
        changeTool(item, false, cell.getItemIndex());
    } else {
        changeDeco(item, false, cell.getItemIndex());
    }
}

// ---- Putting things in place ----

bool P010_Deco::changeTool(Node* node, bool clicked, int index) {
    // Read before the old net is removed, as the glide of a dropped net needs it. It is valid for
    // the new net because both are children of sceneJson_.
    const Vec2 netPlace = netNode_->getPosition();
    if (clicked) {
        PUtils::addKXChildToAnotherParent(node, sceneJson_, PUtils::getPositionWorld(netNode_), kNetZ);
        PUtils::playNodeScaleAni(node, 1, kPopPause);
    } else {
        // Changing parents at the item's own world position keeps it where the finger let go. It
        // then glides for 0.2 seconds, rests for another 0.2 and pops.
        PUtils::addKXChildToAnotherParent(node, sceneJson_, PUtils::getPositionWorld(node), kNetZ);
        node->runAction(sequence(moveTo(kGlideSeconds, netPlace), delay(kGlideSeconds),
                                 call([node] { PUtils::playNodeScaleAni(node, 1, kPopPause); })));
    }
    // Cells count from 0 and the stored choice from 1: cell 0 gives tool 1, the net that
    // decorationPlace shifts for.
    toolIndex = index + 1;
    netNode_->removeFromParent();
    netNode_ = node;
    // A decoration is a child of the old net and goes with it. Keeping the pointer would make the
    // next changeDeco remove a node that may be gone.
    decoNode_ = nullptr;
    popWhenClicked(node, "sca");

    PUtils::playParticelFromNodeCenter("010tool.plist", node, kParticleZ);
    Common::sound.play(kNetSound);
    showNextButton(true, 0, true);
    return true;
}

// For tool 1 a mark at (100, 80) becomes (58, 66); for the other nets it stays (100, 80).
Vec2 P010_Deco::decorationPlace(Vec2 marked) { return toolIndex == 1 ? marked - kFirstNetShift : marked; }

bool P010_Deco::changeDeco(Node* node, bool clicked, int index) {
    RequiredNodes nodes(sceneJson_);
    Node* mark = nodes.get<Node>("pos");
    // Without a mark the middle of the net's picture is used, and it is shifted for the first net
    // in the same way.
    const Vec2 target = decorationPlace(mark ? mark->getPosition() : netNode_->getContentSize().center());
    if (clicked) {
        node->setRotation(kDecorationTilt);
        netNode_->addChild(node, kDecorationZ);
        node->setPosition(target);
        PUtils::playNodeWaveEffect(node, 1);
    } else {
        PUtils::addKXChildToAnotherParent(node, netNode_, PUtils::getPositionWorld(node), kDecorationZ);
        // The turns add up to zero (+10, -10, -10, +10), so the decoration rocks once to each side
        // and ends at the angle it was dropped with.
        node->runAction(sequence(moveTo(kGlideSeconds, target), rotateBy(kGlideSeconds, kRockDegrees),
                                 rotateBy(kGlideSeconds, -kRockDegrees), rotateBy(kGlideSeconds, -kRockDegrees),
                                 rotateBy(kGlideSeconds, kRockDegrees)));
    }
    decoIndex = index + 1;
    // Null for the first decoration and after a change of net. Otherwise the earlier one goes, so
    // that the net carries one at a time.
    if (decoNode_) decoNode_->removeFromParent();
    decoNode_ = node;

    PUtils::playParticelFromNodeCenter("magic.plist", node, kParticleZ);
    // Must come before queueStar, which reads the number back to fill its command.
    setProgressStarNum(kDecoratedStar, false, true);
    queueStar();
    if (s_isFirstDeco) {
        Common::sound.play(kFirstDecorationVoice);
        s_isFirstDeco = false;
    }
    Common::sound.play(kSparkleSound);
    return true;
}

/// The pond's progress bar starts with the star earned here.
void P010_Deco::queueStar() {
    GameSaveStarCommand* command = GameSaveStarCommand::create();
    command->setStarNum(getProgressStarNum());
    GameManager::getInstance()->pushGameCommandIntoGame(command, true, 0);
}

// ---- Next ----

void P010_Deco::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    // Without this pause a quick double tap would run through both steps, skipping the decorations
    // and leaving the scene.
    if (!KXUtils::canClick("clickNext", kNextClickMs)) return;
    if (decoStep_ == kChoosingNets) {
        // From here on the shared handlers send items to changeDeco instead of changeTool.
        decoStep_ = kChoosingDecorations;
        scrollLayer_->setEnabled(false, true);
        // The net picker is disabled and sent away before scrollLayer_ is overwritten, since the
        // class keeps no other pointer to it.
        scrollLayer_->moveOutSideScene(0, false);
        scrollLayer_ = makePicker("P010_deco_", kDecorationPickerZ);
        scrollLayer_->show(kPickerWait, kPickerInset);
        return;
    }
    PUtils::delayPlayFunc(this, call([] { Loading::gotoScene(GameNumber::FishingCatch); }), kLeaveWait);
    // Input stops for the 1.5 seconds before the scene changes, so the choice can't be altered
    // while the stars play.
    setEnabled(false, true);
    PUtils::playParticelFromNodeCenter("yellowstar.plist", this, kParticleZ);
}

}  // namespace tavvy
